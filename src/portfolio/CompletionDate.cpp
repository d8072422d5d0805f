/*
 * Reads a completion date typed in one of four forms. The text has its whitespace collapsed and
 * trimmed, then is tried against each anchored pattern in turn; month names go through monthNamed,
 * and dateOf turns the numbers into a QDate or nothing. A numeric form that matches but names no
 * calendar day gives nothing at once rather than trying later forms; a named form whose word is no
 * month falls through to the next pattern.
 */
#include "portfolio/CompletionDate.h"

#include <QRegularExpression>

namespace brevant {

namespace {

// 1 to 12 for a month's English name or its first three letters ("Sept" too); 0 for none.
int monthNamed(const QString& name)
{
    // Lower case, so any letter case of the typed name matches after toLower.
    static const char* const kMonths[] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    const QString lower = name.toLower();
    // A name shorter than three letters can equal neither a full name nor a three-letter prefix.
    if (lower.size() < 3)
        return 0;
    for (int month = 0; month < 12; ++month) {
        const QLatin1String full(kMonths[month]);
        // Index 8 is September, so "Sept" as well as "Sep" gives 9.
        if (lower == full || lower == full.left(3) || (month == 8 && lower == u"sept"))
            return month + 1;
    }
    return 0;
}

std::optional<QDate> dateOf(int year, int month, int day)
{
    // QDate is invalid for a day the calendar lacks, such as February 30 or month 13, and that
    // gives nothing.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> readCompletionDate(const QString& text)
{
    // Four-digit years only; month and day may have one or two digits.
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    static const QRegularExpression us(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    // A period after the month name and a comma after the day are optional, so "Jun. 15, 2025" and
    // "Jun 15 2025" both match.
    static const QRegularExpression monthFirst(QStringLiteral("^([A-Za-z]+)\\.? ([0-9]{1,2}),? ([0-9]{4})$"));
    static const QRegularExpression dayFirst(QStringLiteral("^([0-9]{1,2}) ([A-Za-z]+)\\.?,? ([0-9]{4})$"));
    // Runs of spaces, tabs and newlines become single spaces, so "  June  15,  2025 " matches too.
    const QString date = text.simplified();
    const auto number = [](const QRegularExpressionMatch& match, int group) {
        return match.captured(group).toInt();
    };
    if (const auto match = iso.match(date); match.hasMatch())
        return dateOf(number(match, 1), number(match, 2), number(match, 3));
    // Month first: "6/15/2025" gives month 6, day 15, while "15/6/2025" asks for month 15 and
    // gives nothing.
    if (const auto match = us.match(date); match.hasMatch())
        return dateOf(number(match, 3), number(match, 1), number(match, 2));
    if (const auto match = monthFirst.match(date); match.hasMatch()) {
        if (const int month = monthNamed(match.captured(1)))
            return dateOf(number(match, 3), month, number(match, 2));
    }
    if (const auto match = dayFirst.match(date); match.hasMatch()) {
        if (const int month = monthNamed(match.captured(2)))
            return dateOf(number(match, 3), month, number(match, 1));
    }
    return std::nullopt;
}

} // namespace brevant
