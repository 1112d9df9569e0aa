#pragma once
// The version of the settings database, the one row of its table `versione` (`numero`, `data`), as
// the display server's information and version windows show it.
#include <QString>

namespace dao { class Database; struct DatabaseFile; }

namespace settings {

struct ArchiveVersion {
    QString number;   // numero
    QString date;     // data
};

// The first row of `versione`. A Null or missing field gives the empty text; no row, no table or a
// database that cannot be read give both texts empty.
ArchiveVersion readArchiveVersion(dao::Database& db);
ArchiveVersion readArchiveVersion(const dao::DatabaseFile& file);

} // namespace settings
