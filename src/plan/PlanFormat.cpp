/*
 * Writes an ImprovementPlan as 80-column text, CSV and JSON. The text has a title, a summary and a
 * chart of page scores. Then come the plan's items in their given order: each gaining question
 * with its page and topic, how to gain its points and what to do. The strengths follow under a
 * heading of their own. howToGain is shared by the text and the CSV, and planAdvice gives a
 * topic's advice once, with later questions of that topic pointing back to the first. All three
 * formats rank items by their position, from 1.
 */
#include "plan/PlanFormat.h"

#include "plan/PlainText.h"
#include "widgets/NumberText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace brevant {

namespace {

using namespace plain_text;

// The columns of a question's line: its rank, key and title, its score, the points to gain.
constexpr int kRankWidth = 5;
// The title gets what is left: 80 - 5 - 5 - 10 - 6 = 54 characters.
constexpr int kKeyWidth = 5;
constexpr int kFiguresWidth = 10;
constexpr int kGainWidth = 6;
constexpr int kTitleWidth = kWidth - kRankWidth - kKeyWidth - kFiguresWidth - kGainWidth;
// Detail lines start 10 characters in, past the rank and key, under the title.
constexpr int kDetailIndent = kRankWidth + kKeyWidth;

// Inner quote marks are left as they are.
QString quoted(const QString& caption)
{
    return u'"' + caption + u'"';
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& parts, const QString& last)
{
    // No parts give "", one part gives itself, and three give "a, b or c" with no comma before the
    // last word.
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + u' ' + last + u' ' + parts.last();
}

QString questionLines(int rank, const PlanItem& item)
{
    const QuestionScore& question = item.question;
    const QStringList title = wrap(question.title, kTitleWidth);
    // The rank is right-aligned in 3 characters, then ". ", filling the 5-character rank column ("
    // 7. "). A rank over 999 widens it.
    QString out = QStringLiteral("%1. ").arg(rank, kRankWidth - 2) + question.key.leftJustified(kKeyWidth) +
                  title.first().leftJustified(kTitleWidth) +
                  barFigures({QString(), question.scored, question.possible}).rightJustified(kFiguresWidth);
    // Strengths have no gain column, so their line ends after the score.
    if (!item.isStrength())
        out += signedNumber(item.gain).rightJustified(kGainWidth);
    out += u'\n';
    // Title continuation lines are indented to start under the title column.
    for (qsizetype i = 1; i < title.size(); ++i)
        out += QString(kDetailIndent, u' ') + title[i] + u'\n';
    return out;
}

} // namespace

QString howToGain(const PlanItem& item)
{
    // A strength has no answers to gain, and neither does a question where no option carries full
    // points; both give an empty string.
    if (item.toGain.empty())
        return {};
    QStringList answers;
    // For options, improvementPlan keeps only those worth the question's full points. They
    // therefore all share one value, and front() gives it: Choose "Yes" or "Always" (10 points).
    if (!item.question.checkList) {
        for (const AnswerPoints& answer : item.toGain)
            answers << quoted(answer.caption);
        return QStringLiteral("Choose %1 (%2 points).")
            .arg(listed(answers, QStringLiteral("or")))
            .arg(item.toGain.front().points);
    }
    // Each checklist box shows its own points: Tick "A" (2) and "B" (3).
    for (const AnswerPoints& answer : item.toGain)
        answers << QStringLiteral("%1 (%2)").arg(quoted(answer.caption)).arg(answer.points);
    return QStringLiteral("Tick %1.").arg(listed(answers, QStringLiteral("and")));
}

// The advice list runs parallel to plan.items: a strength gets an empty entry. The first question
// of a topic gets its whatToDo, and since items come most-gain-first, that is the topic's question
// with the most to gain.
QStringList planAdvice(const ImprovementPlan& plan)
{
    QStringList advice;
    QHash<QString, QString> firstOfTopic;
    for (const PlanItem& item : plan.items) {
        const QuestionScore& question = item.question;
        if (item.isStrength()) {
            advice << QString();
        } else if (firstOfTopic.contains(question.topic)) {
            // A later question of the same topic points back by key, e.g. "see Q3 above.".
            advice << QStringLiteral("see %1 above.").arg(firstOfTopic.value(question.topic));
        } else {
            advice << question.whatToDo;
            firstOfTopic.insert(question.topic, question.key);
        }
    }
    return advice;
}

