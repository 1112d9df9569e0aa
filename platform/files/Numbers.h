#pragma once
// The numeric conversions the programs apply to texts and numbers.
#include <QString>
#include <cstdint>
#include <optional>

namespace files {

// The numeric value of a text as the programs take it from labels, edit boxes and record fields:
// the number at the start of the text, blanks, tabs and line feeds skipped anywhere in it
// ("1 2" is 12), an optional sign, digits, an optional decimal point with digits, an optional
// exponent ("E" or "D"); "&H" / "&O" prefixes read hexadecimal / octal, a value that fits 16 bits
// taken as a 16-bit Integer ("&HFFFF" is -1) and one that fits 32 bits as a Long, unless a "&"
// follows the digits ("&HFFFF&" is 65535). A text without a number counts as 0. The decimal point
// is "." whatever the user's locale.
double val(const QString& text);

// Rounds to the nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// Whole-number conversions that round ties to even and refuse values out of range
// (std::nullopt) instead of wrapping: 16-bit "Integer" and 32-bit "Long".
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);

// The whole number typed or shown in a text, rounded ties-to-even from val(); nullopt when the
// value does not fit a 32-bit Long. "abc" is 0.
std::optional<int32_t> longFromText(const QString& text);

// A whole number as the record writers write it: decimal digits, "-" for a negative value.
QString formatLong(int64_t value);

} // namespace files
