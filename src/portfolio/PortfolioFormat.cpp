/*
 * Renders a Portfolio as plain text, CSV and JSON. portfolioText builds a report kWidth characters
 * wide: a summary, the sites ranked by latest total with their trends, notes on dates that did not
 * read, then the questions by points to gain, each line's columns summing to kWidth. portfolioCsv
 * writes one line per assessment, its points columns headed from the first site's newest record,
 * and portfolioJson nests each site's assessments under it. Percentages use the C locale, so none
 * of these outputs depend on the user's locale.
 */
#include "portfolio/PortfolioFormat.h"

#include "plan/PlainText.h"
#include "widgets/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace brevant {

namespace {

using namespace plain_text;

// The columns of a site's line: rank, name, latest total, its percentage, the change.
constexpr int kRankWidth = 5;
constexpr int kLatestWidth = 11;
constexpr int kPercentWidth = 7;
constexpr int kChangeWidth = 8;
// The site name takes what the other columns leave; with a kWidth of 80, for instance, that is 49.
constexpr int kSiteWidth = kWidth - kRankWidth - kLatestWidth - kPercentWidth - kChangeWidth;
// The columns of a question's line: key, title, possible points, points to gain, sites.
constexpr int kKeyWidth = 5;
constexpr int kPossibleWidth = 9;
constexpr int kGainWidth = 7;
constexpr int kSitesWidth = 13;
// The title takes the remainder the same way; with a kWidth of 80 it would be 46.
constexpr int kTitleWidth = kWidth - kKeyWidth - kPossibleWidth - kGainWidth - kSitesWidth;

// A site assessed once shows "-" for its change.
QString changeText(const SiteHistory& site)
{
    const auto change = site.change();
    return change ? signedNumber(*change) : QStringLiteral("-");
}

QString siteLines(int rank, const SiteHistory& site)
{
    const AssessmentRecord& newest = site.newest();
    // Wrapping one short of the column keeps at least one space between the name and the Latest
    // figure.
    const QStringList name = wrap(site.site, kSiteWidth - 1);
    // The rank is right-justified in three characters before ". ", filling kRankWidth: rank 3
    // gives "  3. ".
    QString out =
        QStringLiteral("%1. ").arg(rank, kRankWidth - 2) + name.first().leftJustified(kSiteWidth) +
        QStringLiteral("%1 of %2").arg(newest.total).arg(newest.possible).rightJustified(kLatestWidth) +
        PercentFormat(QLocale::c())(newest.percent).rightJustified(kPercentWidth) +
        changeText(site).rightJustified(kChangeWidth) + u'\n';
    // Further lines of a long name sit under its first, past the rank column.
    for (qsizetype i = 1; i < name.size(); ++i)
        out += QString(kRankWidth, u' ') + name[i] + u'\n';
    const QString indent(kRankWidth, u' ');
    // The trend wraps with its lines indented past the rank column.
    return out + indented(indent, QStringLiteral("Trend: ") + trendText(site), kRankWidth);
}

QString questionLines(const QuestionGain& question, const QuestionCatalogue& catalogue, int sites)
{
    const QuestionInfo* info = catalogue.question(question.key);
    // A key the catalogue lacks gets an empty title.
    const QStringList title = wrap(info ? info->title : QString(), kTitleWidth - 1);
    QString out = question.key.leftJustified(kKeyWidth) + title.first().leftJustified(kTitleWidth) +
                  QString::number(question.possible).rightJustified(kPossibleWidth) +
                  QString::number(question.gain).rightJustified(kGainWidth) +
                  QStringLiteral("%1 of %2").arg(question.sites).arg(sites).rightJustified(kSitesWidth) +
                  u'\n';
    for (qsizetype i = 1; i < title.size(); ++i)
        out += QString(kKeyWidth, u' ') + title[i] + u'\n';
    return out;
}

} // namespace

QString isoDate(const DatedAssessment& assessment)
{
    // ISO yyyy-MM-dd, or an empty string when the date did not read.
    return assessment.date ? assessment.date->toString(Qt::ISODate) : QString();
}

QString trendText(const SiteHistory& site)
{
    QStringList steps;
    for (const DatedAssessment& each : site.assessments) {
        // Each assessment reads as its total with its date in brackets, or "undated", joined by
        // arrows in the site's order, so undated ones come last.
        steps << QStringLiteral("%1 (%2)")
                     .arg(each.record.total)
                     .arg(each.date ? isoDate(each) : QStringLiteral("undated"));
    }
    return steps.join(QStringLiteral(" -> "));
}

QStringList undatedNotes(const Portfolio& portfolio)
{
    QStringList notes;
    for (const SiteHistory& site : portfolio.sites) {
        for (const DatedAssessment& each : site.assessments) {
            if (each.date)
                continue;
            // Whitespace alone counts as no completion date.
            const QString completed = each.record.completed.simplified();
            notes << (completed.isEmpty() ? QStringLiteral("%1: no completion date").arg(each.record.file)
                                          : QStringLiteral("%1: the completion date \"%2\" did not read")
                                                .arg(each.record.file, completed));
        }
    }
    return notes;
}

