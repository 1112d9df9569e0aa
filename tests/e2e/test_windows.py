"""The windows of Quevshow on a real X server, with and without a window manager.

The display window's place and outer size:

On a waiting-room screen without a window manager (a kiosk) nothing draws a frame: the display must
cover exactly the outer size of its screen-size code (1024 x 768, 1366 x 768, 1920 x 1080) at
MisuraFormLeft / MisuraFormTop. Under a window manager (openbox) the frame it draws is part of that
outer size. The real Quevshow is started for each case; its reception desk's "Carica Modulo
FrontEnd" is pressed with the real pointer, and the display's X window is measured with xwininfo
and xprop (the frame the window manager reports in _NET_FRAME_EXTENTS).

The reception desk's refresh, under openbox: the desk re-reads the call files when it becomes the
program's active window coming back from the display window, not when the user comes back to it
from another program (a console): what the display's last poll painted stays. A damaged copy of
QV2.mdb renamed over the file while the desk runs is said once, coming back from another program too.

Quevset2's dialogs, with and without openbox: the weather dialog is centred on the screen as the
other dialogs are, and the style dialog's client area is the designed one for the height its opener
gives (the counters' names in view only in the tall form), also when it opens after another window.
"""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import client_rect, frame_extents, outer_rect  # noqa: E402

TWIPS = 15

# Screen-size code, MisuraFormLeft, MisuraFormTop (twips) -> outer rectangle in pixels.
CASES = [
    (1, 0, 0, (0, 0, 1024, 768)),
    (2, 28820, 0, (1921, 0, 1366, 768)),      # on the second screen, as the settings program puts it
    (3, 0, 0, (0, 0, 1920, 1080)),
    (3, 4500, 1500, (300, 100, 1920, 1080)),
]


