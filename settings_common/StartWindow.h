#pragma once
// What the start windows of both settings programs do alike at start and at close: refuse a second
// copy with the generation's text, ask through the exit window before closing and, where the
// generation wants it, close every other open window of the program.
#include <vector>

class QAbstractButton;
class QRadioButton;
class QWidget;
namespace ui { class SingleCopy; }

namespace settings_common {

struct SettingsProgram;

// When another copy runs (the lock cannot be taken): the message box "ATTENZIONE" with a critical
// icon and the generation's single-copy text, then true (the caller ends the program). A null lock
// counts as the only copy.
bool refuseSecondCopy(SettingsProgram& program, ui::SingleCopy* singleCopy);

// FormUscita of the generation's size shown modally; true when it was left with "&Si" (36), false
// for "&No" or its close box (7).
bool askToClose(SettingsProgram& program, QWidget* startWindow);

// Whether "&Si" closes every other open window too (generation 3) or the start window only.
bool closesOtherWindows(const SettingsProgram& program);

// A request to close the start window (close box, its close button, the session ending): asks
// once through the exit window; "&Si" remembers it in `closing` (a second request passes at once)
// and, where the generation wants it, closes every other window. True: the window may close.
bool acceptClose(SettingsProgram& program, QWidget* startWindow, bool& closing);

// Selects option `index` of a group (-1: none), without running any click handler.
void selectOption(const std::vector<QRadioButton*>& group, int index);

// Ticks or clears a check box without running its click handler (which follows the box's toggled
// signal, so that a tick from an accessibility client or from code stores as a click does): for
// showing what is stored.
void showTicked(QAbstractButton* box, bool ticked);

// Every top-level window of the program but `startWindow` is closed (a modal one leaves its loop
// as if rejected); each window's owner destroys it as usual.
void unloadOtherForms(QWidget* startWindow);

}  // namespace settings_common
