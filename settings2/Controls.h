#pragma once
// The few ways every window of Quevset2 builds itself: a fixed dialog of the program's colour,
// centred, its buttons and labels placed in twips and named as designed.
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace quevset2 {

// The windows' colour &H00EDD8C7.
inline constexpr unsigned kWindowColour = 0x00EDD8C7u;

// A fixed dialog window (title bar and close box, no minimise or maximise box, not in the task
// bar): its name, caption, client size in twips, colour and Tahoma; centred on the screen.
void setUpDialog(QDialog* dialog, const QString& name, const QString& caption, double widthTwips,
                 double heightTwips);

// A push button that takes no default role (Enter never presses it unseen).
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name, int index, double left,
                        double top, double width, double height);
QLabel* makeLabel(QWidget* parent, const QString& caption, const QString& name, int index, double left,
                  double top, double width, double height);

}  // namespace quevset2
