#pragma once
// The row of the settings database's `versione` table, as the information and version windows show it.
#include <QString>

namespace dao {
class DataControl;
}

namespace quevshow {

struct ArchiveVersion {
    QString number;   // numero
    QString date;     // data
};

// Reads the first row of `versione` in the program folder's QV2.mdb through `data`. A Null field, a
// missing field, no row, a missing table or an unreadable database leave the texts empty.
ArchiveVersion ReadArchiveVersion(dao::DataControl& data, const QString& programFolder);

} // namespace quevshow
