#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace brevant {

// The date a completion date as typed names, in any of the forms people type: ISO 8601
// ("2025-06-15"), US numeric ("6/15/2025"), or with the month's name or its abbreviation
// ("June 15, 2025", "15 June 2025", "Jun 15 2025"). Nothing when it reads as none of them
// or names no day of the calendar ("2/30/2025").
std::optional<QDate> readCompletionDate(const QString& text);

} // namespace brevant
