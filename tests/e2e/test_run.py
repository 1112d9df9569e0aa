"""scripts/run, as a person uses it on a machine without a display.

It starts an X server of its own with two screens side by side, the reception PC's (left, primary)
and the waiting room's (right), and a window manager on it. The reception desk, the statistics
window and the console keep their client sizes and places on the left screen, none over another;
the display window, loaded with the real pointer from the desk, opens on the right screen at the
place stored in the demo database, and a click on the console's " Avanti     " (where the console
is shown, nothing raised first) calls a number that the display shows. Closing the desk (its close
box, then "Si"), Ctrl+C, or the end of every program stops every program it started, then its window
manager, then its X server (Ctrl+C does not reach those two; no program reports its X connection
broken), and the run ends. Killed outright (SIGKILL to its process group, as a supervisor or a CI
timeout sends it, or to the script alone), it leaves nothing: no program, window manager or X server
running, no bus daemon (the run, started without a session bus, gives its programs one of its own,
and the accessibility bus on it ends with it: no dbus-daemon, dbus-launch, at-spi-bus-launcher or
at-spi2-registryd is left), no X socket or lock file, no runtime folder. Killed so during its build
steps (the configure, the build), it leaves no cmake, ninja or compiler running. A display place set otherwise than the shipped one is
kept; a run on an X display of the user's starts no X server or window manager and stores no place.
The programs find a runtime folder (no XDG_RUNTIME_DIR warning on the terminal).

What scripts/run started is found among its descendants, and by a mark in the environment it is
given, which every process it starts inherits (a daemon that leaves its parent, as a bus that a program
starts by autolaunch, is not among the descendants). Unless a case gives the run no session bus, the
programs are read through the accessibility bus of this test, which they inherit."""
import os
import re
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import client_rect, frame_extents, outer_rect  # noqa: E402
from launch import marked, process_table  # noqa: E402

SOURCE_DIR = o.SOURCE_DIR
BUILD_DIR = o.BUILD_DIR
READY = "To stop, close the reception desk"
TWIPS = 15
SCREEN_W, SCREEN_H = 1920, 1080        # each of the two screens
RECEPTION = (0, 0, SCREEN_W, SCREEN_H)
WAITING_ROOM = (SCREEN_W, 0, SCREEN_W, SCREEN_H)
DISPLAY_PLACE = (SCREEN_W * TWIPS, 0)  # twips: the waiting-room screen's top-left corner
START_S = 240                          # scripts/run checks the packages and the build first
CALL_S = 20                            # the demo display polls every 5 s

# Window -> title (a pattern), client size, outer top-left corner: the desk and the statistics
# window where scripts/run puts them, the console where it places itself (the primary screen's
# width less 4200 twips, its height less 2600, rounded to pixels).
WINDOWS = {
    "desk": ("Front End uso Segreteria", (729, 658), (191, 220)),
    "statistics": ("Modulo Statistico.*", (768, 540), (960, 220)),
    "console": (o.ConsoleView.TITLE, (262, 110),
                (round((SCREEN_W * TWIPS - 4200) / TWIPS), round((SCREEN_H * TWIPS - 2600) / TWIPS))),
}
PROGRAM_OF = {"desk": "Quevshow", "statistics": "Quevstat", "console": "Quevdesk"}
# The bus daemons a run's programs may start or have started (the names as the system keeps them:
# 15 characters at most).
BUS_DAEMONS = [n[:15] for n in ("dbus-daemon", "dbus-launch", "at-spi-bus-launcher", "at-spi2-registryd")]


def descendants(pid):
    """pid -> command name of every process below `pid`."""
    table = process_table()
    found = {}
    parents = {pid}
    while parents:
        below = {p: name for p, (ppid, name, _) in table.items() if ppid in parents and p not in found}
        found.update(below)
        parents = set(below)
    return found


def marked_processes(mark):
    """pid -> command name of every living process whose environment holds `mark`."""
    return {pid: name for pid, (_, name, state) in process_table().items() if state != "Z" and marked(pid, mark)}


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[1][0] != "Z"
    except OSError:
        return False


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(rect, area):
    return (rect[0] >= area[0] and rect[1] >= area[1] and rect[0] + rect[2] <= area[0] + area[2]
            and rect[1] + rect[3] <= area[1] + area[3])


