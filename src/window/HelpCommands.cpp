/*
 * Builds the Help menu's two texts and shows them through Services. howToText is a fixed guide to
 * the pages, scores and files. aboutText fills in the window caption, the program version, the Qt
 * version built against and the one running, and the recovery folder.
 */
#include "window/HelpCommands.h"

#include "content/Questionnaire.h"
#include "widgets/BuildInfo.h"
#include "widgets/Services.h"

#include <QDir>
#include <QtGlobal>

namespace brevant {

QString HelpCommands::howToText()
{
    return QStringLiteral(
        "How to use Steam System Brevant\n\n"
        "1. Walk through the eight pages with Next and Back (Alt+N, Alt+B), or pick a page from the "
        "Navigate menu. The status bar says which page is shown.\n"
        "2. On the Basic Data page, type your plant's figures. The fuel split (question F) is in "
        "percent and should add up to 100.\n"
        "3. On the four scored pages, choose the answer that fits your plant best, or tick every "
        "practice you follow. Each question shows its score at once.\n"
        "4. The Summary Results page shows each page's score and the total, also as a percentage "
        "of the 340 points possible.\n"
        "5. Results, Improvement Plan lists where the points still are and what to do next; "
        "Results, Compare With sets these answers beside an earlier assessment file.\n"
        "6. File, Save keeps the answers in a text file that File, Open reads back; File, New "
        "begins a fresh assessment. File, Print prints the page shown, and File, Export as PDF "
        "keeps the page or the whole assessment as a record of the answers.\n\n"
        "Answers not yet saved are kept aside as you go: after a crash the program offers them "
        "at its next start.");
}

QString HelpCommands::aboutText(const QString& recoveryFolder)
{
    // An empty folder means there is nowhere to keep recovery copies, and a note says so;
    // otherwise the path is shown with the platform's separators, e.g. backslashes on Windows.
    const QString folder = recoveryFolder.isEmpty() ? QStringLiteral("(none: no folder for application data)")
                                                    : QDir::toNativeSeparators(recoveryFolder);
    return QStringLiteral("%1 %2\n"
                          "A self-assessment of the operating practices of an industrial steam system.\n\n"
                          "Built with Qt %3, running on Qt %4. Qt is used under the terms of the GNU "
                          "Lesser General Public License version 3; About Qt shows its notice.\n\n"
                          "Unsaved answers are kept for recovery in:\n%5")
        .arg(QString::fromLatin1(kWindowCaption), QString::fromLatin1(kAppVersionText),
             QString::fromLatin1(QT_VERSION_STR), QString::fromLatin1(qVersion()), folder);
}

void HelpCommands::mnHowTo_Click()
{
    // The guide's title is fixed and the box offers only Ok, as the text asks nothing of the user.
    m_services.messageBox(howToText(), QStringLiteral("How to Use"), MessageButtons::Ok);
}

void HelpCommands::mnAbout_Click(const QString& recoveryFolder)
{
    // The title reuses the window caption, giving "About" followed by the caption.
    m_services.aboutBox(QStringLiteral("About %1").arg(QString::fromLatin1(kWindowCaption)),
                        aboutText(recoveryFolder));
}

} // namespace brevant
