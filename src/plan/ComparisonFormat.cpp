/*
 * Writes a ScoreComparison out three ways: as 80-column text, as CSV and as JSON. The text has a
 * title and a summary wrapped by indented. Below them come two tables that share one four-column
 * row layout: the questions in the comparison's own order, then the pages, then the total and its
 * percentage. The CSV and the JSON list the same rows in the same order: questions, pages and the
 * total last. percentageCells is public, so the dialog's and the printed tables can show the same
 * percentage row as the text.
 */
#include "plan/ComparisonFormat.h"

#include "plan/PlainText.h"
#include "widgets/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace brevant {

namespace {

using namespace plain_text;

// Three number columns of 7 leave 80 - 21 = 59 characters for the title, so a full row is exactly
// kWidth wide.
constexpr int kNumberWidth = 7;
constexpr int kKeyWidth = 5;
constexpr int kTitleWidth = kWidth - 3 * kNumberWidth;

// leftJustified and rightJustified pad but do not cut, so a title over 59 characters or a number
// over 7 pushes the rest of the row to the right. The overload below wraps the title first to keep
// the columns in line.
QString row(const QString& title, const QString& before, const QString& after, const QString& change)
{
    return title.leftJustified(kTitleWidth) + before.rightJustified(kNumberWidth) +
           after.rightJustified(kNumberWidth) + change.rightJustified(kNumberWidth) + u'\n';
}

// A row of the table; a title too long for its column goes on over the next lines.
QString row(const QString& title, const ScoreChange& score)
{
    // wrap always returns at least one line (an empty title gives one empty line), so first() is
    // safe. Only that first line carries the figures.
    const QStringList lines = wrap(title, kTitleWidth);
    QString out = row(lines.first(), QString::number(score.before), QString::number(score.after),
                      signedNumber(score.change()));
    // Continuation lines get a two-space indent and no figures, so they are at most 61 characters
    // long.
    for (qsizetype i = 1; i < lines.size(); ++i)
        out += QStringLiteral("  ") + lines[i] + u'\n';
    return out;
}

// When percentOf gives no value, the percentage counts as 0.
double percent(int scored, int possible)
{
    return percentOf(scored, possible).value_or(0.0);
}

// keyName is the JSON name under which score.key is stored: "question" for question rows, "page"
// for page rows and "key" for the total.
QJsonObject jsonRow(const ScoreChange& score, const char* keyName)
{
    return {{keyName, score.key},
            {"title", score.title},
            {"before", score.before},
            {"after", score.after},
            {"change", score.change()}};
}

} // namespace

QString comparisonSummary(const ScoreComparison& comparison, const QString& before, const QString& after)
{
    // The counts come from the comparison's gained() and lost(), which count questions whose score
    // went up or down.
    return QStringLiteral("Total: %1 in %2, %3 in %4, of %5 points (%6). Questions that gained points: %7; "
                          "that lost points: %8.")
        .arg(comparison.total.before)
        .arg(before)
        .arg(comparison.total.after)
        .arg(after)
        .arg(comparison.possible)
        .arg(signedNumber(comparison.total.change()))
        .arg(comparison.gained())
        .arg(comparison.lost());
}

QString comparisonText(const ScoreComparison& comparison, const QString& before, const QString& after)
{
    QString out = indented(QString(),
                           QStringLiteral("Comparison of %1 (before) with %2 (after)").arg(before, after), 0);
    out += indented(QString(), comparisonSummary(comparison, before, after), 0);
    // Each table starts after a blank line, with its caption in the title column and the three
    // column names right-aligned over the figures.
    const auto heading = [](const QString& title) {
        return u'\n' +
               row(title, QStringLiteral("Before"), QStringLiteral("After"), QStringLiteral("Change"));
    };
    out += heading(QStringLiteral("Questions, most changed first"));
    for (const ScoreChange& question : comparison.questions)
        out += row(question.key.leftJustified(kKeyWidth) + question.title, question);
    out += heading(QStringLiteral("Pages"));
    for (const ScoreChange& page : comparison.pages)
        out += row(page.title, page);
    // The total row names the points possible, e.g. "Total of 240".
    out += u'\n' + row(QStringLiteral("Total of %1").arg(comparison.possible), comparison.total);
    // percentageCells always returns three cells, so indexes 0 to 2 are safe.
    const QStringList percentage = percentageCells(comparison);
    out += row(QStringLiteral("Percentage"), percentage[0], percentage[1], percentage[2]);
    return out;
}

QStringList percentageCells(const ScoreComparison& comparison)
{
    const double before = percent(comparison.total.before, comparison.possible);
    const double after = percent(comparison.total.after, comparison.possible);
    // The change is taken from the unrounded percentages. It can therefore differ by a tenth from
    // the difference of the two rounded cells.
    const double change = after - before;
    const PercentFormat format;
    // Only a positive change gets an explicit "+"; a negative one keeps the minus from
    // QString::number, and zero shows as "0.0".
    return {format.number(before), format.number(after),
            (change > 0 ? QStringLiteral("+") : QString()) + QString::number(change, 'f', 1)};
}

QByteArray comparisonCsv(const ScoreComparison& comparison)
{
    QByteArray csv = csvLine({"kind", "key", "title", "before", "after", "change"});
    // The lambda appends to csv by reference, so each call adds one CR LF-ended line in call
    // order.
    const auto add = [&](const char* kind, const ScoreChange& score) {
        csv += csvLine({QString::fromLatin1(kind), score.key, score.title, QString::number(score.before),
                        QString::number(score.after), QString::number(score.change())});
    };
    for (const ScoreChange& question : comparison.questions)
        add("question", question);
    for (const ScoreChange& page : comparison.pages)
        add("page", page);
    // The total always comes last, after every question and page row, under the kind "total".
    add("total", comparison.total);
    return csv;
}

QByteArray comparisonJson(const ScoreComparison& comparison, const QString& before, const QString& after)
{
    QJsonArray questions;
    for (const ScoreChange& question : comparison.questions)
        questions.append(jsonRow(question, "question"));
    QJsonArray pages;
    for (const ScoreChange& page : comparison.pages)
        pages.append(jsonRow(page, "page"));
    // before and after are the names of the two sides; the total is stored as a single object, not
    // inside the arrays.
    const QJsonObject root{
        {"before", before},       {"after", after}, {"possible", comparison.possible},
        {"questions", questions}, {"pages", pages}, {"total", jsonRow(comparison.total, "key")}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace brevant
