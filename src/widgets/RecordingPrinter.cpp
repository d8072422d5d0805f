/*
 * A printer that records what is drawn into a shared PrintJob, sheet by sheet, instead of printing
 * it. RecordingSetup can name one step to fail, and that step then returns false with the setup's
 * reason. startJob must come first: it resets the job to one empty sheet, and drawing fails until
 * then. endJob marks the job ended and writes the text transcript to the output device, if there
 * is one.
 */
#include "widgets/RecordingPrinter.h"

#include <QIODevice>

#include <cmath>
#include <utility>

namespace brevant {

QString PrintJob::transcript() const
{
    QString text;
    for (size_t k = 0; k < sheets.size(); ++k) {
        // Sheets are numbered from 1, so k = 0 heads the text with "--- sheet 1".
        text += QStringLiteral("--- sheet %1\n").arg(k + 1);
        for (const PrintedItem& item : sheets[k]) {
            // Answer marks carry no text and are left out of the transcript.
            if (!item.mark)
                text += item.text + u'\n';
        }
    }
    return text;
}

RecordingPrinter::RecordingPrinter(RecordingSetup setup, const QString& title, QIODevice* output)
    : m_setup(std::move(setup)), m_output(output), m_job(std::make_shared<PrintJob>())
{
    m_job->title = title;
}

// True only when the setup names this step; the reason is kept as the error that the caller can
// read.
bool RecordingPrinter::fail(RecordingSetup::Failure where)
{
    if (m_setup.failure != where)
        return false;
    m_error = m_setup.reason;
    return true;
}

int RecordingPrinter::sheetHeight() const
{
    // Twips become pixels rounded to the nearest: 16838 twips at 15 twips per pixel is 1122.53,
    // which gives 1123.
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
    // assign(1, {}) drops any sheets left from an earlier job on this printer.
    m_job->sheets.assign(1, {});
    return true;
}

bool RecordingPrinter::drawText(const QRect& rect, const QString& text, Alignment alignment)
{
    if (m_setup.failure == RecordingSetup::Failure::Drawing || m_job->sheets.empty())
        return false;
    m_job->sheets.back().push_back({rect, text, m_font, alignment, std::nullopt});
    return true;
}

bool RecordingPrinter::drawMark(const QRect& rect, AnswerMark mark)
{
    if (m_setup.failure == RecordingSetup::Failure::Drawing || m_job->sheets.empty())
        return false;
    m_job->sheets.back().push_back({rect, QString(), m_font, Alignment::Left, mark});
    return true;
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
    m_job->ended = true;
    // QIODevice::write returns a negative count on failure; the device's own error text then
    // replaces the error.
    if (m_output && m_output->write(m_job->transcript().toUtf8()) < 0) {
        m_error = m_output->errorString();
        return false;
    }
    return true;
}

} // namespace brevant
