/*
 * Presents a shared portfolio to the results dialog. The summary, heat map and plain text come
 * from the portfolio format and sheet functions, and tables() builds two tables anew on each call.
 * The sites table keeps three parallel lists with one entry per assessment: rows, charts and file
 * paths. That lets a row index pick its chart and the file a double-click opens. chart() calls
 * tables() and takes the chart of the first row.
 */
#include "portfolio/PortfolioResults.h"

#include "plan/PlainText.h"
#include "plan/Scorecard.h"
#include "portfolio/PortfolioFormat.h"
#include "portfolio/PortfolioSheets.h"

#include <QDir>

namespace brevant {

PortfolioResults::PortfolioResults(std::shared_ptr<const Portfolio> portfolio, QuestionCatalogue catalogue,
                                   const QLocale& locale, std::function<void(const QString&)> open,
                                   std::vector<ResultsAction> actions)
    : m_portfolio(std::move(portfolio)), m_catalogue(std::move(catalogue)), m_locale(locale),
      m_open(std::move(open)), m_actions(std::move(actions))
{
}

QString PortfolioResults::title() const
{
    return QStringLiteral("Portfolio of Sites");
}

QString PortfolioResults::summary() const
{
    return portfolioSummary(*m_portfolio);
}

BarChart PortfolioResults::chart() const
{
    // The first row's: the trend of the site with the highest latest total.
    const std::vector<ResultsTable> shown = tables();
    // tables() always returns the sites table first. With no sites it has no charts, and an empty
    // chart is returned.
    return shown.front().charts.empty() ? BarChart() : shown.front().charts.front();
}

std::vector<ResultsTable> PortfolioResults::tables() const
{
    ResultsTable sites;
    sites.caption =
        QStringLiteral("Sites, highest latest total first (double-click an assessment to open it)");
    sites.columns = {{QStringLiteral("Site"), Alignment::Left, false},
                     {QStringLiteral("Assessment"), Alignment::Left, false},
                     {QStringLiteral("Date"), Alignment::Left, false},
                     {QStringLiteral("Total"), Alignment::Right, true},
                     {QStringLiteral("Share"), Alignment::Right, true},
                     {QStringLiteral("Change"), Alignment::Right, true}};
    // files, sites.rows and sites.charts each get one entry per assessment in the same order, so
    // row r matches files[r] and charts[r].
    std::vector<QString> files;
    for (const SiteHistory* site : m_portfolio->ranked()) {
        // Named by the site, since the dialog shows one site's chart at a time.
        BarChart trend = trendChart(*site);
        for (BarChart::Bar& bar : trend.bars)
            bar.label = site->site + QStringLiteral(": ") + bar.label;
        for (size_t i = 0; i < site->assessments.size(); ++i) {
            const DatedAssessment& each = site->assessments[i];
            const AssessmentRecord& record = each.record;
            // The change is against the site's previous assessment in its order: totals 10 then 30
            // give "-" and then a signed 20.
            const QString change =
                i == 0 ? QStringLiteral("-")
                       : plain_text::signedNumber(record.total - site->assessments[i - 1].record.total);
            // The Assessment column keeps only the last part of the path once separators are
            // turned to '/'. An undated row shows the completion text that failed to read.
            sites.rows.push_back(
                {site->site, QDir::fromNativeSeparators(record.file).section(u'/', -1),
                 each.date ? isoDate(each) : QStringLiteral("did not read: ") + record.completed,
                 QString::number(record.total), percentText(record.total, record.possible, m_locale),
                 change});
            sites.charts.push_back(trend);
            files.push_back(record.file);
        }
    }
    // The site's assessment opens in the window, which is left where it is.
    sites.activate = [open = m_open, files](int row) {
        // The lambda holds its own copy of files, so it still works after tables() returns. A row
        // of -1 or one past the end is ignored, as is an empty open.
        if (open && row >= 0 && static_cast<size_t>(row) < files.size())
            open(files[static_cast<size_t>(row)]);
        return false;
    };

    ResultsTable questions;
    questions.caption = QStringLiteral("Across the company, most points to gain first");
    questions.columns = {{QStringLiteral("Question"), Alignment::Left, false},
                         {QStringLiteral("Possible"), Alignment::Right, true},
                         {QStringLiteral("Gain"), Alignment::Right, true},
                         {QStringLiteral("Sites below full marks"), Alignment::Right, true},
                         {QStringLiteral("Page"), Alignment::Left, false}};
    // Every question row is counted against all the portfolio's sites, e.g. "2 of 5".
    const QString siteCount = QString::number(m_portfolio->sites.size());
    for (const QuestionGain& question : m_portfolio->questions) {
        const QuestionInfo* info = m_catalogue.question(question.key);
        // A question that is not in the catalogue still gets a row, built from its key and
        // possible points, with an empty title, page and advice.
        const QuestionInfo none{question.key, {}, {}, {}, {}, question.possible};
        const QuestionInfo& shown = info ? *info : none;
        questions.rows.push_back({question.key + QStringLiteral("  ") + shown.title,
                                  QString::number(question.possible), QString::number(question.gain),
                                  QStringLiteral("%1 of %2").arg(question.sites).arg(siteCount),
                                  shown.pageTitle});
        // details gets one entry per question row, in row order.
        questions.details << QStringLiteral("%1  %2\n%3: %4\n\nWhat to do: %5")
                                 .arg(shown.key, shown.title, shown.pageTitle, shown.topic, shown.whatToDo);
    }
    // The sites table comes first, which chart() relies on.
    return {sites, questions};
}

HeatMap PortfolioResults::heatMap() const
{
    // The rows follow the ranking, the same order as the sites table.
    return questionHeatMap(*m_portfolio, m_portfolio->ranked());
}

QString PortfolioResults::plainText() const
{
    return portfolioText(*m_portfolio, m_catalogue);
}

} // namespace brevant
