#pragma once
// Ticking an option button or a check box each way a user or a program can: a mouse click, the
// space bar, an arrow key within the option group, an accessibility client's action (a screen
// reader's "Toggle", or "Press" where the button offers that instead) and setChecked from code.
#include <QString>

class QAbstractButton;

namespace testsupport {

enum class Tick { Mouse, SpaceBar, ArrowKey, AccessibleAction, Code };

// The name of a way, for the rows of a table.
QString tickName(Tick way);

// Ticks `button` the given way. ArrowKey moves from `from` (an option of the same group, which
// must be the selected one: the arrow keys move the selection only from it) towards `button`;
// it activates the window and gives `from` the focus first. False (with a warning) when the way
// could not be used: no accessible action, or no focus.
bool tick(QAbstractButton* button, Tick way, QAbstractButton* from = nullptr);

} // namespace testsupport
