/*
 * Records drawing calls as items in sheets of a shared PrintJob, instead of drawing them, and can
 * be set to fail at the start, at a new sheet, at the end or on every draw, keeping the configured
 * reason as its error. startJob must come first: it creates the first sheet, and record refuses
 * items while there is none. Text is measured with a fixed character width and line height taken
 * from the font's point size, so wrapping and fitting give predictable results. endJob marks the
 * job as ended and writes the job's transcript to the output device when one was given.
 */
#include "support/RecordingPrinter.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brevant {

QString PrintJob::transcript() const
{
    // Sheets are numbered from 1. A chart gives one line per bar, and a heat map gives a header
    // line of its columns and then one line per row. Each text item gives its own line, and marks
    // give none.
    QString text;
    for (size_t k = 0; k < sheets.size(); ++k) {
        text += QStringLiteral("--- sheet %1\n").arg(k + 1);
        for (const PrintedItem& item : sheets[k]) {
            if (item.chart) {
                for (const BarChart::Bar& bar : item.chart->bars)
                    text += QStringLiteral("%1: %2\n").arg(bar.label, barFigures(bar));
            } else if (item.heatMap) {
                const HeatMap& map = *item.heatMap;
                text += QStringLiteral(": ") + map.columns.join(u' ') + u'\n';
                for (qsizetype row = 0; row < map.rows.size(); ++row) {
                    QStringList figures;
                    for (qsizetype column = 0; column < map.columns.size(); ++column)
                        figures << heatFigure(map.at(row, column));
                    text += map.rows[row] + QStringLiteral(": ") + figures.join(u' ') + u'\n';
                }
            } else if (!item.mark) {
                text += item.text + u'\n';
            }
        }
    }
    return text;
}

RecordingPrinter::RecordingPrinter(RecordingSetup setup, const QString& title, QIODevice* output)
    : m_setup(std::move(setup)), m_output(output), m_job(std::make_shared<PrintJob>())
{
    m_job->title = title;
}

bool RecordingPrinter::fail(RecordingSetup::Failure where)
{
    // Only the stage named in the setup fails; every other stage goes ahead.
    if (m_setup.failure != where)
        return false;
    m_error = m_setup.reason;
    return true;
}

int RecordingPrinter::sheetHeight() const
{
    // Converts twips to pixels with rounding, for example 15840 twips at 15 twips per pixel gives
    // 1056.
    return static_cast<int>(std::lround(m_setup.sheetHeight / m_setup.twipsPerPixelY));
}

int RecordingPrinter::printableBottom() const
{
    return static_cast<int>(std::lround(m_setup.printableBottom / m_setup.twipsPerPixelY));
}

bool RecordingPrinter::startJob()
{
    if (fail(RecordingSetup::Failure::AtStart))
        return false;
    m_job->sheets.assign(1, {});
    return true;
}

bool RecordingPrinter::record(PrintedItem item)
{
    // A Drawing failure makes every draw call fail, and so does drawing before startJob.
    if (m_setup.failure == RecordingSetup::Failure::Drawing || m_job->sheets.empty())
        return false;
    m_job->sheets.back().push_back(std::move(item));
    return true;
}

bool RecordingPrinter::drawText(const QRect& rect, const QString& text, Alignment alignment)
{
    return record({rect, text, m_font, alignment, std::nullopt, std::nullopt, std::nullopt});
}

qsizetype RecordingPrinter::charsPerLine(int width) const
{
    // Takes a character as pointSize × 10 twips. For example, 400 px at 15 twips per pixel is 6000
    // twips, and with a 10-point font (100 twips per character) that gives 60 characters. The
    // result is never below 1.
    const double charTwips = m_font.pointSize * 10;
    return std::max<qsizetype>(1, std::lround(width * m_setup.twipsPerPixelX / charTwips));
}

int RecordingPrinter::linesHeight(qsizetype lines) const
{
    // A line is pointSize × 25 twips, so a 10-point font at 15 twips per pixel gives 16.67,
    // rounded to 17 px.
    return static_cast<int>(std::lround(lines * m_font.pointSize * 25 / m_setup.twipsPerPixelY));
}

