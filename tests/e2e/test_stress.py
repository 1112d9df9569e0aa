"""The call files under load, with the real display server polling them.

Single numbering: eight counters (the callstress tool, one process per counter, each doing the
console's own locked update of "Nr4All.txt") press next thousands of times at once while the real
Quevshow polls the file with the same lock every 50 ms. Every number from 1 to the total must be
called exactly once, by the counter whose log says so; the display must keep answering (its desk is
read through the accessibility bus all along, which only an application whose window thread runs
can answer), keep chiming, and show each number at the counter that called it.

Standard numbering: one counter's file is rewritten as fast as possible while the display polls:
the same number in every spelling (replaced whole, or emptied and written in pieces like a writer
that truncates) must give no call at all; rising numbers must give calls, never more than one per
poll, and the display must end on the last number written. No program may end.

The figures measured are printed (see README, "Running a real office").
"""
import os
import re
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402

POLL_MS = 50
WORKERS = 8
PRESSES = int(os.environ.get("QUEVORA_STRESS_PRESSES", "1000"))   # per counter
WRITE_SECONDS = 4.0


def callstress():
    exe = os.environ.get("QUEVORA_CALLSTRESS") or os.path.join(o.BUILD_DIR, "bin", "callstress")
    if not os.access(exe, os.X_OK):
        raise o.Failure("callstress was not built: " + exe)
    return exe


class Watcher(threading.Thread):
    """Reads the desk's number labels again and again while the load runs: how long the display
    server takes to answer, and which number it showed at which counter."""

    def __init__(self, desk, counters):
        super().__init__(daemon=True)
        self.desk = desk
        self.counters = counters
        self.stop_flag = threading.Event()
        self.seen = set()        # (counter, number text)
        self.max_answer = 0.0    # seconds, the slowest single read
        self.reads = 0
        self.error = None

    def run(self):
        try:
            while not self.stop_flag.is_set():
                for k in self.counters:
                    t0 = time.monotonic()
                    number = self.desk.number(k)   # one call answered by the display's window thread
                    self.max_answer = max(self.max_answer, time.monotonic() - t0)
                    self.reads += 1
                    self.seen.add((k, number))
                time.sleep(0.02)
        except Exception as e:  # the display stopped answering or went away
            self.error = e


