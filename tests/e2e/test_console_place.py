"""The console's place under a window manager, start after start, and when the frame comes late.

Quevdesk puts its window's frame near the bottom right corner of the primary screen whenever the
window is activated: its left at the screen's width less 4200 twips, its top at the screen's height
less 2600 twips (15 twips a pixel, rounded to the nearest pixel). A window manager tells the frame's
extents (_NET_FRAME_EXTENTS) only once it has taken the window in, a moment after the program has
placed it; when they come does not depend on the program.

- Under openbox the console is started 20 times on a quiet display and 20 times beside 8 busy
  loops (which shift that moment); each time its frame must come to that place and stay there while
  the console stands for a while. A frame put where the client area belongs (its corner as many
  pixels up and left as the frame is wide) is a misplaced start. Every start is counted; the case
  fails naming the starts that were misplaced.
- On an X server without a window manager the console's client area stands at the place (there
  is no frame). Extents told afterwards, as a window manager that takes the window in late tells
  them, move the client area so that the frame they describe stands at the place. Moved elsewhere
  after that (as its user drags it), the console stays there, even when the extents change again,
  until it is activated again: then its frame goes to the place, with the extents told last.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import client_rect, frame_extents, outer_rect  # noqa: E402

TWIPS = 15
SCREEN = (1920, 1080)          # the reception PC's screen of scripts/run
STARTS = 20                    # starts in each case
BUSY_LOOPS = 8                 # a busy process per core of an 8-core machine
STAND_S = 1.0                  # how long each start's console is watched standing at its place
FRAMED_S = 20                  # the console shown and framed, on a loaded machine too
CLIENT = (262, 110)            # the console's client area, pixels


def expected_corner(width, height):
    """The frame's top-left corner for a primary screen of width x height pixels: its width less 4200
    twips and its height less 2600 twips, in pixels rounded to the nearest (no tie can occur)."""
    return (round((width * TWIPS - 4200) / TWIPS), round((height * TWIPS - 2600) / TWIPS))


def _dying_with(parent):
    """For preexec_fn: the child is killed when `parent` ends, however it ends (a failed assertion,
    ctest's time limit, SIGKILL), so no loop is left spinning (PR_SET_PDEATHSIG)."""
    def arrange():
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)
        if os.getppid() != parent:   # it ended before the arrangement was made
            os._exit(1)
    return arrange


class BusyLoops:
    """`count` shell loops that keep a core each busy, ended on leaving the block, and with this
    process in any case."""

    def __init__(self, count):
        self.count = count
        self.procs = []

    def __enter__(self):
        for _ in range(self.count):
            self.procs.append(subprocess.Popen(["sh", "-c", "while :; do :; done"],
                                               preexec_fn=_dying_with(os.getpid()), stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL, start_new_session=True))
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.kill()
        for p in self.procs:
            p.wait(10)
        self.procs = []
        return False


class Session(o.XSession):
    """Xvfb with a screen of SCREEN's size (the office's own is two screens wide), the session and
    accessibility buses, and openbox when WITH_WM."""
    WITH_WM = True

    def start(self):
        o.require_tools("Xvfb", "xdotool", "xprop", "xwininfo", "dbus-daemon", "sqlite3")
        if self.WITH_WM:
            o.require_tools("openbox")
        xvfb, self.display = o.start_xvfb(self.workdir, *SCREEN)
        self.procs.append(xvfb)
        self.env = o.AccessibilityBus(self.workdir, self.procs).start({"DISPLAY": self.display})
        if self.WITH_WM:
            self.start_window_manager()
        return self


class BareSession(Session):
    WITH_WM = False


class ConsoleSession(o.SessionTestCase):
    """The session of SessionTestCase with SESSION's screen, and an office with counter 1's console
    folder."""
    SESSION = Session
    ONE_OFFICE = False

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix=cls.TMP_PREFIX)
        cls.session = cls.SESSION(cls.tmp)
        try:
            cls.session.start()
            cls.office = o.Office(cls.session, os.path.join(cls.tmp, "office"))
        except BaseException:
            cls.session.stop()
            shutil.rmtree(cls.tmp, ignore_errors=True)
            raise
        cls.office.console_dir(1)
        cls.corner = expected_corner(*SCREEN)

    def end(self, prog):
        prog.stop()
        self.office.programs.remove(prog)
        if prog.alive():
            self.fail("the console did not end: %s" % prog.output())

    def console_window(self, prog):
        return o.wait_until("the console's X window", lambda: o.windows(o.ConsoleView.TITLE, pid=prog.pid),
                            FRAMED_S)[0]