int RecordingPrinter::textHeight(int width, const QString& text) const
{
    const qsizetype perLine = charsPerLine(width);
    qsizetype lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        // Every paragraph counts at least one line, even when empty. An over-long word is counted
        // as a single line and is not split; textFits rejects such words separately.
        ++lines;
        qsizetype used = 0;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype wanted = used == 0 ? word.size() : used + 1 + word.size();
            if (used > 0 && wanted > perLine) {
                ++lines;
                used = word.size();
            } else {
                used = wanted;
            }
        }
    }
    return linesHeight(lines);
}

bool RecordingPrinter::textFits(const QRect& rect, const QString& text) const
{
    const qsizetype perLine = charsPerLine(rect.width());
    // Newlines become spaces so that every word is checked against the line width.
    const QStringList words = QString(text).replace(u'\n', u' ').split(u' ');
    return std::all_of(words.cbegin(), words.cend(),
                       [&](const QString& word) { return word.size() <= perLine; }) &&
           textHeight(rect.width(), text) <= rect.height();
}

std::vector<TextLine> RecordingPrinter::wrapLines(int width, const QString& text) const
{
    const qsizetype perLine = charsPerLine(width);
    std::vector<TextLine> lines;
    const auto addLine = [&](qsizetype start, qsizetype end) {
        // The third field is the bottom of the line counted so far, for example 2 lines take
        // linesHeight(2).
        lines.push_back({start, end - start, linesHeight(static_cast<qsizetype>(lines.size()) + 1)});
    };
    // The loop runs while paragraph is no more than the size, so empty text, or text ending in a
    // newline, still yields a final empty line.
    for (qsizetype paragraph = 0; paragraph <= text.size();) {
        qsizetype end = text.indexOf(u'\n', paragraph);
        if (end < 0)
            end = text.size();
        qsizetype start = paragraph; // of the line
        qsizetype used = paragraph;  // the end of its last word
        for (qsizetype at = paragraph; at < end;) {
            while (at < end && text.at(at) == u' ')
                ++at;
            qsizetype wordEnd = at;
            while (wordEnd < end && text.at(wordEnd) != u' ')
                ++wordEnd;
            // Breaks before a word that would overflow the current line. With perLine 5 and "ab
            // cdefgh", "ab" is emitted and start moves to "c".
            if (used > start && wordEnd - start > perLine) {
                addLine(start, used);
                start = at;
            }
            // A word longer than a line is cut into perLine pieces, so "cdefgh" gives "cdefg" and
            // leaves "h" for the last line.
            for (; wordEnd - start > perLine; start += perLine)
                addLine(start, start + perLine);
            used = wordEnd;
            at = wordEnd;
        }
        addLine(start, end);
        paragraph = end + 1;
    }
    return lines;
}

bool RecordingPrinter::drawMark(const QRect& rect, AnswerMark mark)
{
    return record({rect, QString(), m_font, Alignment::Left, mark, std::nullopt, std::nullopt});
}

bool RecordingPrinter::drawBarChart(const QRect& rect, const BarChart& chart)
{
    return record({rect, QString(), m_font, Alignment::Left, std::nullopt, chart, std::nullopt});
}

bool RecordingPrinter::drawHeatMap(const QRect& rect, const HeatMap& map)
{
    return record({rect, QString(), m_font, Alignment::Left, std::nullopt, std::nullopt, map});
}

bool RecordingPrinter::newSheet()
{
    if (fail(RecordingSetup::Failure::AtNewSheet))
        return false;
    m_job->sheets.emplace_back();
    return true;
}

bool RecordingPrinter::endJob()
{
    if (fail(RecordingSetup::Failure::AtEnd))
        return false;
    // The job is marked ended before the transcript is written, so it stays marked even when
    // writing fails. A negative write result takes the device's error string.
    m_job->ended = true;
    if (m_output && m_output->write(m_job->transcript().toUtf8()) < 0) {
        m_error = m_output->errorString();
        return false;
    }
    return true;
}

} // namespace brevant
