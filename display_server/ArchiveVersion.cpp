/*
 * Reads the settings database's `versione` table through a DataControl: it points the control at
 * the program folder's generation-2 settings path, refreshes, and copies the first row's `numero`
 * and `data` when those fields exist.
 */
#include "display_server/ArchiveVersion.h"

#include "platform/dao/DataControl.h"
#include "platform/files/Paths.h"
#include "settings_data/Generation.h"

namespace quevshow {

ArchiveVersion ReadArchiveVersion(dao::DataControl& data, const QString& programFolder)
{
    ArchiveVersion v;
    // A dao::Error at any step keeps whatever was read before it, and returns it.
    try {
        data.setDatabaseName(settings::settingsPath(programFolder, settings::kGeneration2));
        data.setRecordSource(QStringLiteral("versione"));
        data.refresh();
        dao::Recordset& rs = data.recordset();
        if (!rs.eof()) {
            if (rs.hasField(QStringLiteral("numero")))
                v.number = rs.text(QStringLiteral("numero"));
            if (rs.hasField(QStringLiteral("data")))
                v.date = rs.text(QStringLiteral("data"));
        }
    } catch (const dao::Error&) {
    }
    return v;
}

} // namespace quevshow
