"""The road of a setting, end to end, with the real programs.

One program folder laid out from the built programs and the shipped database. The real Quevset2,
driven with the real pointer and keyboard (xdotool) at the places the accessibility bus gives,
changes the call time, the call pop-up and the scrolling text through their windows, makes Layout1
the default layout, opens it in the editor, drags the title to a new place with the left button,
makes it bold through the style dialog (right button) and saves from the editor's pop-up menu.
Then the real Quevshow loads its display: the title stands at its new place in bold, the scrolling
text is the new one, a call shows no pop-up, and the display polls at the new interval.

The screen size of the real Quevset3 ticked as a screen reader does it, by the option's accessible
action (no pointer, no key): QV3.mdb holds it at once, and the layout library opens its editor at
that size.
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import DISPLAY_TITLE, plain  # noqa: E402

POLL_S = 3                       # the call time set through Quevset2, seconds
TEXT = "Prova di strada: sportello 2 chiuso alle 12"
DRAG = (150, 90)                 # pixels the title is dragged by


class SettingRoad(o.SessionTestCase):
    TMP_PREFIX = "quevora-setting-road-"

    def close_message(self, app):
        """The message window: its text lines, then "C&hiudi"."""
        def message():
            for w in o.top_windows(app):
                if w is None:
                    continue
                buttons = o.find(w, "push button", pred=lambda a: plain(a.name) == "Chiudi")
                labels = [a.name for a in o.find(w, "label")]
                if buttons and any(l.startswith("Messaggio x te") for l in labels) and o.showing(w):
                    return w, buttons[0], labels
            return None
        w, button, labels = o.wait_until("the message window", message, 15)
        o.press(button)
        o.wait_until("the message window to close", lambda: message() is None, 10)
        return labels

    def type_into(self, field, text):
        x, y = o.centre(field)
        o.click_at(x, y)
        o.xdotool("key", "ctrl+a", "BackSpace")
        o.xdotool("type", "--delay", "20", text)

    def row(self, n, fields):
        out = o.sqlite(self.office.db, "SELECT %s FROM Layout1 ORDER BY rowid LIMIT 1 OFFSET %d;" % (fields, n))
        return out.strip().split("|")

    def test_screen_size_by_accessible_action(self):
        off = self.office
        db = os.path.join(off.settings3_folder(), "QV3.mdb")
        o.sqlite(db, "UPDATE Configurazione SET MisuraFormWH = 1, MisuraFormLeft = 0, MisuraFormTop = 0;")
        prog = off.start_settings3()
        try:
            app = o.app_of(prog.pid)
            start = o.wait_window(app, o.SETTINGS3_TITLE, 30)
            o.press(o.captioned(start, "push button", "Risoluzione Video (monitor/TV)"))
            small = o.captioned(start, "radio button", "Risoluzione 1024 x 768 (TV plasma)")
            full_hd = o.captioned(start, "radio button", "Risoluzione 1920x 1080 (TV Full-HD)")
            o.wait_until("the stored size shown", lambda: o.checked(small), 10)

            o.do_action(full_hd, "Toggle", "Press", "Click")
            o.wait_until("the option ticked", lambda: o.checked(full_hd) and not o.checked(small), 10)
            o.wait_until("the size stored",
                         lambda: o.sqlite(db, "SELECT MisuraFormWH FROM Configurazione;").strip() == "3", 10)

            # The library's editor (Quevset3's has no title) opens at 1920 x 1080.
            o.load_layout(o.choose_layout(app, start))

            def editor_size():
                shown = o.xdotool("search", "--onlyvisible", "--pid", prog.pid).split()
                return [size for size in (o.client_rect(w)[2:] for w in shown) if size[0] >= 1024]
            self.assertEqual([(1920, 1080)], o.wait_until("the editor's X window", editor_size, 15))
        finally:
            prog.stop()

    def test_setting_road(self):
        off = self.office
        self.assertTrue(os.access(off.path("Quevset2"), os.X_OK), "Quevset2 was not built")
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormLeft = 0, MisuraFormTop = 0;")
        title_left, title_top, bold_before = self.row(40, "Left, Top, FontBold")
        title_left, title_top = float(title_left), float(title_top)
        bold_after = "0" if bold_before == "-1" else "-1"
        prog = off.start_settings2()
        app, start = o.settings2_windows(prog)

        # Call time.
        o.press(o.captioned(start, "push button", "Tempo chiamata"))
        w = o.wait_window(app, "Tempo di Chiamata")
        self.type_into(o.find_one(w, "text"), str(POLL_S))
        o.press(o.captioned(w, "push button", "Ok"))
        o.wait_until("the call time saved", lambda: o.sqlite(off.db, "SELECT tempochiamata FROM Configurazione;").strip()
                     in ("3000", "3000.0"), 10)

        # Call pop-up off.
        o.press(o.captioned(start, "push button", "Avviso"))
        w = o.wait_window(app, "Avviso di Chiamata")
        o.press(o.captioned(w, "radio button", "NO"))
        o.press(o.captioned(w, "push button", "Ok"))
        o.wait_until("the pop-up switched off", lambda: o.sqlite(off.db, "SELECT avviso FROM Configurazione;").strip() == "0", 10)

        # Scrolling text.
        o.press(o.captioned(start, "push button", "Testo Scorrevole"))
        w = o.wait_window(app, "Impostazione Testo Scorrevole")
        self.type_into(o.find(w, "text")[0], TEXT)
        o.press(o.captioned(w, "push button", "Salva dati"))
        self.assertIn("Memorizzazione effettuata !", self.close_message(app))
        o.press(o.captioned(w, "push button", "Chudi"))
        self.assertEqual(TEXT, o.sqlite(off.db, "SELECT StringaScorrevole FROM Configurazione;").rstrip("\n"))

        # The layout library: Layout1 the default, then opened in the editor.
        lib = o.choose_layout(app, start, choices=11)
        o.press(o.captioned(lib, "push button", "Imposta predefinito"))
        self.assertIn("Layout Predefinito memorizzato !", self.close_message(app))
        o.load_layout(lib)
        o.wait_window(app, "Impostazione Modulo : Layout1")
        wid = o.wait_xwindow("Impostazione Modulo : Layout1", prog.pid)
        geo = o.xdotool("getwindowgeometry", "--shell", wid)
        g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        ox, oy = int(g["X"]), int(g["Y"])

        # Drag the title (row 40) with the left button.
        x0 = ox + int(round(title_left / 15)) + 200
        y0 = oy + int(round(title_top / 15)) + 30
        o.drag((x0, y0), DRAG, steps=5)
        time.sleep(0.3)

        # Bold through the style dialog (right button on the title at its new place).
        o.xdotool("mousemove", x0 + DRAG[0], y0 + DRAG[1], "click", "3")
        style = o.wait_window(app, "Impostazioni Elementi")
        bold = o.captioned(style, "check box", "Grassetto")
        o.press(bold)
        o.press(o.captioned(style, "push button", "Applica"))
        o.press(o.captioned(style, "push button", "Chiudi"))
        o.wait_until("the style dialog to close", lambda: o.window_named(app, "Impostazioni Elementi") is None, 10)

        # Save from the pop-up menu of the bare window (a point no shown element covers):
        # "Salva Impostazioni" is its fifth entry.
        o.menu_entry(app, ox + 1900, oy + 700, "Salva Impostazioni", 5)
        self.assertIn("Memorizzazione effettuata !", self.close_message(app))
        new_left, new_top, bold_stored = self.row(40, "Left, Top, FontBold")
        self.assertEqual((title_left + DRAG[0] * 15, title_top + DRAG[1] * 15), (float(new_left), float(new_top)))
        self.assertEqual(bold_after, bold_stored, "the style dialog's \"Grassetto\" was not saved")
        prog.stop()

        # The display loads what Quevset2 wrote.
        show = off.start_show()
        desk = o.DeskView(show)
        desk.load_display()
        desk.display_xwindow()
        display = o.wait_window(desk.app, DISPLAY_TITLE, 20)
        title_text = self.row(40, "Testo")[0]
        label = o.wait_until("the title", lambda: [a for a in o.find(display, "label") if a.name == title_text], 10)[0]
        pyatspi = o._pyatspi()
        e = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertEqual((round((title_left + DRAG[0] * 15) / 15), round((title_top + DRAG[1] * 15) / 15)), (e.x, e.y))
        texts = [a for a in o.find(display, "text")]
        o.wait_until("the scrolling text", lambda: any(TEXT[:12] in a.queryText().getText(0, -1) for a in texts), 10)

        # A call: chime, no pop-up; two calls one after the other are a poll interval apart. The
        # first poll after the load only fills the labels: the calls come after it.
        time.sleep(POLL_S + 1)
        self.assertEqual([], off.chimes(), "the display chimed when it was loaded")

        for n in (1, 2):
            tmp = off.path("NrTTx1.tmp")
            o.write_bytes(tmp, b"%d,3\r\n" % n)
            os.replace(tmp, off.path("NrTTx1.txt"))
            o.wait_until("chime %d" % n, lambda: len(off.chimes()) >= n, 4 * POLL_S + 5)
            self.assertIsNone(desk.popup(), "a pop-up was shown with the pop-up switched off")
        chimes = off.chimes()
        gap = (chimes[1][0] - chimes[0][0]) / 1000.0
        self.assertGreater(gap, POLL_S * 0.8, "the display polled faster than the call time set")
        self.assertLess(gap, POLL_S * 2 + 1.5, "the display polled slower than the call time set")


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
