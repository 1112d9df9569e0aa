#pragma once
// How the settings data reads stored values and edits one-record tables: shared by the readers
// and writers of this library.
#include "platform/dao/Dao.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace dao { class Database; }

namespace settings::stored {

// Null (or a value that is not a finite number) -> nullopt.
std::optional<double> number(const QVariant& v);
// Rounded to a whole number; nullopt outside lo..hi.
std::optional<int> whole(const QVariant& v, double lo, double hi);
// A value as the database layer read it, for a message that names a value a field holds but no
// reader can take (a number beyond range: "1e+300", "inf", "-9223372036854775808"; a text as
// written): never a number made up in its place. "" for Null.
QString asStored(const QVariant& v);
std::optional<QString> text(const QVariant& v);
// True only for True (-1); False and any other value give false, Null gives nullopt.
std::optional<bool> yesNo(const QVariant& v);
// A 32-bit colour 0x00BBGGRR, stored signed or unsigned.
std::optional<uint32_t> colour(const QVariant& v);

// Edits the first record of a one-record table: sets each field and updates the record in one
// write; the record is left as it was when a value cannot be stored. `whenEmpty` when the table has
// no record.
Outcome editFirstRecord(dao::Database& db, const QString& table, const std::vector<std::pair<QString, QVariant>>& values,
                        const Outcome& whenEmpty);

// Runs `fn` on the database `file`, opened with its wait; a file that cannot be opened gives its
// Outcome.
template <class Result, class Fn>
Result onFile(const dao::DatabaseFile& file, Fn fn);

} // namespace settings::stored


template <class Result, class Fn>
Result settings::stored::onFile(const dao::DatabaseFile& file, Fn fn)
{
    try {
        auto db = file.open();
        return fn(*db);
    } catch (const dao::Error& e) {
        if constexpr (std::is_same_v<Result, Outcome>)
            return Outcome::fromError(e);
        else {
            Result r;
            r.outcome = Outcome::fromError(e);
            return r;
        }
    }
}
