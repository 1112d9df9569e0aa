#pragma once
// The decoration pictures the settings database lists (table Decorazioni of QV3.mdb): the file
// names of one kind, 1 frames (QV3Decorazioni\Cornici), 2 banners (Banner), 3 elements (Elementi),
// in the order of their names, as the layout editor's decoration picker lists them.
#include "settings_data/Outcome.h"

#include <QString>
#include <QStringList>

namespace settings {

struct DecorationList {
    Outcome outcome;     // Ok, or why the table could not be read (no file listed then)
    QStringList files;   // the field File of each row of the kind
    bool ok() const { return outcome.ok(); }
};

DecorationList readDecorations(const QString& databasePath, int kind);

}  // namespace settings
