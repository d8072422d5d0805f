/*
 * The splash window. It builds its widgets from the splash content in a centred client area with
 * no title bar, and registers itself as the tree's event receiver. On load it fills in the version
 * and the accessible name, and any typed key or click closes it.
 */
#include "splash/frmSplash.h"

#include "content/ContentSplash.h"
#include "content/Families.h"
#include "content/Questionnaire.h"
#include "widgets/BuildInfo.h"

namespace brevant {

frmSplash::frmSplash()
{
    m_tree.setTitleBar(false);
    m_tree.setCentredOnScreen(true);
    m_tree.setClientSize(kSplashClientWidth, kSplashClientHeight);
    createWidgets(m_tree, splashContent());
    // Set only after the widgets exist, so no event reaches the form before its content is built.
    m_tree.setEvents(this);
}

frmSplash::~frmSplash()
{
    // Cleared in the body because the member tree is destroyed after it runs; this keeps the tree
    // from calling back into a half-destroyed form.
    m_tree.setEvents(nullptr);
}

void frmSplash::Form_Load()
{
    m_tree.at(family::lblVersion)
        .setCaption(QStringLiteral("Version %1.%2.%3")
                        .arg(kAppVersion.major)
                        .arg(kAppVersion.minor)
                        .arg(kAppVersion.revision));
    // Without a title bar, the window is known to a screen reader by the name on the banner.
    m_tree.setAccessibleName(m_tree.at(family::lblProductName).caption() + QStringLiteral(", ") +
                             m_tree.at(family::lblVersion).caption());
    Widget& picture = m_tree.at(family::Picture1);
    // Keeps the picture's foreground colour and changes only its background.
    picture.setColors(picture.foreColor(), kSplashBackColor);
}

void frmSplash::Form_KeyPress(char16_t character)
{
    (void)character;
    m_tree.requestClose();
}

void frmSplash::Picture1_Click()
{
    m_tree.requestClose();
}

// Every click goes the same way, whatever widget received it.
void frmSplash::clicked(Widget& widget)
{
    (void)widget;
    Picture1_Click();
}

} // namespace brevant
