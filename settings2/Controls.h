#pragma once
// How every window of Quevset2 sets itself up: a fixed dialog of the program's colour, centred. Its
// buttons and labels are built by platform/ui (Widgets.h), placed in twips and named as designed.
#include <QString>

class QDialog;

namespace quevset2 {

// The windows' colour &H00EDD8C7.
inline constexpr unsigned kWindowColour = 0x00EDD8C7u;

// A fixed dialog window (title bar and close box, no minimise or maximise box, not in the task
// bar): its name, caption, client size in twips, colour and Tahoma; centred on the screen.
void setUpDialog(QDialog* dialog, const QString& name, const QString& caption, double widthTwips,
                 double heightTwips);

}  // namespace quevset2
