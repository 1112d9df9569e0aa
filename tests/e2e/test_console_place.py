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
  until it is activated again: then its frame goes to the place, with the extents told last. Moved
  by another program before any extents are told, it stays there when they are told.
- Under openbox, moved by its user (a pointer drag on the title bar as soon as the frame stands
  still, 0.5 s and 1.5 s later, or once at its place; a keyboard move through the window manager's
  menu; a drag back onto the very point it stood at before it was last placed, followed by other
  extents), the console stays where it was moved: the window manager's grab of the keyboard during
  the move is not an activation. Another window clicked, then the console: its frame goes to the
  place again.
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

    def follow(self, steps):
        """No window manager; the root window says that frame extents are told (as a window manager
        that supports them does), and none are told yet. The console is started, then each step's
        action is taken and its client area must come to the step's place and stay there. A place
        is given from the console's place (x, y)."""
        subprocess.run(["xprop", "-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED",
                        "_NET_FRAME_EXTENTS"], check=True, timeout=10)
        prog = self.office.start_desk(1)
        try:
            wid = self.console_window(prog)
            self.stands(wid, "no frame told", self.corner)
            for action, what, place in steps:
                action(wid)
                self.stands(wid, what, place(*self.corner))
        finally:
            self.end(prog)

    def test_extents_told_after_the_console_is_placed(self):
        self.follow([
            (lambda w: set_extents(w, 4, 4, 24, 4), "the frame told late", lambda x, y: (x + 4, y + 24)),
            (lambda w: o.xdotool("windowmove", w, 100, 120), "moved by its user", lambda x, y: (100, 120)),
            (lambda w: set_extents(w, 2, 2, 10, 2), "moved by its user, the frame changed", lambda x, y: (100, 120)),
            (lambda w: o.xdotool("windowfocus", w), "activated again", lambda x, y: (x + 2, y + 10)),
        ])

    def test_moved_before_any_frame_is_told(self):
        # Another program moves the console before any frame is told; the frame told afterwards does
        # not bring it back: only its next activation does.
        self.follow([
            (lambda w: o.xdotool("windowmove", w, 300, 200), "moved by another program", lambda x, y: (300, 200)),
            (lambda w: set_extents(w, 4, 4, 24, 4), "moved, then a frame told", lambda x, y: (300, 200)),
            (lambda w: o.xdotool("windowfocus", w), "activated again", lambda x, y: (x + 4, y + 24)),
        ])


