/*
 * Reads numbers from text in two ways and rounds, narrows and formats them. numberInLocale is
 * strict and locale-aware. It screens the text before handing it to QLocale, then retries without
 * group separators. valueOfText is lenient: it copies the recognisable prefix into Latin-1 bytes,
 * with "." as the decimal point, and converts that. Rounding is half to even under a briefly
 * forced rounding mode. The 16-bit conversions either refuse or clamp results out of range.
 */
#include "widgets/NumberText.h"

#include <QByteArray>

#include <cfenv>
#include <cmath>
#include <limits>

namespace brevant {

namespace {

// Only these four count as blanks. Any other space character ends a number in valueOfText.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

bool isNumericText(const QString& text, const QLocale& locale)
{
    return numberInLocale(text, locale).has_value();
}

std::optional<double> numberInLocale(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The number proper must start with a digit or the decimal separator, after an
    // optional sign; this keeps out "nan", "inf" and "0x" forms that a parser may take.
    qsizetype start = 0;
    const QString sign = trimmed.left(1);
    // Accepts the locale's signs and the ASCII ones, so "-5" reads even where the locale's minus
    // sign is another character.
    if (sign == locale.negativeSign() || sign == locale.positiveSign() || sign == u"-" || sign == u"+")
        start = 1;
    if (start >= trimmed.size())
        return std::nullopt;
    const QChar first = trimmed[start];
    // So "-.5" passes here while "-e5" and "x1" are refused.
    if (!first.isDigit() && QString(first) != locale.decimalPoint())
        return std::nullopt;
    for (QChar c : trimmed.mid(start)) {
        // Any letter but e or E refuses the text.
        if (c.isLetter() && c.toLower() != u'e')
            return std::nullopt;
    }
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok) {
        // Allow group separators anywhere, as a lenient reader of typed figures would.
        QString ungrouped = trimmed;
        // Removes every group separator wherever it stands, so "1,00,0" reads as 1000 where the
        // comma groups.
        ungrouped.remove(locale.groupSeparator());
        value = locale.toDouble(ungrouped, &ok);
        if (!ok)
            return std::nullopt;
    }
    // A figure too large for a double, such as "1e999", is refused.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double valueOfText(const QString& text)
{
    // The number as plain Latin-1, however long it is: every digit counts.
    QByteArray number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    bool exponentDigits = false;
    for (QChar c : text) {
        // Blanks are skipped inside the number too, so "1 2" reads as 12.
        if (isBlank(c))
            continue;
        const char latin = c.toLatin1();
        const bool sign = c == u'+' || c == u'-';
        // A sign starts the number or its exponent.
        if (sign && (number.isEmpty() || (exponent && !exponentDigits && number.endsWith('e')))) {
            number += latin;
        } else if (c >= u'0' && c <= u'9') {
            number += latin;
            (exponent ? exponentDigits : digits) = true;
        } else if (c == u'.' && !point && !exponent) {
            number += latin;
            point = true;
        } else if ((c == u'e' || c == u'E') && digits && !exponent) {
            number += 'e';
            exponent = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-.", is worth 0.
    if (!digits)
        return 0.0;
    if (exponent && !exponentDigits) {
        // "12e" or "12e-": the exponent never started.
        number.truncate(number.lastIndexOf('e'));
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A failed or infinite conversion is worth 0 rather than an error.
    return ok && std::isfinite(value) ? value : 0.0;
}

std::int32_t roundHalfEven(double value)
{
    // Halves to even is the usual rounding mode; any other is set for this one step only.
    const int mode = std::fegetround();
    // The mode is changed only when it differs, and restored right after, so the caller's mode is
    // kept.
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    // Results beyond the 32-bit range are held at its ends: 3e9 gives 2147483647.
    if (rounded >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> toInt16Checked(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Values past 32 bits were clamped by roundHalfEven, so they still fail the 16-bit test below.
    const std::int32_t rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::int16_t toInt16(double value)
{
    const std::int32_t rounded = roundHalfEven(value);
    // Clamps instead of refusing: 40000 gives 32767, and -40000 gives -32768.
    if (rounded < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (rounded > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(rounded);
}

QString scoreText(int score)
{
    return QString::number(score);
}

std::optional<double> percentOf(int scored, int possible)
{
    if (possible == 0)
        return std::nullopt;
    // The quotient is narrowed to float before scaling: 47/340 gives about 13.8235, which then
    // rounds to 13.8.
    const auto quotient = static_cast<float>(double(scored) / possible);
    const double percent = double(quotient) * 100.0;
    // std::round takes halves away from zero at the first decimal, unlike roundHalfEven.
    return std::round(percent * 10.0) / 10.0;
}

PercentFormat::PercentFormat(const QLocale& locale) : m_locale(locale)
{
    // Group separators are left out, so 1234.5 is written as "1234.5".
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString PercentFormat::operator()(double percent) const
{
    return number(percent) + u'%';
}

QString PercentFormat::number(double percent) const
{
    // Always one decimal: 50 gives "50.0".
    return m_locale.toString(percent, 'f', 1);
}

} // namespace brevant
