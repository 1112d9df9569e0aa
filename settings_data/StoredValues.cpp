/*
 * Turns QVariant values read from the database into optional typed values, where an invalid value
 * or a Null gives nullopt, and edits the first record of a one-record table with a single
 * edit/update. whole and colour build on number, so text and non-finite values are refused before
 * any rounding.
 */
#include "settings_data/StoredValues.h"

#include <cmath>
#include <limits>

namespace settings::stored {

std::optional<double> number(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> whole(const QVariant& v, double lo, double hi)
{
    const auto d = number(v);
    if (!d)
        return std::nullopt;
    // nearbyint uses the current rounding mode; under the default, ties go to even, so 2.5 gives 2
    // and 3.5 gives 4.
    const double r = std::nearbyint(*d);
    if (r < lo || r > hi)
        return std::nullopt;
    return int(r);
}

QString asStored(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<QString> text(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> yesNo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // A value that cannot be read as a number gives false, not nullopt; 1 also gives false.
    return ok && n == -1;   // only True counts
}

std::optional<uint32_t> colour(const QVariant& v)
{
    const auto d = number(v);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    // Accepts -2147483648..4294967295; a signed value wraps through int64, so -1 becomes
    // 0xFFFFFFFF.
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    return uint32_t(int64_t(r));
}

Outcome editFirstRecord(dao::Database& db, const QString& table, const std::vector<std::pair<QString, QVariant>>& values,
                        const Outcome& whenEmpty)
{
    try {
        auto rs = db.openRecordset(table);
        if (rs->eof())
            return whenEmpty;
        rs->edit();
        try {
            for (const auto& [field, value] : values)
                rs->setValue(field, value);
            rs->update();
        } catch (...) {
            // The edit is cancelled and the error rethrown, so the outer catch turns a dao::Error
            // into the outcome while any other exception keeps going.
            if (rs->editing())
                rs->cancelUpdate();
            throw;
        }
    } catch (const dao::Error& e) {
        return Outcome::fromError(e);
    }
    return {};
}

} // namespace settings::stored
