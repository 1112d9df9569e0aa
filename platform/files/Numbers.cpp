#include "platform/files/Numbers.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace files {
namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The C locale, so that "." is the decimal point whatever the user's locale says.
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// "&H1F" / "&O17" after the "&": the digits in the given base. A value that fits 16 bits is
// taken as a 16-bit Integer and one that fits 32 bits as a 32-bit Long, two's complement
// ("&HFFFF" is -1), unless a "&" follows the digits ("&HFFFF&" is 65535).
double radixValue(const std::u16string& s, size_t pos, int base)
{
    double value = 0;
    bool any = false;
    for (; pos < s.size(); ++pos) {
        const char16_t c = s[pos];
        int d;
        if (isDigit(c))
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        if (d >= base)
            break;
        value = value * base + d;
        any = true;
    }
    if (!any)
        return 0;
    const bool longSuffix = pos < s.size() && s[pos] == u'&';
    if (!longSuffix && value <= 0xFFFF)
        return value >= 0x8000 ? value - 0x10000 : value;
    if (value <= 4294967295.0)
        return value >= 2147483648.0 ? value - 4294967296.0 : value;
    return value;
}

} // namespace

double val(const QString& text)
{
    // The text without the characters that are skipped anywhere in it.
    std::u16string s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isSkipped(c))
            s.push_back(c.unicode());

    if (s.size() >= 2 && s[0] == u'&') {
        if (s[1] == u'H' || s[1] == u'h')
            return radixValue(s, 2, 16);
        if (s[1] == u'O' || s[1] == u'o')
            return radixValue(s, 2, 8);
    }

    // The longest leading number: sign, digits, decimal point and digits, exponent.
    std::string number;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number.push_back(char(s[i++]));
    bool mantissa = false;
    while (i < s.size() && isDigit(s[i])) {
        number.push_back(char(s[i++]));
        mantissa = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            number.push_back(char(s[i++]));
            mantissa = true;
        }
    }
    if (!mantissa)
        return 0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.push_back(char(s[j++]));
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                exponent.push_back(char(s[j++]));
            number += exponent;
        }
    }
    return strtod_l(number.c_str(), nullptr, cLocale());
}

double roundHalfEven(double value)
{
    // The default rounding mode rounds to the nearest value, ties to even.
    return std::nearbyint(value);
}

namespace {
template <typename Int>
std::optional<Int> toWhole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}
} // namespace

std::optional<int16_t> toInt16(double value) { return toWhole<int16_t>(value); }

std::optional<int32_t> toInt32(double value) { return toWhole<int32_t>(value); }

std::optional<int32_t> longFromText(const QString& text) { return toInt32(val(text)); }

QString formatLong(int64_t value) { return QString::number(qlonglong(value)); }

} // namespace files
