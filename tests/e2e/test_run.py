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
and the accessibility bus on it ends with it: no dbus-daemon, dbus-launch, publishbus,
at-spi-bus-launcher or at-spi2-registryd is left), no X socket or lock file, no runtime folder.
Killed so during its build steps (the configure, the build), it leaves no cmake, ninja or compiler
running. A display place set otherwise than the shipped one is kept; a run on an X display of the
user's starts no X server or window manager and stores no place.
The programs find a runtime folder (no XDG_RUNTIME_DIR warning on the terminal).
Started without a session bus, the run publishes its own on its display: a screen reader started
there with DISPLAY alone (no bus address in its environment; screen_reader.py) finds the desk, the
console and the statistics window on it, answers the programs' questions, and starts no bus of its
own; every ending (the desk closed, Ctrl+C, SIGKILL) takes the bus, its publisher and the
accessibility bus on it away. On an X display of the user's, which keeps running, the published bus
goes from the display at the end; a bus the display has published already (dbus-launch's) becomes
the programs' and stays, published as it was.

What scripts/run started is found among its descendants, and by a mark in the environment it is
given, which every process it starts inherits (a daemon that leaves its parent, as a bus that a program
starts by autolaunch, is not among the descendants). Unless a case gives the run no session bus, the
programs are read through the accessibility bus of this test, which they inherit."""
import ctypes
import json
import os
import pwd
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
BUS_DAEMONS = [n[:15] for n in ("dbus-daemon", "dbus-launch", "publishbus", "at-spi-bus-launcher",
                                 "at-spi2-registryd", "dconf-service")]
# What the run's own session bus is made of once a screen reader has used it: the bus, its publisher
# on the display, and the accessibility bus's launcher, bus and registry.
OWN_BUS = [n[:15] for n in ("dbus-daemon", "publishbus", "at-spi-bus-launcher", "at-spi2-registryd")]
READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_reader.py")
# Not in the environment of a program started on a display with DISPLAY alone: no session bus or
# accessibility bus address, and no runtime or cache folder (whose "bus" socket D-Bus clients take).
NOT_FOR_DISPLAY_ALONE = ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DBUS_STARTER_ADDRESS",
                         "DBUS_STARTER_BUS_TYPE", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "WAYLAND_DISPLAY")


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


def end_marked(mark):
    """Ends every process whose environment holds `mark`: SIGTERM, then SIGKILL to what is left."""
    for pid in marked_processes(mark):
        try:
            os.kill(pid, signal.SIGTERM)
        except OSError:
            pass
    try:
        o.wait_until("the processes to end", lambda: not marked_processes(mark), 10)
    except o.Failure:
        for pid in marked_processes(mark):
            os.kill(pid, signal.SIGKILL)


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


def machine_id():
    """The machine's id as D-Bus reads it."""
    for path in ("/var/lib/dbus/machine-id", "/etc/machine-id"):
        try:
            with open(path) as f:
                text = f.read().strip()
        except OSError:
            continue
        if re.fullmatch(r"[0-9a-fA-F]{32}", text):
            return text
    raise o.Failure("no machine id in /var/lib/dbus/machine-id or /etc/machine-id")


def bus_selection():
    """The X selection whose owner publishes this user's session bus on a display (dbus-launch's)."""
    return "_DBUS_SESSION_BUS_SELECTION_%s_%s" % (pwd.getpwuid(os.getuid()).pw_name, machine_id())


def selection_owner(display, name):
    """The X window that owns the selection `name` on `display`; 0 for none."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x11.XOpenDisplay(display.encode())
    if not d:
        raise o.Failure("cannot open the X display %s" % display)
    try:
        selection = x11.XInternAtom(d, name.encode(), True)
        return x11.XGetSelectionOwner(d, selection) if selection else 0
    finally:
        x11.XCloseDisplay(d)


def window_property(display, wid, name):
    """A property of an X window as xprop shows its value ("" when the window has none)."""
    out = subprocess.run(["xprop", "-display", display, "-id", str(wid), name], capture_output=True, text=True,
                         timeout=10).stdout
    return out.split(" = ", 1)[1].strip() if " = " in out else ""


def root_property(display, name):
    out = subprocess.run(["xprop", "-display", display, "-root", name], capture_output=True, text=True,
                         timeout=10).stdout
    return out.split(" = ", 1)[1].strip() if " = " in out else ""


def environment_of(pid):
    with open("/proc/%d/environ" % pid, "rb") as f:
        return {k.decode(): v.decode(errors="replace")
                for k, _, v in (e.partition(b"=") for e in f.read().split(b"\0") if b"=" in e)}


def bus_id(address):
    """The id of the bus at `address` (org.freedesktop.DBus.GetId)."""
    r = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"], capture_output=True, text=True,
                       timeout=10)
    found = re.search(r'string "([0-9a-f]+)"', r.stdout)
    if not found:
        raise o.Failure("no bus at %s: %s" % (address, r.stderr.strip()))
    return found.group(1)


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
        """The environment of scripts/run, with a mark of this run. With `bus`, the programs are on the
        session bus and accessibility bus of this test, accessible from the start for its client;
        without, there is no session bus, and nothing turns the programs' accessibility on but a
        screen reader that comes (as a user runs scripts/run)."""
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
        })
        if bus:
            env.update({"QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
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

    def close_desk(self, wid, si):
        """The desk's close box, then "Si" in the exit question, where `si()` says it is."""
        self.close_box(wid)
        o.xdotool("mousemove", *si())
        # The run may stop the X server before xdotool hears back from it.
        subprocess.run(["xdotool", "click", "1"], capture_output=True, timeout=10)

    # ---- a screen reader on the run's display ----------------------------------------------------
    def programs_bus(self):
        """The session bus address the programs were given."""
        return environment_of(self.pids["Quevshow"])["DBUS_SESSION_BUS_ADDRESS"]

    def reader(self, *args):
        """screen_reader.py with these arguments, started on the run's display with DISPLAY alone, as
        a screen reader is started there (no bus address, no runtime folder, a home of its own): what
        it said. It must find what it was asked for, on the programs' session bus, and start no bus
        of its own: no process that carries its mark in the environment outlives it."""
        mark = "QUEVORA_READER_" + secrets.token_hex(8)
        env = {k: v for k, v in os.environ.items() if k not in NOT_FOR_DISPLAY_ALONE}
        home = os.path.join(self.tmp, "reader-home")
        os.makedirs(home, exist_ok=True)
        env.update({"DISPLAY": self.display, "HOME": home, mark: "1"})
        try:
            r = subprocess.run([sys.executable, READER] + [str(a) for a in args], env=env, capture_output=True,
                               text=True, timeout=120)
            left = marked_processes((mark + "=1").encode())
        finally:
            for pid in marked_processes((mark + "=1").encode()):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass   # ended meanwhile
        said = json.loads(r.stdout) if r.stdout.strip() else {}
        self.assertEqual(0, r.returncode, "a screen reader on %s with DISPLAY alone did not find %s; it found %s %s"
                         % (self.display, args[2:], said, r.stderr[-2000:]))
        self.assertEqual({}, left, "the screen reader started a session bus of its own, which outlived it")
        self.assertEqual(bus_id(self.programs_bus()), said["bus"], "the screen reader is not on the programs' bus")
        return said

    def reader_finds_the_programs(self):
        """A screen reader on the run's display finds the desk, the console and the statistics window,
        each of its program."""
        said = self.reader("windows", 60, *[title for title, _, _ in WINDOWS.values()])
        for name, (title, _, _) in WINDOWS.items():
            pid = self.pids[PROGRAM_OF[name]]
            self.assertTrue(any(p == pid and re.fullmatch(title, t) for p, t in said["windows"]),
                            "the screen reader does not find the %s of pid %d: %s" % (name, pid, said["windows"]))

    def reader_button(self, pid, window, caption):
        """The centre of a button as a screen reader on the run's display finds it."""
        return self.reader("button", 20, pid, window, caption)["centre"]

    def own_bus_published(self):
        """The run's own session bus with the accessibility bus on it, the bus published on the display:
        the selection's owner window gives the programs' bus address and the bus daemon's pid."""
        running = marked_processes(self.mark)
        for name in OWN_BUS:
            self.assertIn(name, running.values(), "no %s of the run" % name)
        owner = selection_owner(self.display, bus_selection())
        self.assertNotEqual(0, owner, "no session bus published on %s" % self.display)
        self.assertEqual('"%s"' % self.programs_bus(), window_property(self.display, owner, "_DBUS_SESSION_BUS_ADDRESS"))
        daemon = window_property(self.display, owner, "_DBUS_SESSION_BUS_PID")
        self.assertEqual("dbus-daemon", running.get(int(daemon or 0)), "the published pid %r" % daemon)
        self.assertIn("--session", command_line(int(daemon)))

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

        self.close_desk(windows["desk"], lambda: o.centre(o.captioned(
            o.wait_window(desk.app, "Chiusura applicazione"), "push button", "Si")))
        self.assert_stopped_own_x(self.ended("closing the desk"))

    def test_3_ctrl_c_stops_the_programs_the_window_manager_and_the_x_server(self):
        # Without a session bus: Ctrl+C takes the run's own bus away too.
        self.start(bus=False)
        self.place()
        self.reader_finds_the_programs()
        self.own_bus_published()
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
                    self.reader_finds_the_programs()
                    self.own_bus_published()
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
        # Without a session bus: the programs' questions are answered where a screen reader on the
        # run's display finds their buttons, and closing the desk takes the run's own bus away too.
        self.start(bus=False)
        windows = self.place()
        self.reader_finds_the_programs()
        self.own_bus_published()
        # The console asks whether to reset its number: No.
        self.close_box(windows["console"])
        o.click_at(*self.reader_button(self.pids["Quevdesk"], "Quevora", "No"))
        self.close_box(windows["statistics"])
        for name in ("Quevdesk", "Quevstat"):
            o.wait_until("%s to end" % name, lambda: not alive(self.pids[name]), 15)
        time.sleep(1.0)   # room for an end of the run that must not come
        self.assertIsNone(self.run_.poll(), "the run ended with the desk still open")
        self.assertTrue(alive(self.pids["Quevshow"]))
        self.close_desk(windows["desk"], lambda: self.reader_button(self.pids["Quevshow"], "Chiusura applicazione", "Si"))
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
        """With the user's session bus; without one, the run's own bus is published on the display,
        which keeps running, and goes from it with the run; with a bus that the display has published
        already (a program of the user's autolaunched it), the programs are on that one, which stays
        published."""
        self.own_x, display = o.start_xvfb(self.tmp, SCREEN_W, SCREEN_H)
        selection = bus_selection()
        for case in ("the user's bus", "no bus", "a bus published on the display"):
            with self.subTest(case=case):
                users = None
                try:
                    if case == "a bus published on the display":
                        users = self.autolaunched_bus(display)
                    self.start(display, bus=case == "the user's bus")
                    names = sorted(self.started.values())
                    self.assertNotIn("Xvfb", names)
                    self.assertNotIn("openbox", names)
                    self.assertEqual((0, 0), self.stored_place(), "a run on the user's display moved the display")
                    if case == "the user's bus":
                        self.assertEqual(self.bus_env["DBUS_SESSION_BUS_ADDRESS"], self.programs_bus())
                        self.assertEqual({}, {p: n for p, n in marked_processes(self.mark).items() if n in BUS_DAEMONS},
                                         "the run started a bus of its own beside the user's")
                    elif case == "no bus":
                        self.reader_finds_the_programs()
                        self.own_bus_published()
                    elif case == "a bus published on the display":
                        self.assertIn("the programs use the session bus published on %s" % display, "".join(self.output))
                        self.assertEqual(users["address"], self.programs_bus())
                        self.assertEqual({}, {p: n for p, n in marked_processes(self.mark).items() if n in BUS_DAEMONS},
                                         "the run left a bus of its own running")
                        self.reader_finds_the_programs()
                    said = self.ctrl_c()
                    self.assertNotIn("stopped the X server", said)
                    self.assertIsNone(self.own_x.poll(), "the run stopped the user's X server")
                    if case == "no bus":
                        self.assertEqual(0, selection_owner(display, selection), "the run's bus is still published")
                        self.assertEqual("", root_property(display, "AT_SPI_BUS"),
                                         "the run's accessibility bus is still named on the display")
                    elif case == "a bus published on the display":
                        self.assertEqual(users["window"], selection_owner(display, selection),
                                         "the bus the display had published is not published anymore")
                        self.assertTrue(alive(users["pid"]), "the run ended the bus the display had published")
                finally:
                    self.kill_run()
                    if users is not None:
                        end_marked(users["mark"])

    def autolaunched_bus(self, display):
        """A session bus autolaunched on `display`, as a program of the user's started there without one
        has it started (dbus-launch --autolaunch), with a mark of its own in its environment. Its
        address, daemon, owner window of the selection, and mark."""
        mark = "QUEVORA_USERS_BUS_" + secrets.token_hex(8)
        env = {k: v for k, v in os.environ.items() if k not in NOT_FOR_DISPLAY_ALONE}
        env.update({"DISPLAY": display, "HOME": os.path.join(self.tmp, "users-home"), mark: "1"})
        os.makedirs(env["HOME"], exist_ok=True)
        r = subprocess.run(["dbus-launch", "--autolaunch=" + machine_id(), "--sh-syntax"], env=env,
                           capture_output=True, text=True, timeout=30)
        values = dict(re.findall(r"^(DBUS_SESSION_BUS_\w+)='?([^';]*)'?;$", r.stdout, re.M))
        self.assertEqual(0, r.returncode, r.stderr)
        users = {"address": values["DBUS_SESSION_BUS_ADDRESS"], "pid": int(values["DBUS_SESSION_BUS_PID"]),
                 "window": int(values["DBUS_SESSION_BUS_WINDOWID"]), "mark": (mark + "=1").encode()}
        self.assertEqual(users["window"], selection_owner(display, bus_selection()))
        return users


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