class SettingsDialogs:
    """Quevset2's dialogs on a real X server, without a window manager and under openbox: the
    weather dialog stands centred on the screen exactly as the other dialogs do, and the style
    dialog's client area is the designed one (the counters' names in view only in its tall form),
    also when it opens after another window. Cases of the session of ScreenSize."""
    STYLE_TITLE = "Impostazioni Elementi"

    def centred_at(self, wid):
        """Where a window of this client size stands when centred as the dialogs centre themselves:
        its outer top-left corner at the screen's centre less the client area's centre."""
        _, _, w, h = client_rect(wid)
        return ((o.SCREEN_W - 1) // 2 - (w - 1) // 2, (o.SCREEN_H - 1) // 2 - (h - 1) // 2)

    def settled(self, what, wid, probe):
        """A window manager decorates a window a moment after it shows: wait for `probe` to hold."""
        try:
            o.wait_until(what, probe, 10)
        except o.Failure:
            self.fail("%s: client %r, frame %r" % (what, client_rect(wid), frame_extents(wid)))

    def style_dialog(self, app, pid, x, y):
        """Right button at x, y of the editor; returns the style dialog's client rectangle, then closes it."""
        o.xdotool("mousemove", x, y, "click", "3")
        style = o.wait_window(app, self.STYLE_TITLE)
        wid = o.wait_xwindow(self.STYLE_TITLE, pid)
        time.sleep(1.0)   # room for a frame the window manager draws and a correction that must not come
        rect = client_rect(wid)
        o.press(o.captioned(style, "push button", "Chiudi"))
        o.wait_until("the style dialog to close", lambda: o.window_named(app, self.STYLE_TITLE) is None, 10)
        return rect

    def run_dialog_cases(self):
        off = self.office
        off.stop_all()
        prog = off.start_settings2()
        app, start = o.settings2_windows(prog)

        # The weather dialog and, for comparison, the call-time dialog: centred alike.
        for caption, title, close in (("Tempo chiamata", "Tempo di Chiamata", "Chudi"),
                                      ("Imposta Meteo", "Impostazione Meteo per FrontEnd", "Chiudi")):
            o.press(o.captioned(start, "push button", caption))
            w = o.wait_window(app, title)
            wid = o.wait_xwindow(title, prog.pid)
            self.settled("%s centred" % title, wid, lambda: outer_rect(wid)[:2] == self.centred_at(wid))
            o.press(o.captioned(w, "push button", close))
            o.wait_until("%s to close" % title, lambda: o.window_named(app, title) is None, 10)

        # The style dialog, short and tall, each opened twice (the second time after another window).
        o.load_layout(o.choose_layout(app, start))
        o.wait_window(app, "Impostazione Modulo : Layout1")
        editor = o.wait_xwindow("Impostazione Modulo : Layout1", prog.pid)
        ex, ey, _, _ = client_rect(editor)
        rows = o.sqlite(off.db, "SELECT Left, Top FROM Layout1 ORDER BY rowid LIMIT 2;").split()
        number, name = [tuple(int(float(v)) // TWIPS + 10 for v in r.split("|")) for r in rows]
        for (left, top), height, shown in ((number, 5415, "without"), (name, 9015, "with"),
                                            (number, 5415, "without"), (name, 9015, "with")):
            _, _, w, h = self.style_dialog(app, prog.pid, ex + left, ey + top)
            self.assertEqual((395, (height - 375) // TWIPS), (w, h),
                             "the style dialog %d twips high %s the counters' names" % (height, shown))
        prog.stop()


class ScreenSize(SettingsDialogs, o.SessionTestCase):
    """One X session (the accessibility client of this process stays with its first bus): the
    cases run first without a window manager, then under openbox started in the same session."""
    TMP_PREFIX = "quevora-screen-"

    @classmethod
    def setUpClass(cls):
        o.require_tools("xwininfo", "xprop", "openbox")
        super().setUpClass()
        cls.wm = None

    def check(self, code, left, top, expected):
        off = self.office
        off.stop_all()
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormWH = %d, MisuraFormLeft = %d, MisuraFormTop = %d;"
                 % (code, left, top))
        desk = o.DeskView(off.start_show(chime_log=False))
        # The desk is the only window: a click at its button's centre reaches it (under a window
        # manager the window under the pointer is the frame, not the desk's own window).
        o.click_at(*o.centre(o.find_one(desk.window, "push button", "Carica Modulo FrontEnd")))
        wid = desk.display_xwindow()
        # A window manager decorates the window a moment after it appears; the program then
        # corrects its client area. Wait for the outer rectangle to settle on the designed one.
        try:
            o.wait_until("the display at %r" % (expected,), lambda: outer_rect(wid) == expected, 10)
        except o.Failure:
            self.fail("screen code %d at %d,%d twips: the display's outer rectangle is %r, not %r "
                      "(client %r, frame %r)" % (code, left, top, outer_rect(wid), expected,
                                                 client_rect(wid), frame_extents(wid)))
        if self.wm is None:
            self.assertEqual(expected, client_rect(wid), "without a window manager the client area is the outer size")
        else:
            self.assertNotEqual((0, 0, 0, 0), frame_extents(wid), "the window manager drew no frame")
        off.stop_all()

    def run_cases(self):
        for code, left, top, expected in CASES:
            with self.subTest(code=code, left=left, top=top, window_manager=self.wm is not None):
                self.check(code, left, top, expected)

    def test_1_without_window_manager(self):
        self.assertFalse(self.session.window_manager_running())
        self.run_cases()

    def test_2_under_window_manager(self):
        type(self).wm = self.session.start_window_manager()
        self.run_cases()

    def test_3_desk_refresh_on_activation(self):
        off = self.office
        off.stop_all()
        if not self.session.window_manager_running():
            self.fail("the window manager of the previous case is gone")
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormWH = 1, MisuraFormLeft = 0, MisuraFormTop = 0;")
        off.configure(single=False, poll_ms=600000)   # one poll, when the display is loaded
        o.write_bytes(off.path("NrTTx1.txt"), b"1,3" + o.CRLF)
        off.console_dir(2)
        desk = o.DeskView(off.start_show(chime_log=False))
        console = o.ConsoleView(off.start_desk(2))

        def activate(wid):
            o.xdotool("windowactivate", "--sync", wid)
            o.wait_until("window %d active" % wid, lambda: o.xdotool("getactivewindow").strip() == str(wid), 5)

        def back_from_console(expected):
            activate(console.wid)
            activate(desk.wid)
            time.sleep(1.0)   # room for a refresh that must not come
            self.assertEqual(expected, desk.number(1), "coming back from another program refreshed the desk")

        o.wait_until("the desk's first refresh", lambda: desk.number(1) == "1", 10)
        o.write_bytes(off.path("NrTTx1.txt"), b"7,2" + o.CRLF)
        back_from_console("1")

        activate(desk.wid)
        o.click_at(*o.centre(o.find_one(desk.window, "push button", "Carica Modulo FrontEnd")))
        display = desk.display_xwindow()
        o.wait_until("the display's first poll on the desk", lambda: desk.number(1) == "7", 10)
        # The display window may have taken the activation when it appeared; coming back from it is a
        # refresh of its own. Make the desk the program's active window first, so that what follows
        # tests only the way back from another program.
        activate(desk.wid)
        time.sleep(1.0)
        o.write_bytes(off.path("NrTTx1.txt"), b"9,2" + o.CRLF)
        back_from_console("7")

        activate(display)
        activate(desk.wid)
        o.wait_until("the desk's refresh coming back from the display", lambda: desk.number(1) == "9", 10)
        off.stop_all()


    def test_3b_desk_damaged_file_said_once(self):
        """A damaged copy of QV2.mdb renamed over the file while the desk runs: coming back to the desk
        from another program (which refreshes nothing) says so once in the message window; the later
        activations, from another program or from the display, say nothing more, and the operator
        shown stays."""
        off = self.office
        off.stop_all()
        if not self.session.window_manager_running():
            self.fail("the window manager of the previous case is gone")
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormWH = 1, MisuraFormLeft = 0, MisuraFormTop = 0;"
                         "UPDATE PostazioneUtente SET Posto1ID = (SELECT min(ID) FROM Utenti);")
        name = o.sqlite(off.db, "SELECT nominativo FROM Utenti ORDER BY ID LIMIT 1;").strip()
        good = off.db + ".buono"
        shutil.copy(off.db, good)
        off.console_dir(2)
        desk = o.DeskView(off.start_show(chime_log=False))
        console = o.ConsoleView(off.start_desk(2))
        operator = lambda: desk.counter_panels()[1][1].name  # noqa: E731
        o.wait_until("the operator of counter 1", lambda: operator() == name, 10)

        def activate(wid):
            o.xdotool("windowactivate", wid)
            o.wait_until("window %d active" % wid, lambda: o.xdotool("getactivewindow").strip() == str(wid), 5)

        def messages():
            out = []
            for w in o.top_windows(desk.app):
                if w is not None and o.showing(w):
                    labels = [a.name for a in o.find(w, "label")]
                    if any(line.startswith("Messaggio x te") for line in labels):
                        out.append((w, labels))
            return out

        said = []

        def come_back(source):
            """Activates `source`, then the desk; answers a message shown within a second."""
            activate(source)
            o.xdotool("windowactivate", desk.wid)
            time.sleep(1.0)   # room for a message that must not come
            for w, labels in messages():
                said.append(labels)
                o.press(o.find_one(w, "push button", pred=lambda a: o.plain(a.name) == "Chiudi"))
                o.wait_until("the message to close", lambda: not messages(), 10)

        copy = off.db + ".copia"
        shutil.copy(off.db, copy)
        page = int(o.sqlite(copy, "SELECT rootpage FROM sqlite_master WHERE name = 'PostazioneUtente';"))
        size = int(o.sqlite(copy, "PRAGMA page_size;"))
        with open(copy, "r+b") as f:
            f.seek((page - 1) * size)
            f.write(bytes((i * 37 + 11) % 256 for i in range(size)))
        os.rename(copy, off.db)
        for _ in range(3):
            come_back(console.wid)
        self.assertEqual(1, len(said), "the damage was said %d times: %r" % (len(said), said))
        self.assertIn("Archivio QV2.mdb danneggiato o non valido !", said[0])
        self.assertEqual(name, operator())

        activate(desk.wid)
        o.click_at(*o.centre(o.find_one(desk.window, "push button", "Carica Modulo FrontEnd")))
        display = desk.display_xwindow()
        come_back(display)
        come_back(console.wid)
        self.assertEqual(1, len(said), "the damage was said again: %r" % said)
        self.assertEqual(name, operator())
        off.stop_all()
        os.replace(good, off.db)

    def test_1b_settings_dialogs_without_window_manager(self):
        self.assertFalse(self.session.window_manager_running())
        self.run_dialog_cases()

    def test_4_settings_dialogs_under_window_manager(self):
        if not self.session.window_manager_running():
            self.fail("the window manager of the previous cases is gone")
        self.run_dialog_cases()

if __name__ == "__main__":
    unittest.main(verbosity=2)
