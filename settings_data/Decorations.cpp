#include "settings_data/Decorations.h"

#include "platform/dao/Dao.h"
#include "settings_data/StoredValues.h"

namespace settings {

DecorationList readDecorations(const QString& databasePath, int kind)
{
    return stored::onFile<DecorationList>(databasePath, [kind](dao::Database& db) {
        DecorationList list;
        auto rs = db.openRecordset(QStringLiteral("Select * from Decorazioni where [Tipo]=? order by [file]"), {kind});
        for (; !rs->eof(); rs->moveNext())
            list.files << rs->text(QStringLiteral("File"));
        return list;
    });
}

}  // namespace settings
