"""What a screen reader started on an X display finds of the programs there, given DISPLAY alone.

    python3 screen_reader.py windows SECONDS TITLE...
        Waits up to SECONDS for a top-level window of each TITLE (a regular expression, matched
        whole) among the accessible applications, and prints what it found.
    python3 screen_reader.py button SECONDS PID WINDOW CAPTION
        Waits up to SECONDS for the push button captioned CAPTION (its mnemonic mark and the blanks
        around it aside) in the window titled WINDOW of the process PID, and prints its centre on
        the screen.

It prints one JSON object: "bus", the id of the session bus it found; "windows", [pid, title] of
every top-level window of every accessible application; with `button`, "centre", [x, y] (null when
not found). The exit status is 0 when it found what it waited for, 1 when not.

Meant to run with no DBUS_SESSION_BUS_ADDRESS and no AT_SPI_BUS_ADDRESS in its environment (and no
XDG_RUNTIME_DIR holding a bus): it then finds its buses as a screen reader does. It says on the
session bus that a screen reader runs (org.a11y.Status ScreenReaderEnabled, as Orca does), the
session bus being the one D-Bus's autolaunch finds through the display (GDBus asks
"dbus-launch --autolaunch", which looks for the bus published on the display and starts one of its
own when there is none), and reads the applications from the accessibility bus (libatspi: the
display's AT_SPI_BUS property, which the accessibility bus's launcher sets, else the session bus's
org.a11y.Bus).
"""
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402


def session_bus_id():
    """Announces a screen reader on the session bus; returns the bus's id."""
    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus_id = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                           None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    return bus_id


def windows():
    """[pid, title] of every top-level window of every accessible application."""
    pyatspi = o._pyatspi()
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            pid = app.get_process_id()
            titles = [w.name for w in o.top_windows(app) if w is not None]
        except Exception:
            continue   # an application that went meanwhile
        found.extend([pid, t] for t in titles)
    return found


def button_centre(pid, window, caption):
    pyatspi = o._pyatspi()
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() != pid:
            continue
        w = o.window_named(app, window)
        if w is None:
            return None
        buttons = o.find(w, "push button", pred=lambda a: o.plain(a.name) == caption)
        return list(o.centre(buttons[0])) if len(buttons) == 1 else None
    return None


def main(argv):
    if len(argv) < 2 or argv[0] not in ("windows", "button") or (argv[0] == "button" and len(argv) != 5):
        sys.stderr.write(__doc__)
        return 2
    deadline = time.monotonic() + float(argv[1])
    said = {"bus": session_bus_id(), "windows": []}
    while True:
        try:
            said["windows"] = windows()
            if argv[0] == "windows":
                done = all(any(re.fullmatch(t, title) for _, title in said["windows"]) for t in argv[2:])
            else:
                said["centre"] = button_centre(int(argv[2]), argv[3], argv[4])
                done = said["centre"] is not None
        except Exception as e:   # the bus or an application not ready yet: look again
            said["error"] = repr(e)
            done = False
        if done or time.monotonic() >= deadline:
            break
        time.sleep(0.2)
    print(json.dumps(said))
    return 0 if done else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