QString portfolioSummary(const Portfolio& portfolio)
{
    const int sites = static_cast<int>(portfolio.sites.size());
    const int assessments = portfolio.assessments();
    QString summary =
        QStringLiteral("%1 %2, %3 %4")
            .arg(sites)
            .arg(sites == 1 ? QStringLiteral("site") : QStringLiteral("sites"))
            .arg(assessments)
            .arg(assessments == 1 ? QStringLiteral("assessment") : QStringLiteral("assessments"));
    // The undated count appears only when it is not zero.
    if (const int undated = portfolio.undated())
        summary += QStringLiteral(", %1 without a date that reads").arg(undated);
    return summary + u'.';
}

QString portfolioText(const Portfolio& portfolio, const QuestionCatalogue& catalogue)
{
    QString out = indented(QString(), QStringLiteral("Portfolio: ") + portfolioSummary(portfolio), 0);
    // With no sites the report is the summary alone.
    if (portfolio.sites.empty())
        return out;
    out += u'\n' +
           QStringLiteral("Sites, highest latest total first").leftJustified(kRankWidth + kSiteWidth) +
           QStringLiteral("Latest").rightJustified(kLatestWidth) +
           QStringLiteral("%").rightJustified(kPercentWidth) +
           QStringLiteral("Change").rightJustified(kChangeWidth) + u'\n';
    int rank = 0;
    // Ranks count from 1 in ranked() order, so equal totals still get distinct ranks.
    for (const SiteHistory* site : portfolio.ranked())
        out += siteLines(++rank, *site);
    const QStringList notes = undatedNotes(portfolio);
    if (!notes.isEmpty()) {
        out += QStringLiteral("\nDates that did not read (these come last in their site's trend)\n");
        for (const QString& note : notes)
            out += indented(QStringLiteral("  "), note, 2);
    }
    out += u'\n' +
           QStringLiteral("Across the company, most points to gain first")
               .leftJustified(kKeyWidth + kTitleWidth) +
           QStringLiteral("Possible").rightJustified(kPossibleWidth) +
           QStringLiteral("Gain").rightJustified(kGainWidth) +
           QStringLiteral("Sites below").rightJustified(kSitesWidth) + u'\n';
    // The count of sites is the "of" figure in each question's "Sites below" column.
    const int sites = static_cast<int>(portfolio.sites.size());
    for (const QuestionGain& question : portfolio.questions)
        out += questionLines(question, catalogue, sites);
    return out;
}

QByteArray portfolioCsv(const Portfolio& portfolio)
{
    // With no sites the header has only site, file, date, total and percent.
    QStringList header{"site", "file", "date"};
    if (!portfolio.sites.empty()) {
        const AssessmentRecord& first = portfolio.sites.front().newest();
        for (const PointsOf& question : first.questions)
            header << question.key;
        for (const PointsOf& page : first.pages)
            header << page.key;
    }
    header << "total"
           << "percent";
    QByteArray csv = csvLine(header);
    for (const SiteHistory& site : portfolio.sites) {
        for (const DatedAssessment& each : site.assessments) {
            const AssessmentRecord& record = each.record;
            // Site and file go through csvTypedCell; the date is written as is, empty when it did
            // not read.
            QByteArrayList cells{csvTypedCell(site.site), csvTypedCell(record.file), isoDate(each).toUtf8()};
            for (const PointsOf& question : record.questions)
                cells << QByteArray::number(question.points);
            for (const PointsOf& page : record.pages)
                cells << QByteArray::number(page.points);
            cells << QByteArray::number(record.total)
                  << PercentFormat(QLocale::c()).number(record.percent).toUtf8();
            // Lines end in CR LF.
            csv += cells.join(',') + "\r\n";
        }
    }
    return csv;
}

QByteArray portfolioJson(const Portfolio& portfolio, const QuestionCatalogue& catalogue)
{
    QJsonArray sites;
    for (const SiteHistory& site : portfolio.sites) {
        QJsonArray assessments;
        for (const DatedAssessment& each : site.assessments) {
            const AssessmentRecord& record = each.record;
            QJsonObject pages;
            for (const PointsOf& page : record.pages)
                pages.insert(page.key, page.points);
            // date and change are JSON null when there is no date or only one assessment; the
            // per-question points are not included.
            assessments.append(QJsonObject{{"file", record.file},
                                           {"completed", record.completed},
                                           {"date", each.date ? QJsonValue(isoDate(each)) : QJsonValue()},
                                           {"total", record.total},
                                           {"percent", record.percent},
                                           {"pages", pages}});
        }
        const auto change = site.change();
        sites.append(QJsonObject{{"site", site.site},
                                 {"assessments", assessments},
                                 {"latest", site.latest()},
                                 {"change", change ? QJsonValue(*change) : QJsonValue()}});
    }
    QJsonArray questions;
    for (const QuestionGain& question : portfolio.questions) {
        const QuestionInfo* info = catalogue.question(question.key);
        questions.append(QJsonObject{{"question", question.key},
                                     {"title", info ? info->title : QString()},
                                     {"possible", question.possible},
                                     {"gain", question.gain},
                                     {"sites", question.sites}});
    }
    // An indented document with a sites array and a questions array at the top level.
    return QJsonDocument(QJsonObject{{"sites", sites}, {"questions", questions}})
        .toJson(QJsonDocument::Indented);
}

} // namespace brevant
