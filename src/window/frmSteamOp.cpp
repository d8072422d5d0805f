#include "window/frmSteamOp.h"

#include "content/Questionnaire.h"
#include "scoring/NumberText.h"
#include "window/Services.h"

namespace brevant {

namespace {

// Text without leading and trailing space characters (other blanks stay).
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// The widgets of family whose direct container is frame, in ascending index.
template <typename Visit>
void forEachIn(const WidgetTree& tree, const QString& family, const Widget* frame, Visit visit)
{
    for (Widget* widget : tree.family(family)) {
        if (widget->container() == frame)
            visit(*widget);
    }
}

// The last member of family directly inside frame, or null.
Widget* lastIn(const WidgetTree& tree, const QString& family, const Widget* frame)
{
    Widget* found = nullptr;
    forEachIn(tree, family, frame, [&](Widget& widget) { found = &widget; });
    return found;
}

} // namespace

frmSteamOp::frmSteamOp(Services& services) : m_services(services)
{
    m_tree.setCaption(QString::fromLatin1(kWindowCaption));
    m_tree.setClientSize(kDesignClientWidth, kDesignClientHeight);
    createWidgets(m_tree, questionnaireContent());
    m_tree.setEvents(this);
}

frmSteamOp::~frmSteamOp()
{
    m_tree.setEvents(nullptr);
}

void frmSteamOp::Form_Load()
{
    for (const auto& widget : m_tree.all()) {
        if (widget->kind() == WidgetKind::TextBox)
            widget->setText(trimSpaces(widget->text()));
    }
    for (const QString& family : {QStringLiteral("lblSubSecScore"), QStringLiteral("lblSectionScore")}) {
        for (Widget* label : m_tree.family(family))
            label->setVisible(false);
    }

    Widget& toolbar = m_tree.at(QStringLiteral("Toolbar1"));
    Widget& vscroll = m_tree.at(QStringLiteral("VScroll1"));
    Widget& hscroll = m_tree.at(QStringLiteral("HScroll1"));
    vscroll.setLargeChange(1000);
    vscroll.setSmallChange(500);
    vscroll.setMin(toInt16(-(toolbar.height() + 100)));
    hscroll.setLargeChange(200);
    hscroll.setSmallChange(50);

    m_iCurrentFrame = 0;
    showPage();

    for (Widget* page : m_tree.family(QStringLiteral("fraWizard"))) {
        page->setTop(toolbar.height() + 100);
        page->setLeft(m_tree.clientWidth() / 2 - page->width() / 2);
    }

    buildModel();

    Widget& dateBox = m_tree.at(QStringLiteral("txtAnswer"), 25);
    auto completionDate = std::make_shared<Answer>();
    completionDate->setControl(&dateBox);
    completionDate->Name = dateBox.tag();
    m_colAnswers.add(completionDate, completionDate->Name);

    mapScoreLabels();
    mapSumScoreLabels();

    resetAnswers();
    stackQuestionFrames();
    layoutSummaryPage();
    layoutPage();

    vscroll.setScrollValue(vscroll.min());
    hscroll.setScrollValue(hscroll.min());

    m_bFileChanged = false;
}

void frmSteamOp::buildModel()
{
    const WidgetTree& tree = m_tree;
    m_rootSections = std::make_shared<Sections>();

    for (Widget* page : tree.family(QStringLiteral("fraWizard"))) {
        if (!page->tag().startsWith(QLatin1String("Sec")))
            continue;
        auto section = std::make_shared<Section>();
        m_curSection = section;
        auto subsections = std::make_shared<Subsections>();
        section->Frame = page;
        section->Name = page->tag();
        forEachIn(tree, QStringLiteral("lblSectionScore"), page, [&](Widget& label) {
            label.setVisible(false);
            section->ScoreLabel = &label;
        });

        forEachIn(tree, QStringLiteral("fraSubsec"), page, [&](Widget& subFrame) {
            auto subsection = std::make_shared<SubSection>();
            subsection->Frame = &subFrame;
            subsection->Name = subFrame.tag();
            subFrame.setBold(true);
            if (Widget* label = lastIn(tree, QStringLiteral("lblSubSecScore"), &subFrame)) {
                label->setVisible(false);
                subsection->ScoreLabel = label;
            }
            subsection->TxtWhyImp = lastIn(tree, QStringLiteral("lblWhyImportant"), &subFrame);
            subsection->TxtToDo = lastIn(tree, QStringLiteral("lblToDo"), &subFrame);
            subsection->ToDoHdrLabel = lastIn(tree, QStringLiteral("lblWhatToDo"), &subFrame);
            subsection->WhyImpHdrLabel = lastIn(tree, QStringLiteral("lblWhyImp"), &subFrame);

            auto questions = std::make_shared<Questions>();
            forEachIn(tree, QStringLiteral("fraSingAns"), &subFrame, [&](Widget& questionFrame) {
                auto question = std::make_shared<Question>();
                question->Name = questionFrame.tag();
                question->Frame = &questionFrame;
                question->ScoreLabel = lastIn(tree, QStringLiteral("lblYourScore"), &questionFrame);
                question->ActionHdrLabel = lastIn(tree, QStringLiteral("lblActions"), &questionFrame);
                question->PointsHdrLabel = lastIn(tree, QStringLiteral("lblScoreHdr"), &questionFrame);
                question->ScoreHdrLabel = lastIn(tree, QStringLiteral("lblYourScoreHdr"), &questionFrame);
                question->TextBox = lastIn(tree, QStringLiteral("lblQuestion"), &questionFrame);

                auto answers = std::make_shared<Answers>();
                std::int16_t ordinal = 0;
                const auto addAnswers = [&](const char* family, const char* answerType, bool scored) {
                    forEachIn(tree, QString::fromLatin1(family), &questionFrame, [&](Widget& control) {
                        auto answer = std::make_shared<Answer>();
                        ++ordinal;
                        if (scored)
                            answer->Score = roundHalfEven(valueOfText(control.tag()));
                        answers->AnswerType = QString::fromLatin1(answerType);
                        answer->setControl(&control);
                        answer->Name = questionFrame.tag() + u'_' + QString::number(ordinal);
                        m_colAnswers.add(answer, answer->Name);
                        answers->Add(answer, answer->Name);
                    });
                };
                addAnswers("opAnswer", "Option", true);
                addAnswers("chkAnswer", "Check", true);
                addAnswers("txtAnswer", "Text", false);
                answers->Parent = question.get();
                question->Answers = answers;

                questions->Add(question, question->Name);
                m_colQuestions.add(question, question->Name);
            });
            questions->Parent = subsection.get();
            subsection->Questions = questions;

            subsections->Add(subsection, subsection->Name);
            m_colSubsections.add(subsection, subsection->Name);
        });
        subsections->Parent = section.get();
        section->Subsections = subsections;

        m_colSections.add(section, section->Name);
        m_rootSections->Add(section, section->Name);
    }
}

void frmSteamOp::mapScoreLabels()
{
    for (Widget* label : m_tree.family(QStringLiteral("lblRYourScore"))) {
        if (!label->tag().isEmpty())
            m_colScoreLabels.add(label, label->tag());
    }
}

void frmSteamOp::mapSumScoreLabels()
{
    for (Widget* label : m_tree.family(QStringLiteral("lblRSumScore")))
        m_colSumScore.add(label, label->tag());
}

void frmSteamOp::optionSelected(Widget& option)
{
    if (option.family() == u"opAnswer")
        opAnswer_Click(static_cast<std::int16_t>(option.index()));
}

void frmSteamOp::checkChanged(Widget& check)
{
    if (check.family() == u"chkAnswer")
        chkAnswer_Click(static_cast<std::int16_t>(check.index()));
}

void frmSteamOp::textLostFocus(Widget& text)
{
    if (text.family() == u"txtAnswer")
        txtAnswer_LostFocus(static_cast<std::int16_t>(text.index()));
}

void frmSteamOp::scrollChanged(Widget& bar)
{
    if (bar.family() == u"VScroll1")
        VScroll1_Change();
    else if (bar.family() == u"HScroll1")
        HScroll1_Change();
}

void frmSteamOp::scrollDragged(Widget& bar)
{
    if (bar.family() == u"VScroll1")
        VScroll1_Scroll();
    else if (bar.family() == u"HScroll1")
        HScroll1_Scroll();
}

void frmSteamOp::menuChosen(Widget& item)
{
    const QString& family = item.family();
    if (family == u"mnOpen")
        mnOpen_Click();
    else if (family == u"mnSave")
        mnSave_Click();
    else if (family == u"mnSaveAs")
        mnSaveAs_Click();
    else if (family == u"mnNext")
        mnNext_Click();
    else if (family == u"mnBack")
        mnBack_Click();
    else if (family == u"mnNav")
        mnNav_Click(static_cast<std::int16_t>(item.index()));
}

void frmSteamOp::toolbarClicked(Widget& button)
{
    Toolbar1_ButtonClick(button);
}

} // namespace brevant
