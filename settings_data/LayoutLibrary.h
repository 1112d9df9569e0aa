#pragma once
// The layout library's data, alike in both generations: the names and descriptions of the eleven
// layouts in `DescrizioneLayout`, the display's default layout (Configurazione.qualelayout) and
// the copy and reset of a layout table. The library window and its copy and reset windows show
// what it reads and hand it the user's choices; the rules are here:
//  - DescrizioneLayout's rows are matched to the layouts by stored order: row 1 the base layout,
//    row k+1 Layout<k>. A save writes all of them or none, and only a table of eleven rows or more.
//  - The default is a user layout, 1..10; the base layout (99) is never made the default.
//  - A copy goes from the base layout or a user layout onto another user layout; a reset gives a
//    user layout the base layout's rows with every element hidden. The base layout is never
//    written. Each runs in one transaction over all of the generation's rows: one that fails
//    leaves the target exactly as it was.
#include "platform/dao/Dao.h"
#include "settings_data/Generation.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <optional>
#include <vector>

namespace settings {

struct LayoutDescription {
    QString name;          // LayoutNome ("" for Null)
    QString description;   // LayoutDescrizione ("" for Null)
    bool operator==(const LayoutDescription&) const = default;
};

// The default layout as stored.
struct DefaultLayoutRead {
    Outcome outcome;                   // Ok, NoRecord, TableMissing or DatabaseError
    std::optional<int> qualelayout;    // the stored number; nullopt for Null
    // The library's entry of that number: 0 the base layout (99), k for Layout<k> (1..10), -1
    // for any other number and for Null.
    int entry() const;
    bool ok() const { return outcome.ok(); }
};

// What a save of the names and descriptions came to.
struct DescriptionsSave {
    bool saved = false;   // false: the table holds fewer than eleven rows and nothing was written
    int rowsFound = 0;    // the rows the table holds
};

class LayoutLibrary {
public:
    static constexpr int kEntries = 11;   // entry 0 the base layout, 1..10 the user layouts

    // The library of the generation's settings database `file`, each read and write waiting as the
    // file says.
    LayoutLibrary(dao::DatabaseFile file, const Generation& generation);

    // The texts a save of generation 3 writes into the base layout's row (generation 2 leaves
    // that row as stored): "Layout Base" and the base layout's description.
    static LayoutDescription baseEntry();

    DefaultLayoutRead readDefaultLayout() const;
    // Makes Layout<k> the display's default. Anything but 1..10 (the base layout's 99, 0, 11) is
    // Refused and writes nothing.
    Outcome setDefaultLayout(int k) const;

    // The names and descriptions of Layout1..Layout10 (rows 2..11); fewer when the table holds
    // fewer rows. The base layout's row is not read. Raises dao::Error.
    std::vector<LayoutDescription> readDescriptions() const;
    // Writes the names and descriptions of Layout1..Layout10 (`userLayouts`, ten of them, row k+1
    // for entry k-1) and the base layout's row as the generation keeps it, in one transaction.
    // Raises dao::Error (and a DuplicateValue or a value a field refuses as well); nothing is
    // written then.
    DescriptionsSave saveDescriptions(const std::vector<LayoutDescription>& userLayouts) const;

    // Copies every row of layout `source` (0 the base layout, 1..10) onto Layout<target> (1..10),
    // every field, Nulls included. Refused, writing nothing: a target outside 1..10, a source
    // outside 0..10, a layout onto itself.
    Outcome copyLayout(int source, int target) const;
    // Layout<k> (1..10) := the base layout's rows with Visibile False. Refused for any other k.
    Outcome resetLayout(int k) const;

private:
    dao::DatabaseFile file_;
    const Generation& generation_;
};

}  // namespace settings
