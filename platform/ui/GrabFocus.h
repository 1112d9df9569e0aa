#pragma once
// A keyboard grab takes the keyboard, not the focus. The window manager grabs it while it moves or
// resizes a window by the pointer or by the keyboard and while it shows its window menu, a pop-up
// grabs it while it is open; the X server then tells the focused window a FocusOut "grab" at the
// grab's start and a FocusIn "ungrab" at its end, and Qt would make the window inactive in between
// and active again after: the window's activation handler would run at the end of every move.
// These two changes are not passed on to Qt, so a window stays active through a grab; a real change
// of the focus (another window clicked, then this one; the focus moved while a grab holds the
// keyboard) activates and deactivates windows as before.

namespace ui {

// Keeps the focused window's FocusOut at a grab's start and its FocusIn at the grab's end from Qt,
// in every window of the program, from now on (once per application; nothing on a platform other
// than X11).
void keepActivationThroughGrabs();

} // namespace ui
