#include "content/Questionnaire.h"

#include "content/ContentPages.h"
#include "widgets/WidgetTree.h"

#include <vector>

namespace brevant {

std::span<const WidgetDef> questionnaireContent()
{
    static const std::vector<WidgetDef> all = [] {
        std::vector<WidgetDef> table;
        for (auto part : {content::windowWidgets(), content::introductionPage(), content::basicDataPage(),
                          content::profilingPage(), content::operatingPage(), content::boilerPlantPage(),
                          content::distributionPage(), content::summaryPage(), content::nextStepsPage()})
            table.insert(table.end(), part.begin(), part.end());
        return table;
    }();
    return all;
}

void createWidgets(WidgetTree& tree, std::span<const WidgetDef> content)
{
    for (const WidgetDef& def : content) {
        Widget* container = def.inFamily ? &tree.at(QString::fromLatin1(def.inFamily), def.inIndex) : nullptr;
        Widget& widget = tree.create(def.kind, QString::fromLatin1(def.family), def.index, container);
        widget.setTag(QString::fromUtf8(def.tag));
        widget.setCaption(QString::fromUtf8(def.caption));
        widget.setGeometry(def.rect.left, def.rect.top, def.rect.width, def.rect.height);
        widget.setFont(
            {QString::fromLatin1(def.font.face), def.font.pointSize, def.font.bold, def.font.italic});
        widget.setColors(def.foreColor, def.backColor);
        widget.setAlignment(def.alignment);
        widget.setMultiLine(def.multiLine);
        widget.setPage(def.page);
        widget.setOrientation(def.orientation);
        widget.setShortcut(def.shortcut);
        widget.setVisible(def.visible);
        widget.setEnabled(def.enabled);
        // Designed state, not a user's action: no event is raised while the tree is built.
        WidgetEvents* events = tree.events();
        tree.setEvents(nullptr);
        widget.setValue(def.value);
        tree.setEvents(events);
    }
}

} // namespace brevant