class RunScript(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        o.require_tools("xdotool", "xwininfo", "xprop", "sqlite3", "Xvfb")
        cls.tmp_class = tempfile.mkdtemp(prefix="quevora-run-bus-")
        cls.bus_procs = []
        try:
            cls.bus_env = o.AccessibilityBus(cls.tmp_class, cls.bus_procs).start({})
        except BaseException:
            cls.tearDownClass()   # unittest runs no tearDownClass after a failed setUpClass
            raise

    @classmethod
    def tearDownClass(cls):
        for p in reversed(cls.bus_procs):
            o._end_process_group(p)
        shutil.rmtree(cls.tmp_class, ignore_errors=True)

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quevora-run-")
        # Under a folder whose name holds letters beyond ASCII, as an office names it.
        self.folder = os.path.join(self.tmp, "Sede Ñandù", "run")
        self.db = os.path.join(self.folder, "Quevora", "QV2.mdb")
        self.run_ = None
        self.started = {}
        self.output = []
        self.own_x = None
        self.mark = None

    def tearDown(self):
        self.kill_run()
        if self.own_x is not None:
            o._end_process_group(self.own_x)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def kill_run(self):
        """Ends a run a failed case left, and what it started."""
        if self.run_ is None:
            return
        if self.run_.poll() is None:
            os.killpg(self.run_.pid, signal.SIGKILL)
        for pid in self.started:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)
        self.run_.wait()
        if self.run_.stdout is not None:
            self.run_.stdout.close()
        for pid in marked_processes(self.mark):
            os.kill(pid, signal.SIGKILL)
        self.run_ = None
        self.started = {}
        self.output = []

    # ---- the run -------------------------------------------------------------------------------
    def prepare(self):
        """The program folder laid out before the run, as an earlier run leaves it."""
        r = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "prepare-folder"), BUILD_DIR, self.folder],
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(0, r.returncode, r.stderr)

    def run_env(self, display=None, bus=True, build=BUILD_DIR):
        """The environment of scripts/run, with a mark of this run; without `bus`, no session bus."""
        drop = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")
        if not bus:
            drop += ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")
        env = {k: v for k, v in self.bus_env.items() if k not in drop}
        name = "QUEVORA_RUN_CASE_" + secrets.token_hex(8)
        self.mark = (name + "=1").encode()
        env.update({
            name: "1",
            "QUEVORA_RUN_DIR": self.folder,
            "QUEVORA_BUILD_DIR": build,
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        if display:
            env["DISPLAY"] = display
        return env

    def start(self, display=None, bus=True):
        """Starts scripts/run (on `display`, or on no display at all; on the session bus of this
        test, or without one) and waits for its programs."""
        env = self.run_env(display, bus)
        # Its own process group, as a terminal gives a command: Ctrl+C reaches the whole group.
        self.run_ = subprocess.Popen([os.path.join(SOURCE_DIR, "scripts", "run")], env=env, text=True,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + START_S
        while time.monotonic() < deadline:
            line = self.run_.stdout.readline()
            if not line:
                break
            self.output.append(line)
            if READY in line:
                break
        self.assertIn(READY, "".join(self.output), "scripts/run did not start the programs")
        self.display = display
        if display is None:
            self.display = re.search(r"started Xvfb on (:\d+)", "".join(self.output)).group(1)
        os.environ["DISPLAY"] = self.display   # xdotool, xwininfo and xprop of this test
        self.pids = {}
        for name in ("Quevshow", "Quevdesk", "Quevstat"):
            self.pids[name] = o.wait_until("%s started" % name, lambda: [
                p for p, n in descendants(self.run_.pid).items() if n == name], 20)[0]
        self.started = descendants(self.run_.pid)

    def place(self):
        """The windows of the desk, the statistics window and the console: name -> X window."""
        found = {}
        for name, (title, _, _) in WINDOWS.items():
            found[name] = o.wait_xwindow(title, self.pids[PROGRAM_OF[name]], 30)
        return found

    def settled(self, what, probe):
        try:
            return o.wait_until(what, probe, 15)
        except o.Failure as e:
            self.fail(str(e))

    def stored_place(self):
        """MisuraFormLeft, MisuraFormTop of the program folder's QV2.mdb: numbers, None for Null."""
        row = o.sqlite(self.db, "SELECT ifnull(MisuraFormLeft, 'Null'), ifnull(MisuraFormTop, 'Null') "
                                "FROM Configurazione;").strip()
        return tuple(None if v == "Null" else float(v) for v in row.split("|"))

    def ctrl_c(self):
        """Ctrl+C as a terminal sends it: SIGINT to the whole process group of the run. The X server
        and the window manager started here are outside that group: the run stops them itself,
        after the programs (otherwise they end with the programs still on them)."""
        self.started.update(descendants(self.run_.pid))
        group = os.getpgid(self.run_.pid)
        for pid, name in self.started.items():
            if name in ("Xvfb", "openbox") and alive(pid):
                self.assertNotEqual(group, os.getpgid(pid), "Ctrl+C reaches %s" % name)
        os.killpg(self.run_.pid, signal.SIGINT)
        return self.ended("Ctrl+C")

    def ended(self, how):
        """Waits for the run to end; nothing it started may be left, and the programs end before the
        window manager, the window manager before the X server. Returns what it said."""
        self.started.update(descendants(self.run_.pid))
        # When each of them is first seen gone (what it says is little: the pipe does not fill).
        gone = {}
        deadline = time.monotonic() + 30
        while len(gone) < len(self.started) and time.monotonic() < deadline:
            now = time.monotonic()
            for pid in self.started:
                if pid not in gone and not alive(pid):
                    gone[pid] = now
            time.sleep(0.001)
        try:
            rest, _ = self.run_.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("scripts/run did not end after %s; still running: %s"
                      % (how, sorted(descendants(self.run_.pid).values())))
        try:
            o.wait_until("what scripts/run started to end", lambda: not any(alive(p) for p in self.started), 10)
        except o.Failure:
            pass   # named below
        left = {pid: name for pid, name in self.started.items() if alive(pid)}
        said = "".join(self.output) + rest
        self.assertEqual({}, left, "still running after %s:\n%s" % (how, said))
        self.nothing_marked(how)
        # The X server goes last: no program sees it die under its windows.
        self.assertNotIn("X11 connection broke", said, "after %s" % how)
        ends = {}   # name -> the last moment one of that name was seen gone
        for pid, name in self.started.items():
            if pid in gone:
                ends[name] = max(ends.get(name, 0), gone[pid])
        order = ", ".join("%s %.3f s" % (n, t - min(ends.values())) for n, t in sorted(ends.items(), key=lambda e: e[1]))
        programs = [ends[name] for name in PROGRAM_OF.values() if name in ends] or [0]
        if "openbox" in ends:
            self.assertLessEqual(max(programs), ends["openbox"], "a program outlived the window manager: %s" % order)
        if "Xvfb" in ends:
            self.assertLessEqual(max(programs + [ends.get("openbox", 0)]), ends["Xvfb"],
                                 "the X server ended before what ran on it: %s" % order)
        return said

    def nothing_marked(self, how):
        """No process that carries the run's mark is left, wherever it went: no bus daemon above all."""
        try:
            o.wait_until("every process of the run to end", lambda: not marked_processes(self.mark), 15)
        except o.Failure:
            pass   # named below
        left = marked_processes(self.mark)
        self.assertEqual({}, {p: n for p, n in left.items() if n in BUS_DAEMONS}, "bus daemons left after %s" % how)
        self.assertEqual({}, left, "left after %s" % how)

    def runtime_folder(self):
        """The runtime folder the run made for its programs (XDG_RUNTIME_DIR of the desk's program)."""
        with open("/proc/%d/environ" % self.pids["Quevshow"], "rb") as f:
            env = dict(e.split(b"=", 1) for e in f.read().split(b"\0") if b"=" in e)
        return env[b"XDG_RUNTIME_DIR"].decode()

    def killed(self, whole_group):
        """SIGKILL, which the script cannot trap: to the run's whole process group, or to the script
        alone. What it started ends with it, and leaves no X socket, lock file or runtime folder."""
        self.started.update(descendants(self.run_.pid))
        number = self.display.lstrip(":")
        leftovers = ["/tmp/.X11-unix/X%s" % number, self.runtime_folder()]
        for path in leftovers:
            self.assertTrue(os.path.exists(path), "%s missing while the run runs" % path)
        if whole_group:
            os.killpg(self.run_.pid, signal.SIGKILL)
        else:
            os.kill(self.run_.pid, signal.SIGKILL)
        self.run_.wait(timeout=30)
        try:
            o.wait_until("what scripts/run started to end", lambda: not any(alive(p) for p in self.started), 15)
            o.wait_until("the X socket, lock file and runtime folder to go",
                         lambda: not any(os.path.lexists(p) for p in leftovers), 10)
        except o.Failure:
            pass   # named below
        self.assertEqual({}, {pid: name for pid, name in self.started.items() if alive(pid)},
                         "still running after the kill")
        self.nothing_marked("the kill")
        self.assertEqual([], [p for p in leftovers if os.path.lexists(p)], "left after the kill")

    def stacking(self):
        """The client windows from bottom to top, as the window manager stacks them."""
        out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True,
                             timeout=10).stdout
        return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]

    def close_box(self, wid):
        """A click on the close box of a window: the right end of the title bar the window manager draws."""
        x, y, w, _ = outer_rect(wid)
        _, right, top, _ = frame_extents(wid)
        self.assertGreater(top, 0, "no title bar around window %d" % wid)
        o.click_at(x + w - right - top // 2, y + top // 2)

    def close_desk(self, desk, wid):
        """The desk's close box, then "Si" in the exit question."""
        self.close_box(wid)
        question = o.wait_window(desk.app, "Chiusura applicazione")
        o.xdotool("mousemove", *o.centre(o.captioned(question, "push button", "Si")))
        # The run may stop the X server before xdotool hears back from it.
        subprocess.run(["xdotool", "click", "1"], capture_output=True, timeout=10)

    def assert_stopped_own_x(self, said):
        self.assertIn("stopped the X server %s" % self.display, said)
        for name in ("Xvfb", "openbox"):
            self.assertIn(name, self.started.values(), "%s was not started" % name)

    # ---- cases ---------------------------------------------------------------------------------
    def test_1_windows_on_the_reception_screen(self):
        self.start()
        self.assertEqual(DISPLAY_PLACE, self.stored_place(),
                         "the shipped place was not moved to the waiting-room screen")
        windows = self.place()
        for name, wid in windows.items():
            _, size, corner = WINDOWS[name]
            # A window manager frames each window a moment after it shows.
            self.settled("%s framed at %r with a client area of %r" % (name, corner, size),
                         lambda: frame_extents(wid)[2] > 0 and outer_rect(wid)[:2] == corner
                         and client_rect(wid)[2:] == size)
        outer = {name: outer_rect(wid) for name, wid in windows.items()}
        for name, rect in outer.items():
            self.assertTrue(inside(rect, RECEPTION), "%s off the reception screen: %s" % (name, rect))
        names = sorted(outer)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                self.assertFalse(overlap(outer[a], outer[b]), "%s over %s: %s" % (a, b, outer))
        # A click on a window's title bar brings it forward (the window manager's stacking order ends with it).
        for name in ("desk", "console", "statistics", "desk"):
            x, y, w, _ = outer_rect(windows[name])
            o.click_at(x + w // 3, y + frame_extents(windows[name])[2] // 2)
            self.settled("the %s in front" % name, lambda: self.stacking()[-1] == windows[name])
        said = self.ctrl_c()
        self.assert_stopped_own_x(said)
        self.assertNotIn("XDG_RUNTIME_DIR", said[said.index("started Xvfb"):])   # the programs, not the build

    def test_2_a_call_on_the_display_then_the_desk_closed(self):
        self.start()
        windows = self.place()
        desk = o.DeskView(types.SimpleNamespace(pid=self.pids["Quevshow"]), 30)
        console = o.ConsoleView(types.SimpleNamespace(pid=self.pids["Quevdesk"]), 30)
        # Real clicks where the buttons are shown, nothing raised first.
        o.click_at(*o.centre(o.find_one(desk.window, "push button", "Carica Modulo FrontEnd")))
        shown = desk.display_xwindow()
        self.settled("the display on the waiting-room screen",
                     lambda: outer_rect(shown) == WAITING_ROOM and frame_extents(shown)[2] > 0)
        for name, wid in windows.items():
            self.assertFalse(overlap(outer_rect(shown), outer_rect(wid)), "the display over the %s" % name)
        display = o.DisplayView(desk)
        before = self.settled("the display's first poll", lambda: display.counters()[1][0])
        o.click_at(*o.centre(console.next_button))
        called = str(int(before) + 1)
        try:
            o.wait_until("the display to show %s at counter 1" % called,
                         lambda: display.counters()[1][0] == called, CALL_S)
        except o.Failure as e:
            self.fail("%s; NrTTx1.txt holds %r" % (e, o.read_bytes(os.path.join(self.folder, "Quevora", "NrTTx1.txt"))))
        self.assertTrue(o.read_bytes(os.path.join(self.folder, "Quevora", "NrTTx1.txt")).startswith(called.encode() + b","))

        self.close_desk(desk, windows["desk"])
        self.assert_stopped_own_x(self.ended("closing the desk"))

    def test_3_ctrl_c_stops_the_programs_the_window_manager_and_the_x_server(self):
        self.start()
        self.assert_stopped_own_x(self.ctrl_c())
        self.assertNotEqual(0, self.run_.returncode)

    def test_3b_killed_outright_it_leaves_nothing(self):
        for whole_group in (True, False):
            with self.subTest(whole_group=whole_group):
                try:
                    # Without a session bus, as on a machine without a desktop: the run gives its
                    # programs one of its own.
                    self.start(bus=False)
                    self.place()   # the programs are up, on their bus
                    self.started.update(descendants(self.run_.pid))
                    names = sorted(self.started.values())
                    for name in ("Xvfb", "openbox", "Quevshow", "Quevdesk", "Quevstat"):
                        self.assertIn(name, names)
                    self.killed(whole_group)
                    self.assertIn("dbus-daemon", names, "the run gave its programs no session bus of its own")
                finally:
                    self.kill_run()

    def test_3c_killed_during_its_build_steps_it_leaves_nothing(self):
        """SIGKILL during the build steps, in a build folder of the run's own: while the configure
        runs in a fresh folder, then (the folder configured) while the build runs."""
        build = os.path.join(self.tmp, "build")
        configure = ["cmake", "-S", SOURCE_DIR, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        # (the step, the process that shows it runs, a part of that process's command line, the kill)
        cases = [("the configure", "cmake", "-S", False),
                 ("the build", "ninja", "", True),
                 ("the build", "ninja", "", False)]
        for step, shows, part, whole_group in cases:
            with self.subTest(step=step, whole_group=whole_group):
                if step == "the build" and not os.path.exists(os.path.join(build, "build.ninja")):
                    r = subprocess.run(configure, capture_output=True, text=True, timeout=300)
                    self.assertEqual(0, r.returncode, r.stdout + r.stderr)
                try:
                    with open(os.path.join(self.tmp, "build-steps.log"), "w") as log:
                        self.run_ = subprocess.Popen([os.path.join(SOURCE_DIR, "scripts", "run")],
                                                     env=self.run_env(build=build), stdout=log,
                                                     stderr=subprocess.STDOUT, start_new_session=True)
                    o.wait_until("%s to run" % step, lambda: any(
                        name == shows and part in command_line(pid) for pid, name in marked_processes(self.mark).items()),
                        120, 0.02)
                    if whole_group:
                        os.killpg(self.run_.pid, signal.SIGKILL)
                    else:
                        os.kill(self.run_.pid, signal.SIGKILL)
                    self.run_.wait(timeout=30)
                    self.nothing_marked("a kill during %s" % step)
                finally:
                    self.kill_run()

    def test_4_closing_every_window_ends_the_run(self):
        self.start()
        windows = self.place()
        desk = o.DeskView(types.SimpleNamespace(pid=self.pids["Quevshow"]), 30)
        console = o.ConsoleView(types.SimpleNamespace(pid=self.pids["Quevdesk"]), 30)
        # The console asks whether to reset its number: No.
        self.close_box(windows["console"])
        question = o.wait_until("the console's question", lambda: [
            w for w in o.top_windows(console.app) if w is not None and w.name == "Quevora"], 10)[0]
        o.click_at(*o.centre(o.captioned(question, "push button", "No")))
        self.close_box(windows["statistics"])
        for name in ("Quevdesk", "Quevstat"):
            o.wait_until("%s to end" % name, lambda: not alive(self.pids[name]), 15)
        time.sleep(1.0)   # room for an end of the run that must not come
        self.assertIsNone(self.run_.poll(), "the run ended with the desk still open")
        self.assertTrue(alive(self.pids["Quevshow"]))
        self.close_desk(desk, windows["desk"])
        self.assert_stopped_own_x(self.ended("closing every window"))

    def test_5_a_display_place_set_otherwise_is_kept(self):
        # Stored before the run -> stored after it: the shipped place is Null or 0,0.
        cases = [
            ("Null", "Null", DISPLAY_PLACE),
            ("0", "1500", (0, 1500)),
            ("4500", "0", (4500, 0)),
        ]
        for i, (left, top, expected) in enumerate(cases):
            with self.subTest(left=left, top=top):
                self.folder = os.path.join(self.tmp, "run%d" % i)
                self.db = os.path.join(self.folder, "Quevora", "QV2.mdb")
                try:
                    self.prepare()
                    o.sqlite(self.db, "UPDATE Configurazione SET MisuraFormLeft = %s, MisuraFormTop = %s;" % (left, top))
                    self.start()
                    self.assertEqual(expected, self.stored_place())
                    self.ctrl_c()
                finally:
                    self.kill_run()

    def test_6_on_a_display_of_the_users(self):
        self.own_x, display = o.start_xvfb(self.tmp, SCREEN_W, SCREEN_H)
        self.start(display)
        names = sorted(self.started.values())
        self.assertNotIn("Xvfb", names)
        self.assertNotIn("openbox", names)
        self.assertEqual((0, 0), self.stored_place(), "a run on the user's display moved the display")
        said = self.ctrl_c()
        self.assertNotIn("stopped the X server", said)
        self.assertIsNone(self.own_x.poll(), "the run stopped the user's X server")


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
