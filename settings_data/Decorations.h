#pragma once
// The decorations library of generation 3: table `Decorazioni` of QV3.mdb, one row per picture a
// layout can place as a decoration (`ID` given by the database, `File` the picture's name in the
// folder of its kind, `Tipo` 1 frames, 2 banners, 3 other elements). The rows with an ID of 171 or
// less come with the database and are never deleted. Failures are raised as dao::Error, and a
// change that fails changes nothing.
#include "platform/dao/Dao.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace settings {

struct Decoration {
    qlonglong id = 0;
    QString file;
};

class Decorations {
public:
    static constexpr int kLastPresetId = 171;

    // The library of the database `file`, each read and change waiting as the file says.
    explicit Decorations(dao::DatabaseFile file);

    // True for a row that came with the database.
    static bool isPreset(qlonglong id) { return id <= kLastPresetId; }

    // The pictures of one kind (1..3), sorted by file name. Raises dao::Error.
    std::vector<Decoration> read(int kind) const;
    // Deletes the row `id`; a preset is refused (false) and nothing is deleted. Raises dao::Error.
    bool remove(qlonglong id) const;
    // Records the picture `file` of a kind, unless a row of that kind already names it (a picture
    // replaced in its folder keeps its row). True when a row was added. Raises dao::Error.
    bool record(int kind, const QString& file) const;

private:
    dao::DatabaseFile file_;
};

// The file names of one kind's pictures, in the order of their names, as the layout editor's
// decoration picker lists them; a table that cannot be read lists none and says why.
struct DecorationList {
    Outcome outcome;     // Ok, or why the table could not be read
    QStringList files;   // the field File of each row of the kind
    bool ok() const { return outcome.ok(); }
};

DecorationList readDecorations(const dao::DatabaseFile& file, int kind);

}  // namespace settings
