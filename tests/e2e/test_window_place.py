"""The editors' position store under a window manager, with the real pointer.

The layout editor stands for the display window: the user moves it to where the display is to appear
and stores its place ("Salva posizione finestra" in Quevset2's pop-up menu, " Salva Posizione
Finestra" on Quevset3's tool panel) into MisuraFormLeft / MisuraFormTop, in twips (15 a pixel), the
place of the window's outer top-left corner. Under openbox the real Quevset2's editor is dragged by
its title bar to 151,110 pixels; the stored place must be that one, not the place the editor was
opened at.
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import frame_extents, outer_rect  # noqa: E402

TARGET = (151, 110)            # outer top-left corner the editor is dragged to, pixels
TWIPS = 15
SCREEN_CODE = 1                # the editor at 1024 x 768: it fits below and right of the target
SIZE = (1024, 768)
SETTLE_S = 2.0                 # the editor takes the moves of its own placement as the window system's


class WindowPlace(o.SessionTestCase):
    TMP_PREFIX = "quevora-window-place-"

    @classmethod
    def setUpClass(cls):
        o.require_tools("xwininfo", "xprop", "openbox")
        super().setUpClass()
        cls.wm = cls.session.start_window_manager()

    def open_editor(self, app, start, library_button):
        """Layout1 opened from the layout library; the editor's X window once it stands where it was
        opened (0, 0), and the frame openbox drew around it."""
        o.load_layout(o.choose_layout(app, start, choices=11, library_button=library_button))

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
        self.prog = off.start_settings2()
        try:
            app, start = o.settings2_windows(self.prog)
            wid = self.open_editor(app, start, "Gestione Layout FrontEnd")
            left, right, top, bottom = frame_extents(wid)
            self.assertGreater(top, 0, "openbox drew no title bar")
            ox, oy = outer_rect(wid)[:2]
            o.drag((ox + 300, oy + top // 2), (TARGET[0] - ox, TARGET[1] - oy))
            o.wait_until("the editor at %r" % (TARGET,), lambda: outer_rect(wid)[:2] == TARGET, 10)
            # "Salva posizione finestra" from the pop-up menu of the bare window: the fourth entry.
            bx, by = 500, 400   # Layout1's elements are all hidden: the window is bare
            cx, cy = TARGET[0] + left + bx, TARGET[1] + top + by
            o.menu_entry(app, cx, cy, "Salva posizione finestra", 4)
            self.wait_stored(off.db)
        finally:
            self.prog.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)
