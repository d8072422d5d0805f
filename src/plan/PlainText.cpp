/*
 * Fixed-width text and CSV helpers shared by the plan and comparison writers. wrap underlies
 * everything text-shaped: indented and chart call it, and callers wrap titles with it to build
 * their own columns. The CSV helpers turn cells into UTF-8 bytes, and csvLine joins them into CR
 * LF-ended rows.
 */
#include "plan/PlainText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brevant::plain_text {

namespace {

// The label column of a chart, and the bars' share of what is left after the figures.
constexpr int kChartLabelWidth = 34;
// These are the spaces between the label and the figures, and between the figures and the bar.
constexpr int kChartGap = 2;

// Scales points to characters against the shared scale: 30 points on a scale of 120 over a span of
// 40 gives 10. Negative points count as 0, and a scale of 0 or less gives no bar.
int barLength(int points, int scale, int span)
{
    return scale <= 0 ? 0 : static_cast<int>(std::lround(double(std::max(0, points)) * span / scale));
}

} // namespace

QStringList wrap(const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        // SkipEmptyParts collapses runs of spaces, so words are rejoined with single spaces.
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // A word wider than the line first flushes the current line, then is cut into
            // width-sized pieces. For example, "abcdefghijkl" at width 5 gives "abcde" and
            // "fghij", and "kl" carries on as the word.
            while (word.size() > width) {
                if (!line.isEmpty())
                    lines << line;
                lines << word.left(width);
                word = word.mid(width);
                line.clear();
            }
            if (line.isEmpty())
                line = word;
            else if (line.size() + 1 + word.size() <= width)
                line += u' ' + word;
            else {
                lines << line;
                line = word;
            }
        }
        // Each paragraph's last line is added even when it is empty, so blank lines survive and an
        // empty text gives one empty line.
        lines << line;
    }
    return lines;
}

QString indented(const QString& first, const QString& text, int indent, int width)
{
    // Wrapping within width minus indent keeps each indented line within width.
    const QStringList lines = wrap(text, width - indent);
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i)
        out += (i == 0 ? first.leftJustified(indent) : QString(indent, u' ')) + lines[i] + u'\n';
    return out;
}

QString signedNumber(int number)
{
    return number > 0 ? u'+' + QString::number(number) : QString::number(number);
}

QString chart(const BarChart& chart, int width)
{
    // The figures column is as wide as the widest figures of any bar, so all bars start in the
    // same column.
    int figuresWidth = 0;
    for (const BarChart::Bar& bar : chart.bars)
        figuresWidth = std::max(figuresWidth, static_cast<int>(barFigures(bar).size()));
    // At width 80 with figures 9 wide, the span is 80 - 34 - 9 - 4 = 33. It is never less than 1.
    const int span = std::max(1, width - kChartLabelWidth - figuresWidth - 2 * kChartGap);
    const int scale = chart.scale();
    QString out;
    for (const BarChart::Bar& bar : chart.bars) {
        const QStringList label = wrap(bar.label, kChartLabelWidth);
        const int track = barLength(bar.maximum, scale, span);
        // The fill is capped at the track, so a value above its maximum draws a full bar, not a
        // longer one.
        const int fill = std::min(track, barLength(bar.value, scale, span));
        const QString line = label.first().leftJustified(kChartLabelWidth + kChartGap) +
                             barFigures(bar).rightJustified(figuresWidth) + QString(kChartGap, u' ') +
                             QString(fill, u'#') + QString(track - fill, u'.');
        out += line + u'\n';
        for (qsizetype i = 1; i < label.size(); ++i)
            out += QStringLiteral("  ") + label[i] + u'\n';
    }
    return out;
}

QByteArray csvCell(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // A cell is quoted only when needed, with inner quotes doubled: a"b becomes "a""b".
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray csvTypedCell(const QString& text)
{
    // The pattern is anchored to the whole text, so "-5", "+3.2", ".5" and "1e3" count as numbers,
    // while "-x" or "=SUM(A1)" do not.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    constexpr QStringView formulaStarts = u"=+-@\t\r";
    // An empty text, or one not starting with a formula character, goes through unchanged.
    if (!text.isEmpty() && formulaStarts.contains(text[0]) && !number.match(text).hasMatch())
        return csvCell(u'\'' + text);
    return csvCell(text);
}

QByteArray csvLine(const QStringList& cells)
{
    QByteArrayList line;
    for (const QString& cell : cells)
        line << csvCell(cell);
    // Cells are joined with commas and the line ends with CR LF.
    return line.join(',') + "\r\n";
}

} // namespace brevant::plain_text
