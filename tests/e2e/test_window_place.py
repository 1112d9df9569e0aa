"""The editors' position store under a window manager, with the real pointer.

The layout editor stands for the display window: the user moves it to where the display is to appear
and stores its place ("Salva posizione finestra" in Quevset2's pop-up menu, " Salva Posizione
Finestra" on Quevset3's tool panel) into MisuraFormLeft / MisuraFormTop, in twips (15 a pixel), the
place of the window's outer top-left corner. Under openbox the real Quevset2's editor is dragged by
its title bar to 151,110 pixels; the stored place must be that one, not the place the editor was
opened at.
"""
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from test_windows import frame_extents, outer_rect  # noqa: E402

TARGET = (151, 110)            # outer top-left corner the editor is dragged to, pixels
TWIPS = 15
SCREEN_CODE = 1                # the editor at 1024 x 768: it fits below and right of the target
SIZE = (1024, 768)
SETTLE_S = 2.0                 # the editor takes the moves of its own placement as the window system's


def plain(name):
    return (name or "").replace("&", "").strip()


class WindowPlace(o.SessionTestCase):
    TMP_PREFIX = "quevora-window-place-"

    @classmethod
    def setUpClass(cls):
        for tool in ("xwininfo", "xprop", "openbox"):
            if shutil.which(tool) is None:
                raise o.Failure("%s is not installed (scripts/install-deps installs it)" % tool)
        super().setUpClass()
        cls.wm = subprocess.Popen(["openbox", "--sm-disable"], env=cls.session.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
        cls.session.procs.append(cls.wm)

        def running():
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                               env=cls.session.env, timeout=10)
            return "window id" in r.stdout
        o.wait_until("the window manager", running, timeout=20)

    def window(self, app, title, timeout=15.0):
        return o.wait_until("the window %r" % title, lambda: o.window_named(app, title), timeout)

    def one(self, root, role, caption, timeout=10.0):
        return o.find_one(root, role, pred=lambda a: plain(a.name) == caption, timeout=timeout)

    def open_editor(self, app, start, library_button):
        """Layout1 opened from the layout library; the editor's X window once it stands where it was
        opened (0, 0), and the frame openbox drew around it."""
        o.press(self.one(start, "push button", library_button))
        lib = self.window(app, "Selezione del Layout")
        radios = o.find(lib, "radio button")
        self.assertEqual(11, len(radios))
        o.press(radios[1])
        o.press(self.one(lib, "push button", "Carica Layout selezionato"))

        def editor():
            # Quevset2's editor bears the table's name; Quevset3's has no title: its size tells it.
            for wid in o.windows(None, pid=self.prog.pid):
                if outer_rect(wid)[2] >= SIZE[0]:   # the display's outer width at least, frame included
                    return wid
            return None
        wid = o.wait_until("the editor's X window", editor, 15)
        o.wait_until("the editor at 0,0", lambda: outer_rect(wid)[:2] == (0, 0), 10)
        time.sleep(SETTLE_S)
        return wid

    def drag(self, start, by, modifier=None):
        """A drag with the left button in small steps, as a hand makes it."""
        x0, y0 = start
        o.xdotool("mousemove", x0, y0)
        time.sleep(0.3)
        if modifier:
            o.xdotool("keydown", modifier)
        o.xdotool("mousedown", "1")
        for step in range(1, 11):
            o.xdotool("mousemove", x0 + by[0] * step // 10, y0 + by[1] * step // 10)
            time.sleep(0.05)
        o.xdotool("mouseup", "1")
        if modifier:
            o.xdotool("keyup", modifier)

    def stored(self, db):
        return o.sqlite(db, "SELECT MisuraFormLeft, MisuraFormTop FROM Configurazione;").strip()

    def wait_stored(self, db):
        expected = (TARGET[0] * TWIPS, TARGET[1] * TWIPS)

        def probe():
            try:
                left, top = (float(v) for v in self.stored(db).split("|"))
            except ValueError:
                return False
            return (left, top) == expected
        try:
            o.wait_until("the place stored", probe, 10)
        except o.Failure:
            self.fail("stored %s, not %d|%d" % (self.stored(db), expected[0], expected[1]))

    def test_quevset2_title_bar_drag(self):
        off = self.office
        self.assertTrue(os.access(off.path("Quevset2"), os.X_OK), "Quevset2 was not built")
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormWH = %d, MisuraFormLeft = 0, MisuraFormTop = 0;"
                 % SCREEN_CODE)
        o.sqlite(off.db, "UPDATE Layout1 SET Visibile = 0;")
        self.prog = off._start("Quevset2", off.path("Quevset2"), off.folder, os.path.join(off.root, "runtime-set2"))
        try:
            app = o.app_of(self.prog.pid, 30)
            start = self.window(app, "QV2  -  Modulo di Impostazione", 30)
            wid = self.open_editor(app, start, "Gestione Layout FrontEnd")
            left, right, top, bottom = frame_extents(wid)
            self.assertGreater(top, 0, "openbox drew no title bar")
            ox, oy = outer_rect(wid)[:2]
            self.drag((ox + 300, oy + top // 2), (TARGET[0] - ox, TARGET[1] - oy))
            o.wait_until("the editor at %r" % (TARGET,), lambda: outer_rect(wid)[:2] == TARGET, 10)
            # "Salva posizione finestra" from the pop-up menu of the bare window: the fourth entry.
            bx, by = 500, 400   # Layout1's elements are all hidden: the window is bare
            cx, cy = TARGET[0] + left + bx, TARGET[1] + top + by
            o.xdotool("mousemove", cx, cy, "click", "3")
            items = []
            try:
                items = o.wait_until("the menu", lambda: [a for a in o.find(app, "menu item")
                                                         if plain(a.name) == "Salva posizione finestra"], 5)
            except o.Failure:
                pass
            if items:
                o.press(items[0])
            else:
                time.sleep(0.5)
                o.xdotool("key", "--delay", "80", "Down", "Down", "Down", "Down", "Return")
            self.wait_stored(off.db)
        finally:
            self.prog.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)
