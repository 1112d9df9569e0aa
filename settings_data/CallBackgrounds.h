#pragma once
// The call-panel backgrounds of generation 3: the one record of `BGImages` in QV3A.mdb, the file
// name (no folder) of a ".jpg" of "QV3Immagini" for each display size. The record comes with the
// database; it is only edited, never added.
#include <QString>

namespace dao { struct DatabaseFile; }

namespace settings {

// The field of a display size: 0 Immagine1024, 1 Immagine1366, 2 Immagine1920; "" for any other.
QString callBackgroundField(int size);

// Stores `file` as the background of display size `size` (0..2) in the first record; the other two
// fields keep their values. False, writing nothing, when the table has no record or the size is
// none of the three. Raises dao::Error; nothing is written then.
bool storeCallBackground(const dao::DatabaseFile& database, int size, const QString& file);

}  // namespace settings
