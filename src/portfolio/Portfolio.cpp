/*
 * Groups assessment records by site, orders the sites by name and each site's assessments by date,
 * and sums per question the points the sites' newest assessments still miss. makePortfolio builds
 * every Portfolio here; each site it makes has at least one assessment, which newest() and
 * latest() read, and its sites are already in name order, which ranked() keeps among equal totals.
 */
#include "portfolio/Portfolio.h"

#include "portfolio/CompletionDate.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace brevant {

namespace {

// The last part of the path after native separators become "/", so "C:\sites\a.txt" gives "a.txt".
QString fileName(const QString& path)
{
    return QDir::fromNativeSeparators(path).section(u'/', -1);
}

// Dated assessments by date, then those whose date did not read; each by file name among equals.
bool olderThan(const DatedAssessment& first, const DatedAssessment& second)
{
    // A dated assessment comes before an undated one.
    if (first.date.has_value() != second.date.has_value())
        return first.date.has_value();
    if (first.date && *first.date != *second.date)
        return *first.date < *second.date;
    const QString a = fileName(first.record.file);
    const QString b = fileName(second.record.file);
    // Equal file names fall back to the full path; records with the same path keep their reading
    // order under the stable sort.
    return a != b ? a < b : first.record.file < second.record.file;
}

} // namespace

bool siteBefore(const QString& first, const QString& second)
{
    // Letter case is ignored first; names equal but for case are then ordered by case-sensitive
    // comparison, which puts "Acme" before "acme".
    const int order = first.compare(second, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : first < second;
}

std::optional<int> SiteHistory::change() const
{
    if (assessments.size() < 2)
        return std::nullopt;
    // The newest total minus the second newest: totals 70 then 82 give 12.
    return latest() - assessments[assessments.size() - 2].record.total;
}

// The pointers are into sites and hold only while sites is unchanged.
std::vector<const SiteHistory*> Portfolio::ranked() const
{
    std::vector<const SiteHistory*> order;
    for (const SiteHistory& site : sites)
        order.push_back(&site);
    // The sites are in name order already: a stable sort keeps it among equal totals.
    std::stable_sort(order.begin(), order.end(),
                     [](const SiteHistory* a, const SiteHistory* b) { return a->latest() > b->latest(); });
    return order;
}

int Portfolio::assessments() const
{
    int count = 0;
    for (const SiteHistory& site : sites)
        count += static_cast<int>(site.assessments.size());
    return count;
}

int Portfolio::undated() const
{
    int count = 0;
    for (const SiteHistory& site : sites)
        count += static_cast<int>(std::count_if(site.assessments.begin(), site.assessments.end(),
                                                [](const DatedAssessment& each) { return !each.date; }));
    return count;
}

Portfolio makePortfolio(std::vector<AssessmentRecord> records)
{
    Portfolio portfolio;
    // Site names match exactly here, so "Acme" and "acme" become two sites.
    QHash<QString, size_t> siteIndex;
    for (AssessmentRecord& record : records) {
        const auto found = siteIndex.constFind(record.site);
        size_t index = 0;
        if (found == siteIndex.constEnd()) {
            index = portfolio.sites.size();
            siteIndex.insert(record.site, index);
            portfolio.sites.push_back({record.site, {}});
        } else {
            index = *found;
        }
        // A completion date that does not read is kept as no date.
        const auto date = readCompletionDate(record.completed);
        portfolio.sites[index].assessments.push_back({std::move(record), date});
    }
    // Sorting after grouping; siteIndex is not used past this point.
    std::sort(portfolio.sites.begin(), portfolio.sites.end(),
              [](const SiteHistory& a, const SiteHistory& b) { return siteBefore(a.site, b.site); });
    for (SiteHistory& site : portfolio.sites)
        std::stable_sort(site.assessments.begin(), site.assessments.end(), olderThan);

    if (portfolio.sites.empty())
        return portfolio;
    // The question list comes from the first site's newest assessment, and each site's newest
    // questions are matched to it by position, not by key; a shorter list stops at its own length.
    for (const PointsOf& question : portfolio.sites.front().newest().questions)
        portfolio.questions.push_back({question.key, question.possible, 0, 0});
    for (const SiteHistory& site : portfolio.sites) {
        const std::vector<PointsOf>& scored = site.newest().questions;
        for (size_t i = 0; i < portfolio.questions.size() && i < scored.size(); ++i) {
            // Points above possible count as nothing missing; possible 4 and points 1 add 3 to the
            // gain and one site.
            const int missing = std::max(0, scored[i].possible - scored[i].points);
            portfolio.questions[i].gain += missing;
            portfolio.questions[i].sites += missing > 0 ? 1 : 0;
        }
    }
    // Stable, so questions with equal gain stay in the questionnaire's order.
    std::stable_sort(portfolio.questions.begin(), portfolio.questions.end(),
                     [](const QuestionGain& a, const QuestionGain& b) { return a.gain > b.gain; });
    return portfolio;
}

} // namespace brevant
