"""An operator's photo that is a FIFO, end to end, with the real programs.

Every operator of the shipped database gets as photo a named pipe that nobody writes to: a program
that opened it the plain way would wait in the kernel for good. The real Quevshow starts, its desk
loads the display ("Carica Modulo FrontEnd"), and a call made at the real console of counter 1
reaches the display and the desk; the photo boxes stay empty, the stored paths are kept and the
pipe is left as it is.
"""
import os
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
import test_road as road  # noqa: E402


class FifoPhoto(o.SessionTestCase):
    TMP_PREFIX = "quevora-pictures-"

    def test_fifo_photo_does_not_stop_the_display(self):
        off = self.office
        off.configure(single=False, poll_ms=road.POLL_MS, popup=False)
        fifo = off.path("foto_operatore.jpg")
        os.mkfifo(fifo, 0o600)
        o.sqlite(off.db, "UPDATE Utenti SET PercorsoFoto = '%s';" % fifo)
        off.console_dir(1)
        show = off.start_show()
        console = o.ConsoleView(off.start_desk(1))
        desk = o.DeskView(show)

        desk.load_display()
        desk.display_xwindow()
        display = road.DisplayView(desk)
        o.wait_until("the first poll", lambda: display.counters()[1][3] in road.STATE_TEXTS, road.CALL_WAIT)

        console.next()
        o.wait_until("the display to show 1 at counter 1",
                     lambda: display.counters()[1][0] == "1" and display.counters()[1][3] == "In corso...",
                     road.CALL_WAIT)
        o.wait_until("the desk to show 1 at counter 1", lambda: desk.number(1) == "1", road.CALL_WAIT)

        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode), "the pipe was replaced")
        self.assertEqual({fifo}, set(o.sqlite(off.db, "SELECT DISTINCT PercorsoFoto FROM Utenti;").split()),
                         "the stored photo paths changed")
        for p in off.programs:
            self.assertTrue(p.alive(), "%s ended: %s" % (p.name, p.output()))
        self.assertIn("foto_operatore.jpg is skipped: it is not a regular file", show.output())


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
