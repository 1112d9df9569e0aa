#pragma once
// Pictures of windows for a person to look at: with QUEVORA_SHOTS_DIR set, every window a test
// grabs is kept there as <name>.png.
#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

enum class Grab {
    AsItIs,      // the window as it stands
    ShownFirst,  // shown first and its pending events run, then grabbed
};

// The window's picture, also written to $QUEVORA_SHOTS_DIR/<name>.png when that variable is set.
// A null window gives a null picture.
QImage shot(QWidget* window, const QString& name, Grab how = Grab::AsItIs);

// The folder pictures are kept in ("" when QUEVORA_SHOTS_DIR is not set).
QString shotsFolder();

}  // namespace testsupport