class ConsolePlace(ConsoleSession):
    TMP_PREFIX = "quevora-console-place-"

    def one_start(self, n):
        """Starts the console, waits until it is framed, and watches it stand. Returns None when its
        frame reached the place and stayed there, or else what was seen."""
        prog = self.office.start_desk(1)
        try:
            wid = self.console_window(prog)
            o.wait_until("the console framed with its client area",
                         lambda: frame_extents(wid)[2] > 0 and client_rect(wid)[2:] == CLIENT, FRAMED_S)
            try:
                o.wait_until("the console at its place", lambda: outer_rect(wid)[:2] == self.corner, 5)
            except o.Failure:
                pass   # told below, with what stayed
            seen = set()
            end = time.monotonic() + STAND_S
            while time.monotonic() < end:
                seen.add(outer_rect(wid)[:2])
                time.sleep(0.1)
            seen.add(outer_rect(wid)[:2])
            if seen != {self.corner}:
                return "start %d: frame at %s, extents %s" % (n, sorted(seen), frame_extents(wid))
            return None
        finally:
            self.end(prog)

    def starts(self):
        t0 = time.monotonic()
        misplaced = [m for m in (self.one_start(n) for n in range(1, STARTS + 1)) if m]
        print("\n%d of %d starts misplaced (%.1f s)" % (len(misplaced), STARTS, time.monotonic() - t0),
              file=sys.stderr)
        self.assertEqual([], misplaced, "%d of %d starts misplaced the console (its place is %s)"
                         % (len(misplaced), STARTS, self.corner))

    def test_quiet_display(self):
        self.starts()

    def test_beside_busy_loops(self):
        with BusyLoops(BUSY_LOOPS):
            self.starts()


def set_extents(target, left, right, top, bottom):
    """_NET_FRAME_EXTENTS on a window, as a window manager sets it."""
    subprocess.run(["xprop", "-id", str(target), "-f", "_NET_FRAME_EXTENTS", "32c", "-set", "_NET_FRAME_EXTENTS",
                    "%d, %d, %d, %d" % (left, right, top, bottom)], check=True, timeout=10)


class LateFrame(ConsoleSession):
    TMP_PREFIX = "quevora-console-late-frame-"
    SESSION = BareSession

    def stands(self, wid, what, place):
        """The client area comes to `place` and stays there for STAND_S."""
        o.wait_until("the console's client area at %s (%s)" % (place, what), lambda: client_rect(wid)[:2] == place, 5)
        end = time.monotonic() + STAND_S
        while time.monotonic() < end:
            self.assertEqual(place, client_rect(wid)[:2], what)
            time.sleep(0.1)

    def test_extents_told_after_the_console_is_placed(self):
        # No window manager; the root window says that frame extents are told (as a window manager
        # that supports them does), and none are told yet.
        subprocess.run(["xprop", "-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED",
                        "_NET_FRAME_EXTENTS"], check=True, timeout=10)
        prog = self.office.start_desk(1)
        try:
            wid = self.console_window(prog)
            self.stands(wid, "no frame told", self.corner)
            x, y = self.corner
            set_extents(wid, 4, 4, 24, 4)
            self.stands(wid, "the frame told late", (x + 4, y + 24))
            o.xdotool("windowmove", wid, 100, 120)   # moved as its user drags it
            self.stands(wid, "moved by its user", (100, 120))
            set_extents(wid, 2, 2, 10, 2)
            self.stands(wid, "moved by its user, the frame changed", (100, 120))
            o.xdotool("windowfocus", wid)            # activated again
            self.stands(wid, "activated again", (x + 2, y + 10))
        finally:
            self.end(prog)


class ExpectedCorner(unittest.TestCase):
    """The place the end-to-end check expects, against figures worked out by hand."""

    def test_corners(self):
        for screen, corner in [((1920, 1080), (1640, 907)), ((3840, 1200), (3560, 1027)),
                               ((1024, 768), (744, 595)), ((800, 600), (520, 427))]:
            self.assertEqual(corner, expected_corner(*screen), screen)


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
