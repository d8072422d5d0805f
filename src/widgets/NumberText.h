#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace brevant {

// Whether text, apart from blanks around it, reads as one number in locale: an optional
// sign, digits with the locale's decimal and group separators, an optional exponent.
// "nan", "inf" and hexadecimal are not numbers.
bool isNumericText(const QString& text, const QLocale& locale);
// The number text reads as in locale, as isNumericText reads it ("1,000" is 1000 where the
// comma groups thousands, 1 where it is the decimal point); nothing when it is not a number.
std::optional<double> numberInLocale(const QString& text, const QLocale& locale);

// The number written at the start of text: blanks are skipped, "." is the decimal point
// whatever the locale, reading stops at the first character that cannot continue the
// number, and a text that starts with no number is worth 0. "1,000" is worth 1.
double valueOfText(const QString& text);

// value rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int32_t roundHalfEven(double value);

// value rounded half to even, when the result fits in 16 bits.
std::optional<std::int16_t> toInt16Checked(double value);
// value rounded half to even and held inside the 16-bit range.
std::int16_t toInt16(double value);

// A score as the user sees it: decimal digits with a leading "-" when negative.
QString scoreText(int score);

// scored as a percentage of possible, the figure the Summary Results page shows: the quotient
// taken in single precision, as a percentage rounded to one decimal (47 of 340: 13.8).
// Nothing when nothing is possible.
std::optional<double> percentOf(int scored, int possible);

// A percentage with one decimal, in locale, and "%" (13.8: "13.8%"); made ready once for a
// figure written again and again. number leaves the "%" out.
class PercentFormat {
public:
    explicit PercentFormat(const QLocale& locale = QLocale::c());
    QString operator()(double percent) const;
    QString number(double percent) const;

private:
    QLocale m_locale;
};

} // namespace brevant
