"""Quevset2's start window on a settings database another program holds, with the real program.

One program folder laid out from the built programs and the shipped database. A `sqlite3` process
holds QV2.mdb in an exclusive transaction (every reader and writer waits out its busy timeout and
fails). The real Quevset2 is driven with the real pointer at the places the accessibility bus gives:
a screen size option, then the numbering box, are clicked; each save waits out the busy timeout once
and is refused with the program's message window. Its "Chiudi" is clicked, and the time until the
start window answers again is measured: an accessibility read of the options and the box, which the
program answers on its window thread, showing what is stored. The window must answer well within
one busy timeout: the refusal is followed by no second wait.

Then the other program lets go: nothing was stored by the refused saves, and a click stores at once.
The figures are printed (QUEVORA_E2E_FIGURES names a file to append them to as well).
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import plain  # noqa: E402

BUSY_S = 5.0            # the programs' busy timeout on the settings databases
MSG_PREFIX = "Messaggio x te"
HELD = "Archivio QV2.mdb bloccato da un altro programma !"
SMALL = "Risoluzione 1024 x 768 (TV plasma)"
FULL_HD = "Risoluzione1920x 1080 (Full-HD)"
SINGLE = "Numerazione singola"


class HeldSettings(o.SessionTestCase):
    TMP_PREFIX = "quevora-held-settings-"

    def message(self, app):
        """The program's message window while it is shown: (window, its "Chiudi", its lines)."""
        for w in o.top_windows(app):
            if w is None or not o.showing(w):
                continue
            labels = [a.name for a in o.find(w, "label")]
            if any(line.startswith(MSG_PREFIX) for line in labels):
                buttons = o.find(w, "push button", pred=lambda a: plain(a.name) == "Chiudi")
                if buttons:
                    return w, buttons[0], labels
        return None

    def shown(self, start):
        """The screen size option checked (its caption, None for none) and the numbering box."""
        options = [plain(a.name) for a in o.find(start, "radio button") if o.checked(a)]
        box = o.captioned(start, "check box", SINGLE)
        return (options[0] if len(options) == 1 else None, o.checked(box))

    def figure(self, text):
        print(text)
        path = os.environ.get("QUEVORA_E2E_FIGURES")
        if path:
            with open(path, "a") as f:
                f.write(text + "\n")

    def refuse(self, app, start, control, expected):
        """Clicks `control` on the held file; returns (seconds until the refusal was shown, seconds
        from the click on its "Chiudi" until the start window answered showing `expected`)."""
        clicked = time.monotonic()
        o.press(control)
        _, close, lines = o.wait_until("the refusal", lambda: self.message(app), 4 * BUSY_S)
        refused = time.monotonic() - clicked
        self.assertIn(HELD, lines)
        closing = time.monotonic()
        o.press(close)
        # Each read goes through the program's window thread: it answers once that thread is free.
        o.wait_until("the start window showing what is stored, the message closed",
                     lambda: self.message(app) is None and self.shown(start) == expected, 4 * BUSY_S)
        return refused, time.monotonic() - closing

    def test_refused_save_is_followed_by_no_second_wait(self):
        off = self.office
        self.assertTrue(os.access(off.path("Quevset2"), os.X_OK), "Quevset2 was not built")
        o.sqlite(off.db, "UPDATE Configurazione SET MisuraFormWH = 3, NumerazioneSingola = 0;")
        prog = off.start_settings2()
        holder = None
        try:
            app, start = o.settings2_windows(prog)
            stored = (FULL_HD, False)
            o.wait_until("the stored size and numbering shown", lambda: self.shown(start) == stored, 10)
            before = o.db_digest(off.db)

            holder = o.hold_database(off.db)
            for what, control in (("screen size", o.captioned(start, "radio button", SMALL)),
                                  ("numbering", o.captioned(start, "check box", SINGLE))):
                refused, answered = self.refuse(app, start, control, stored)
                self.figure("e2e_held_settings: %s refused after %.2f s; the start window answered %.2f s "
                            "after \"Chiudi\" (busy timeout %.0f s)" % (what, refused, answered, BUSY_S))
                self.assertGreater(refused, BUSY_S * 0.8, "the save did not wait for the holder")
                self.assertLess(answered, BUSY_S / 2,
                                "the start window did not answer within half a busy timeout after the refusal")
            o.release_database(holder)
            holder = None
            self.assertEqual(before, o.db_digest(off.db), "a refused save stored something")

            # Free again: a click stores at once and says so.
            o.press(o.captioned(start, "radio button", SMALL))
            _, close, lines = o.wait_until("the confirmation", lambda: self.message(app), 2 * BUSY_S)
            self.assertIn("Schermata video impostata a : Risoluzione 1024 x 768", lines)
            o.press(close)
            self.assertEqual("1", o.sqlite(off.db, "SELECT MisuraFormWH FROM Configurazione;").strip())
            o.wait_until("the new size shown", lambda: self.message(app) is None and self.shown(start) == (SMALL, False), 10)
            self.assertTrue(prog.alive(), "Quevset2 ended:\n" + prog.output())
        finally:
            if holder is not None:
                o.release_database(holder)
            prog.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