class MovedByItsUser(ConsoleSession):
    """Under openbox: the console moved by its user stays where it was moved until it is activated
    again (another window clicked, then the console), whichever way it was moved and however soon
    after it was shown; then its frame goes to its place again. Each row starts the console afresh;
    the case fails naming every row that did not hold."""
    TMP_PREFIX = "quevora-console-moved-"
    WATCH_S = 1.5      # how long a moved console is watched standing, sampled every SAMPLE_S
    SAMPLE_S = 0.05
    BY = (-400, -300)  # each move, well inside the screen

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Another window to click, as a user does before coming back to the console.
        cls.other = subprocess.Popen(["xmessage", "-geometry", "+100+100", "Altra finestra"], env=cls.session.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        cls.session.procs.append(cls.other)
        cls.other_wid = o.wait_until("the other window", lambda: o.windows("xmessage"), 20)[0]

    def framed_at_corner(self, prog):
        wid = self.console_window(prog)
        o.wait_until("the console framed at its place",
                     lambda: frame_extents(wid)[2] > 0 and client_rect(wid)[2:] == CLIENT
                     and outer_rect(wid)[:2] == self.corner, FRAMED_S)
        return wid

    def stays(self, wid, what):
        """The frame stands where it came to after the move for WATCH_S, away from the place. None,
        or what was seen."""
        time.sleep(0.2)   # the move's last step reported
        first = outer_rect(wid)[:2]
        seen = [first]
        end = time.monotonic() + self.WATCH_S
        while time.monotonic() < end:
            time.sleep(self.SAMPLE_S)
            seen.append(outer_rect(wid)[:2])
        if first == self.corner or any(p != first for p in seen):
            return "%s: frame at %s after the move (its place %s)" % (what, sorted(set(seen), key=seen.index),
                                                                       self.corner)
        return None

    def activate(self, wid):
        """Another window clicked, then the console's title bar: the console's frame comes back to its
        place. None, or what was seen."""
        ox, oy, ow, oh = outer_rect(self.other_wid)
        o.click_at(ox + ow // 2, oy + oh // 2)
        o.wait_until("the other window active", lambda: o.xdotool("getactivewindow").strip() == str(self.other_wid), 5)
        x, y, w, _ = outer_rect(wid)
        o.click_at(x + w // 2, y + 8)
        try:
            o.wait_until("the console at its place again", lambda: outer_rect(wid)[:2] == self.corner, 5)
        except o.Failure:
            return "activated again: frame at %s, not at its place %s" % (outer_rect(wid)[:2], self.corner)
        return None

    def pointer_drag(self, wid):
        """The left button pressed on the title bar where it stands at that moment, the pointer moved
        by BY in small steps, released. Returns a problem when the frame did not follow the pointer
        (the press missed the title bar): the row then says so rather than blaming the console."""
        x, y, w, _ = outer_rect(wid)
        o.xdotool("mousemove", x + w // 2, y + 8, "mousedown", "1")
        steps = 20   # over about 1.5 s, as a hand drags
        for step in range(1, steps + 1):
            o.xdotool("mousemove", x + w // 2 + self.BY[0] * step // steps, y + 8 + self.BY[1] * step // steps)
            time.sleep(0.07)
        during = outer_rect(wid)[:2]
        o.xdotool("mouseup", "1")
        if during != (x + self.BY[0], y + self.BY[1]):
            return "the drag from %s did not take the frame along: at %s before the release" % ((x, y), during)
        return None

    def keyboard_move(self, wid):
        # The window manager's window menu, its entry "Move", the arrows, Return.
        o.xdotool("key", "--delay", "150", "alt+space")
        time.sleep(0.5)
        o.xdotool("key", "m")
        time.sleep(0.3)
        o.xdotool("key", "--delay", "30", *(["Left"] * 20 + ["Up"] * 15))
        o.xdotool("key", "Return")
        return None

    def one_row(self, what, delay, move):
        prog = self.office.start_desk(1)
        try:
            wid = self.console_window(prog)
            if delay is not None:
                # The move comes this long after the window manager has framed the window and the
                # frame stands still (its title bar is there to be taken), wherever it stands then.
                o.wait_until("the console framed", lambda: frame_extents(wid)[2] > 0, FRAMED_S)
                def still():
                    now = outer_rect(wid)[:2]
                    time.sleep(0.05)
                    return outer_rect(wid)[:2] == now
                o.wait_until("the console's frame standing still", still, FRAMED_S)
                time.sleep(delay)
            else:
                wid = self.framed_at_corner(prog)
            problem = move(wid) or self.stays(wid, what)
            return problem or self.activate(wid)
        finally:
            self.end(prog)

    def back_onto_where_it_stood(self, wid):
        """Dragged away, activated (the frame back at its place), then dragged back onto the very
        point it stood at before that placement: it stays there, even when the window manager then
        tells another frame. The frame told back as it is before the next row."""
        problem = self.pointer_drag(wid) or self.stays(wid, "dragged away")
        if problem:
            return problem
        before = client_rect(wid)[:2]
        problem = self.activate(wid) or self.pointer_drag(wid)
        if problem:
            return problem
        o.wait_until("the console back where it stood", lambda: client_rect(wid)[:2] == before, 5)
        extents = frame_extents(wid)
        set_extents(wid, 4, 4, 30, 4)
        try:
            time.sleep(1.0)
            if client_rect(wid)[:2] != before:
                return "dragged back onto %s, then another frame told: client area at %s" % (
                    before, client_rect(wid)[:2])
        finally:
            set_extents(wid, *extents)
        return None

    def test_moves(self):
        rows = [
            ("pointer drag as soon as it is shown", 0.0, self.pointer_drag),
            ("pointer drag 0.5 s after it is shown", 0.5, self.pointer_drag),
            ("pointer drag 1.5 s after it is shown", 1.5, self.pointer_drag),
            ("pointer drag once at its place", None, self.pointer_drag),
            ("keyboard move through the window menu", None, self.keyboard_move),
            ("dragged back onto where it stood before its placement", None, self.back_onto_where_it_stood),
        ]
        problems = []
        for what, delay, move in rows:
            problem = self.one_row(what, delay, move)
            print("%-55s %s" % (what, problem or "stayed; placed again when activated"), file=sys.stderr)
            if problem:
                problems.append(problem)
        self.assertEqual([], problems)


class ExpectedCorner(unittest.TestCase):
    """The place the end-to-end check expects, against figures worked out by hand."""

    def test_corners(self):
        for screen, corner in [((1920, 1080), (1640, 907)), ((3840, 1200), (3560, 1027)),
                               ((1024, 768), (744, 595)), ((800, 600), (520, 427))]:
            self.assertEqual(corner, expected_corner(*screen), screen)


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