class Stress(o.SessionTestCase):
    TMP_PREFIX = "quevora-stress-"

    def start_display(self, single):
        off = self.office
        off.reset(single=single, poll_ms=POLL_MS, popup=True)
        show = off.start_show()
        desk = o.DeskView(show)
        desk.load_display()
        desk.display_xwindow()
        time.sleep(0.5)   # a few polls: the first one only fills the labels
        return show, desk

    def test_single_numbering_eight_counters(self):
        off = self.office
        o.write_bytes(off.path("Nr4All.txt"), b"0,1,1\r\n")
        show, desk = self.start_display(single=True)
        self.assertEqual([], off.chimes())
        logs = os.path.join(self.tmp, "single-logs")
        os.makedirs(logs)
        desk.counter_panels()   # found once, before the clock runs
        watcher = Watcher(desk, range(1, WORKERS + 1))
        watcher.start()
        started = time.time()
        r = subprocess.run([callstress(), "single", off.folder, str(WORKERS), str(PRESSES), logs],
                           capture_output=True, text=True, timeout=150)
        ended = time.time()
        time.sleep(0.5)   # a few more polls after the last press
        watcher.stop_flag.set()
        watcher.join(10)
        print("\nsingle numbering:", r.stdout.strip(), file=sys.stderr)
        self.assertEqual(0, r.returncode, "presses failed: " + r.stdout + r.stderr)
        self.assertIsNone(watcher.error, "the display stopped answering: %r" % watcher.error)

        # Every number from 1 to the total, exactly once, at the counter that logged it.
        total = WORKERS * PRESSES
        caller = {}
        for k in range(1, WORKERS + 1):
            with open(os.path.join(logs, "counter%d.log" % k)) as f:
                numbers = [int(line) for line in f.read().split()]
            self.assertEqual(PRESSES, len(numbers), "counter %d logged %d calls" % (k, len(numbers)))
            self.assertEqual(sorted(numbers), numbers, "counter %d got a number lower than its previous one" % k)
            for n in numbers:
                self.assertNotIn(n, caller, "number %d called by counter %d and by counter %d"
                                 % (n, caller.get(n, 0), k))
                caller[n] = k
        self.assertEqual(set(range(1, total + 1)), set(caller), "numbers missing or out of range")
        last = max(caller)
        self.assertEqual(b"%d,3,%d\r\n" % (last, caller[last]), off.call_file("Nr4All.txt"))

        # The display: each number it showed at a counter was called there; it ends on the last call.
        wrong = [(k, n) for k, n in watcher.seen if n != "0" and (not n.isdigit() or caller.get(int(n)) != k)]
        self.assertEqual([], wrong, "numbers shown at a counter that did not call them")
        # ... and every counter, the first and the last included, had its calls shown: over the
        # load's hundred-odd polls each of the eight counters is the last caller many times.
        shown = {k for k, n in watcher.seen if n.isdigit() and n != "0"}
        self.assertEqual(set(range(1, WORKERS + 1)), shown, "counters whose calls the display never showed")
        o.wait_until("the desk to show the last call", lambda: desk.number(caller[last]) == str(last), 5)
        chimes = [ms / 1000.0 for ms, _ in off.chimes() if started * 1000 <= ms <= ended * 1000 + 500]
        seconds = ended - started
        self.assertGreater(len(chimes), 0, "the display never called during the load")
        # Kept polling: no stretch of the load without a call, and never more calls than polls.
        marks = [started] + chimes + [ended]
        longest_gap = max(b - a for a, b in zip(marks, marks[1:]))
        print("single numbering: %d numbers in %.2f s, %d display calls, longest gap %.3f s, "
              "desk answered %d reads, slowest %.3f s" % (total, seconds, len(chimes), longest_gap,
                                                          watcher.reads, watcher.max_answer), file=sys.stderr)
        self.assertLess(longest_gap, 3.0, "the display made no call for %.2f s under load" % longest_gap)
        # A poll that finds the file held waits for it a moment, then skips the tick: the window
        # thread is never held for long.
        self.assertLess(watcher.max_answer, 1.5, "the display took %.2f s to answer" % watcher.max_answer)
        self.assertLessEqual(len(chimes), seconds * 1000 / POLL_MS + 2, "more calls than polls")
        self.assertTrue(show.alive(), show.output())

    def write_counter(self, counter, mode):
        r = subprocess.run([callstress(), "counter", self.office.folder, str(counter), str(WRITE_SECONDS), mode],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual(0, r.returncode, r.stderr)
        m = re.match(r"writes=(\d+) last=(\d+)", r.stdout)
        self.assertIsNotNone(m, r.stdout)
        return int(m.group(1)), int(m.group(2))

    def test_standard_numbering_one_writer(self):
        off = self.office
        o.write_bytes(off.path("NrTTx3.txt"), b"5,3\r\n")
        o.write_bytes(off.path("NrTTx4.txt"), b"0,1\r\n")
        show, desk = self.start_display(single=False)
        o.wait_until("the desk to show 5 at counter 3", lambda: desk.number(3) == "5", 5)
        self.assertEqual([], off.chimes())

        # The same number, rewritten whole as fast as possible: never a call.
        writes_same, _ = self.write_counter(3, "same")
        # The same number, emptied and written in pieces: never a call either.
        writes_torn, _ = self.write_counter(3, "torn")
        time.sleep(3 * POLL_MS / 1000.0)
        print("\nstandard numbering: %d whole rewrites, %d torn rewrites of one number in %.0f s each: %d calls"
              % (writes_same, writes_torn, WRITE_SECONDS, len(off.chimes())), file=sys.stderr)
        self.assertEqual([], off.chimes(), "a call without a new number")
        self.assertTrue(desk.number(3) in ("5", "005"), desk.number(3))

        # Rising numbers: calls, at most one per poll, and the display ends on the last number.
        started = time.time()
        writes, last = self.write_counter(4, "rising")
        ended = time.time()
        o.wait_until("the desk to show %d at counter 4" % last, lambda: desk.number(4) == str(last), 5)
        time.sleep(3 * POLL_MS / 1000.0)
        chimes = off.chimes()
        polls = (time.time() - started) * 1000 / POLL_MS
        print("standard numbering: %d rising writes in %.1f s: %d calls for at most %.0f polls"
              % (writes, ended - started, len(chimes), polls), file=sys.stderr)
        self.assertGreater(len(chimes), 0)
        self.assertLessEqual(len(chimes), polls + 2, "more calls than polls")
        self.assertTrue(show.alive(), show.output())


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