// For example, 150 of 200 gives "... 50 points still to gain." The percentage's wording is left to
// percentText and locale.
QString planSummary(const ImprovementPlan& plan, const QLocale& locale)
{
    return QStringLiteral("Score %1 of %2 (%3): %4 points still to gain.")
        .arg(plan.scored)
        .arg(plan.possible)
        .arg(percentText(plan.scored, plan.possible, locale))
        .arg(plan.toGain());
}

QString planText(const ImprovementPlan& plan, const QString& name)
{
    QString out = indented(QString(), QStringLiteral("Improvement plan for %1").arg(name), 0);
    // The C locale keeps the text's numbers the same whatever the user's locale.
    out += indented(QString(), planSummary(plan, QLocale::c()), 0);
    out += QStringLiteral("\nScore by page\n") + chart(pageChart(plan.pages));

    // Strengths are the items with no gain, so the rest are the questions still gaining.
    const int gaining = static_cast<int>(plan.items.size()) - plan.strengths();
    out += u'\n';
    if (gaining == 0) {
        out += QStringLiteral("Nothing left to gain: every question is at full marks.\n");
    } else {
        // The heading fills the title area to 80 - 10 - 6 = 64 columns, so "Score" and "Gain" sit
        // over the figures and gain columns.
        out += QStringLiteral("Questions, most points to gain first")
                   .leftJustified(kWidth - kFiguresWidth - kGainWidth) +
               QStringLiteral("Score").rightJustified(kFiguresWidth) +
               QStringLiteral("Gain").rightJustified(kGainWidth) + u'\n';
    }
    const QStringList advice = planAdvice(plan);
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        // The strengths heading goes in once, before the first strength. i == 0 covers a plan made
        // only of strengths. Strengths sort last, so they form one run.
        if (item.isStrength() && (i == 0 || !plan.items[i - 1].isStrength()))
            out += QStringLiteral("\nStrengths: questions at full marks\n");
        // A blank line separates gaining questions, but none goes before the first, which follows
        // the heading directly.
        if (!item.isStrength() && i > 0)
            out += u'\n';
        out += questionLines(static_cast<int>(i) + 1, item);
        if (item.isStrength())
            continue;
        const QString indent(kDetailIndent, u' ');
        out += indented(indent, question.pageTitle + QStringLiteral(": ") + question.topic, kDetailIndent);
        // When howToGain is empty, this line is just the label.
        out += indented(indent, QStringLiteral("To gain: ") + howToGain(item), kDetailIndent);
        out += indented(indent, QStringLiteral("What to do: ") + advice.at(static_cast<qsizetype>(i)),
                        kDetailIndent);
    }
    return out;
}

QByteArray planCsv(const ImprovementPlan& plan)
{
    QByteArray csv = csvLine({"rank", "question", "title", "page", "topic", "score", "possible", "gain",
                              "how_to_gain", "what_to_do"});
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        // Every item, strengths included, gets a CSV row; how_to_gain is empty for those with
        // nothing to gain.
        csv += csvLine({QString::number(i + 1), question.key, question.title, question.pageTitle,
                        question.topic, QString::number(question.scored), QString::number(question.possible),
                        QString::number(item.gain), howToGain(item), question.whatToDo});
    }
    return csv;
}

// The pages array keeps the plan's page order, and items keep the plan's ranking.
QByteArray planJson(const ImprovementPlan& plan, const QString& name)
{
    QJsonArray pages;
    for (const PageScore& page : plan.pages) {
        pages.append(QJsonObject{
            {"page", page.key}, {"title", page.title}, {"score", page.scored}, {"possible", page.possible}});
    }
    QJsonArray items;
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        QJsonArray toGain;
        for (const AnswerPoints& answer : item.toGain)
            toGain.append(QJsonObject{{"answer", answer.caption}, {"points", answer.points}});
        items.append(QJsonObject{{"rank", static_cast<int>(i) + 1},
                                 {"question", question.key},
                                 {"title", question.title},
                                 {"page", question.pageKey},
                                 {"topic", question.topic},
                                 {"score", question.scored},
                                 {"possible", question.possible},
                                 {"gain", item.gain},
                                 {"strength", item.isStrength()},
                                 {"toGain", toGain},
                                 {"whatToDo", question.whatToDo}});
    }
    // When percentOf gives no value, "percent" is 0.
    const QJsonObject root{{"file", name},
                           {"score", plan.scored},
                           {"possible", plan.possible},
                           {"percent", percentOf(plan.scored, plan.possible).value_or(0.0)},
                           {"toGain", plan.toGain()},
                           {"pages", pages},
                           {"plan", items}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace brevant
