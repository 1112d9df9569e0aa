/*
 * Maps a display-size index to its image field and writes a file name into that field of the first
 * `BGImages` record.
 */
#include "settings_data/CallBackgrounds.h"

#include "platform/dao/Dao.h"

namespace settings {

QString callBackgroundField(int size)
{
    static const QString fields[3] = {QStringLiteral("Immagine1024"), QStringLiteral("Immagine1366"),
                                      QStringLiteral("Immagine1920")};
    // Any index outside 0..2, negative ones included, gives the empty name that
    // storeCallBackground refuses.
    return size >= 0 && size < 3 ? fields[size] : QString();
}

bool storeCallBackground(const dao::DatabaseFile& database, int size, const QString& file)
{
    const QString field = callBackgroundField(size);
    if (field.isEmpty())
        return false;
    auto db = database.open();
    auto rs = db->openRecordset(QStringLiteral("BGImages"));
    if (rs->eof())
        return false;
    rs->edit();
    try {
        rs->setValue(field, file);
        rs->update();
    } catch (...) {
        rs->cancelUpdate();
        throw;
    }
    return true;
}

}  // namespace settings
