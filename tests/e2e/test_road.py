"""The road of a call, end to end, with the real programs.

One program folder laid out from the built programs and the shipped database; the real Quevshow in
it, two real Quevdesk processes (counters 1 and 2), each in its own working directory with its own
"percorsi.txt". The desk's "Carica Modulo FrontEnd" and the consoles' " Avanti     " and
" Attendere" are pressed with the real pointer; what happened is read from the call files' bytes,
from the labels of the consoles, the reception desk, the display window and its call pop-up (through
the accessibility bus), and from the chimes the display recorded. Standard numbering first, then
single numbering (the settings changed with sqlite3 and every program restarted, as an office does).
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import DISPLAY_TITLE, DisplayView  # noqa: E402

POLL_MS = 700                  # tempochiamata of the test office
TICK = POLL_MS / 1000.0
CALL_WAIT = 4 * TICK + 3.0     # a change reaches the display within one tick; room for a busy machine
STATE_TEXTS = ("Assente...", "Attendere...", "In corso...")


class Road(o.SessionTestCase):
    TMP_PREFIX = "quevora-road-"

    # ---- helpers -------------------------------------------------------------------------------
    def start_office(self, single):
        off = self.office
        off.reset(single=single, poll_ms=POLL_MS, popup=True)
        off.console_dir(1)
        off.console_dir(2)
        show = off.start_show()
        c1 = o.ConsoleView(off.start_desk(1))
        c2 = o.ConsoleView(off.start_desk(2))
        desk = o.DeskView(show)
        return desk, c1, c2

    def load_display(self, desk):
        self.assertEqual([], o.windows(DISPLAY_TITLE, pid=desk.prog.pid), "the display is up before it is loaded")
        desk.load_display()
        desk.display_xwindow()
        display = DisplayView(desk)
        # The first poll only fills the labels: after it, and a tick more, no chime.
        o.wait_until("the first poll", lambda: display.counters()[1][3] in STATE_TEXTS, CALL_WAIT)
        time.sleep(2 * TICK)
        self.assertEqual([], self.office.chimes(), "the display chimed when it was loaded")
        return display

    def wait_chimes(self, n):
        chimes = o.wait_until("%d chimes" % n, lambda: len(self.office.chimes()) >= n and self.office.chimes(),
                              CALL_WAIT)
        self.assertEqual(n, len(chimes), "more chimes than calls: %r" % chimes)
        self.assertEqual(os.path.join(self.office.folder, "doorbell2.wav"), chimes[-1][1])
        return chimes

    def no_more_chimes(self, n, ticks=3):
        time.sleep(ticks * TICK)
        self.assertEqual(n, len(self.office.chimes()), "a chime without a call: %r" % self.office.chimes())

    def assert_file(self, name, expected):
        o.wait_until("%s to hold %r" % (name, expected), lambda: self.office.call_file(name) == expected, 5)

    def assert_console(self, console, number, state):
        o.wait_until("console %s to show %s %s" % (console.prog.name, number, state),
                     lambda: console.labels()[1:] == [number, state], 5)

    def assert_shown(self, desk, display, counter, number, state):
        o.wait_until("the display to show %s at counter %d" % (number, counter),
                     lambda: display.counters()[counter][0] == number
                     and display.counters()[counter][3] == state, CALL_WAIT)
        o.wait_until("the desk to show %s at counter %d" % (number, counter),
                     lambda: desk.number(counter) == number, CALL_WAIT)

    def assert_popup(self, display, number, counter_name, operator):
        labels = o.wait_until("the call pop-up", display.popup, CALL_WAIT)
        for text in (number, counter_name, operator, "Avanti..."):
            self.assertIn(text, labels)
        o.wait_until("the pop-up to close at the next tick", lambda: display.popup() is None, CALL_WAIT)

    # ---- the two numbering modes ----------------------------------------------------------------
    def test_1_standard_numbering(self):
        desk, c1, c2 = self.start_office(single=False)
        self.assertEqual(["Postazione 1", "0", "Assente..."], c1.labels())
        self.assertEqual(["Postazione 2", "0", "Assente..."], c2.labels())
        self.assertIn("Azzera numeri", [a.name for a in o.find(c1.window, "list item")])
        display = self.load_display(desk)
        rows = display.counters()
        operator1, name1 = rows[1][2], rows[1][1]
        operator2 = rows[2][2]
        self.assertEqual(["0"] * 8, [rows[k][0] for k in range(1, 9)])

        # Counter 1 calls: its file, its labels, the chime, the pop-up, the display and the desk.
        c1.next()
        self.assert_file("NrTTx1.txt", b"1,3\r\n")
        self.assert_console(c1, "1", "In corso...")
        self.assert_popup(display, "1", name1, operator1)
        self.wait_chimes(1)
        self.assert_shown(desk, display, 1, "1", "In corso...")

        # Counter 2 calls its own number 1, then pauses: one chime for the call, none for the pause.
        c2.next()
        self.assert_file("NrTTx2.txt", b"1,3\r\n")
        self.wait_chimes(2)
        self.assert_shown(desk, display, 2, "1", "In corso...")
        c2.pause()
        self.assert_file("NrTTx2.txt", b"1,2\r\n")
        self.assert_console(c2, "1", "Attendere...")
        self.assert_shown(desk, display, 2, "1", "Attendere...")
        self.no_more_chimes(2)

        # Counter 1 calls again; counter 2's file and display are left alone.
        c1.next()
        self.assert_file("NrTTx1.txt", b"2,3\r\n")
        self.assert_popup(display, "2", name1, operator1)
        self.wait_chimes(3)
        self.assert_shown(desk, display, 1, "2", "In corso...")
        self.assertEqual(b"1,2\r\n", self.office.call_file("NrTTx2.txt"))
        self.assertEqual(("1", "Attendere..."), (display.counters()[2][0], display.counters()[2][3]))

        # Both call at once: one chime per counter whose number changed.
        c1.next()
        c2.next()
        self.assert_file("NrTTx1.txt", b"3,3\r\n")
        self.assert_file("NrTTx2.txt", b"2,3\r\n")
        self.wait_chimes(5)
        self.assert_shown(desk, display, 1, "3", "In corso...")
        self.assert_shown(desk, display, 2, "2", "In corso...")
        self.no_more_chimes(5)
        self.assertEqual(operator2, display.counters()[2][2])
        for k in range(3, 9):
            self.assertEqual(b"0,1\r\n", self.office.call_file("NrTTx%d.txt" % k))
        self.assertEqual(b"0,1,1\r\n", self.office.call_file("Nr4All.txt"), "standard numbering touched Nr4All.txt")
        for p in self.office.programs:
            self.assertTrue(p.alive(), "%s ended: %s" % (p.name, p.output()))

    def test_2_single_numbering(self):
        self.assertTrue(os.path.exists(self.office.path("Nr4All.txt")))
        o.write_bytes(self.office.path("Nr4All.txt"), b"0,1,1\r\n")
        counters_before = {k: self.office.call_file("NrTTx%d.txt" % k) for k in range(1, 9)}
        desk, c1, c2 = self.start_office(single=True)
        self.assertEqual(["Numero precedente", "Imposta percorso"], [a.name for a in o.find(c1.window, "list item")])
        self.assertEqual(["Numerazione Singola"], [a.name for a in o.find(desk.window, "label", "Numerazione Singola")])
        display = self.load_display(desk)
        rows = display.counters()

        # One sequence for every counter: each call takes the next number and names its counter.
        c1.next()
        self.assert_file("Nr4All.txt", b"1,3,1\r\n")
        self.assert_console(c1, "1", "In corso...")
        self.assert_popup(display, "1", rows[1][1], rows[1][2])
        self.wait_chimes(1)
        self.assert_shown(desk, display, 1, "1", "In corso...")

        c2.next()
        self.assert_file("Nr4All.txt", b"2,3,2\r\n")
        self.assert_console(c2, "2", "In corso...")
        self.assert_popup(display, "2", rows[2][1], rows[2][2])
        self.wait_chimes(2)
        self.assert_shown(desk, display, 2, "2", "In corso...")
        self.assertEqual("1", display.counters()[1][0])

        c1.next()
        self.assert_file("Nr4All.txt", b"3,3,1\r\n")
        self.assert_console(c1, "3", "In corso...")
        self.wait_chimes(3)
        self.assert_shown(desk, display, 1, "3", "In corso...")

        # A pause keeps the number and the counter that shows it: no call.
        c2.pause()
        self.assert_file("Nr4All.txt", b"3,2,1\r\n")
        self.assert_console(c2, "2", "Attendere...")
        self.no_more_chimes(3)
        self.assertEqual("3", display.counters()[1][0])
        self.assertEqual("2", display.counters()[2][0])

        self.assertEqual(counters_before, {k: self.office.call_file("NrTTx%d.txt" % k) for k in range(1, 9)},
                         "single numbering touched a counter's own file")
        for p in self.office.programs:
            self.assertTrue(p.alive(), "%s ended: %s" % (p.name, p.output()))


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
