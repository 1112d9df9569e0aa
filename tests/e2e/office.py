"""A front office on one machine, for the end-to-end tests.

An X server of its own (Xvfb), a session bus with the accessibility bus on it, a program folder laid
out by scripts/prepare-folder from the built programs and the shipped database, and the real
programs started in it: Quevshow in the program folder, each Quevdesk in a working directory of its
own with its own "percorsi.txt" and its own runtime folder (the single-copy lock lives there, so
two consoles can run on one machine as if on two counters' PCs).

The programs are driven from outside, as a person or a screen reader would: the accessibility bus
(pyatspi) finds a control by its caption and tells where it is and what a label shows; xdotool
moves the real pointer there and clicks (XTEST input, the events any user's mouse makes).

Everything waits with deadlines (`wait_until`), never with fixed sleeps.

What a test starts here is stopped by the test's own clean-up, which a failure while setting up runs
too; what a test killed or interrupted leaves is ended by the launcher that CTest starts it through
(launch.py), which also ends what the programs and daemons started in turn.
"""
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE_DIR = os.environ.get("QUEVORA_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD_DIR = os.environ.get("QUEVORA_BUILD_DIR") or os.path.join(SOURCE_DIR, "build")

# A screen as wide as two monitors: the display window takes the left 1920 x 1080 (its settings
# place it at 0,0), the consoles sit in the bottom right corner, clear of it.
SCREEN_W, SCREEN_H = 3840, 1200

CRLF = b"\r\n"

DISPLAY_TITLE = "Sistema Quevora - Modulo Server FrontEnd"
SETTINGS2_TITLE = "QV2  -  Modulo di Impostazione"
SETTINGS3_TITLE = "QV3  -  Modulo di Impostazione"
LIBRARY_TITLE = "Selezione del Layout"


class Failure(AssertionError):
    pass


def wait_until(what, probe, timeout=10.0, interval=0.05):
    """Calls probe() until it returns a true value; returns that value. Fails after `timeout` s."""
    end = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
        except Exception as e:  # a window not there yet, a bus call that failed: try again
            last = e
        else:
            if last:
                return last
        if time.monotonic() >= end:
            raise Failure("timed out after %.1f s waiting for %s (last: %r)" % (timeout, what, last))
        time.sleep(interval)


def require_tools(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            raise Failure("%s is not installed (scripts/install-deps installs it)" % tool)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def sqlite(db, sql):
    """Runs SQL with the sqlite3 tool; returns its output."""
    r = subprocess.run(["sqlite3", "-bail", db], input=sql, capture_output=True, text=True, timeout=30)
    if r.returncode != 0:
        raise Failure("sqlite3 %s failed: %s" % (db, r.stderr.strip()))
    return r.stdout


def hold_database(db):
    """Another program in the middle of a write: sqlite3 in BEGIN EXCLUSIVE keeps every reader out.
    Returns the process, which release_database ends."""
    holder = subprocess.Popen(["sqlite3", db], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
    holder.stdin.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n")
    holder.stdin.flush()
    if holder.stdout.readline().strip() != "held":
        raise Failure("sqlite3 did not take the database")
    probe = subprocess.run(["sqlite3", "-cmd", ".timeout 0", db, "SELECT count(*) FROM Configurazione;"],
                           capture_output=True, text=True, timeout=10)
    if "locked" not in probe.stderr:
        raise Failure("the database is not locked: %r" % (probe.stdout + probe.stderr))
    return holder


def release_database(holder):
    """The program holding a database (hold_database) lets it go, changing nothing."""
    holder.communicate("ROLLBACK;\n.quit\n", timeout=10)


def db_digest(db):
    """A checksum of everything stored in a database: its full SQL dump."""
    r = subprocess.run(["sqlite3", db, ".dump"], capture_output=True, timeout=30)
    if r.returncode != 0:
        raise Failure("sqlite3 .dump %s failed: %s" % (db, r.stderr.decode(errors="replace").strip()))
    return hashlib.sha256(r.stdout).hexdigest()


def start_xvfb(workdir, width, height):
    """Xvfb with one screen of this size on a free display, its own process group: (Popen, ":N")."""
    # Xvfb picks a free display itself and writes its number to the pipe.
    rfd, wfd = os.pipe()
    with open(os.path.join(workdir, "xvfb.log"), "wb") as log:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(wfd), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=log, start_new_session=True)
    os.close(wfd)
    digits = b""
    end = time.monotonic() + 20
    while not digits.endswith(b"\n"):
        if time.monotonic() > end or xvfb.poll() is not None:
            _end_process_group(xvfb)
            raise Failure("Xvfb did not start")
        chunk = os.read(rfd, 16)
        if not chunk:
            break
        digits += chunk
    os.close(rfd)
    return xvfb, ":" + digits.decode().strip()


class AccessibilityBus:
    """A private session bus with the accessibility bus on it, for programs started with the
    environment `start` returns; the accessibility client of this process talks to it. Its processes
    go into `procs`, to be stopped with them."""

    def __init__(self, workdir, procs):
        self.workdir = workdir
        self.procs = procs
        self.env = None

    def start(self, extra_env):
        require_tools("dbus-daemon")
        runtime = os.path.join(self.workdir, "session-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ)
        for k in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                  "SESSION_MANAGER", "QUEVORA_CHIME_LOG", "DISPLAY"):
            env.pop(k, None)
        env.update({
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CACHE_HOME": os.path.join(self.workdir, "cache"),
            "NO_AT_BRIDGE": "0",
        })
        env.update(extra_env)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                               start_new_session=True)
        self.procs.append(bus)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise Failure("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher):
            raise Failure("at-spi2-core is not installed (scripts/install-deps installs it)")
        self.procs.append(subprocess.Popen([launcher, "--launch-immediately"], env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                           start_new_session=True))
        self.env = env
        # The accessibility client of this process talks to this session.
        if "DISPLAY" in extra_env:
            os.environ["DISPLAY"] = extra_env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        wait_until("the accessibility bus", self._a11y_bus_ready, timeout=20, interval=0.1)
        return env

    def _a11y_bus_ready(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, timeout=5)
        return r.returncode == 0


class XSession:
    """Xvfb on a free display, a private session bus and the accessibility bus."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.procs = []
        self.display = None
        self.env = None

    def start(self):
        require_tools("Xvfb", "xdotool", "dbus-daemon", "sqlite3")
        try:
            xvfb, self.display = start_xvfb(self.workdir, SCREEN_W, SCREEN_H)
            self.procs.append(xvfb)
            self.env = AccessibilityBus(self.workdir, self.procs).start({"DISPLAY": self.display})
        except BaseException:
            self.stop()   # what started before the failure
            raise
        return self

    def window_manager_running(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                           env=self.env, timeout=10)
        return "window id" in r.stdout

    def start_window_manager(self):
        """openbox on this session's display, stopped with the session; returns once it runs."""
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(wm)
        wait_until("the window manager", self.window_manager_running, timeout=20)
        return wm

    def stop(self):
        # The registry daemon was started by the accessibility bus for this session; it goes with it.
        for p in reversed(self.procs):
            _end_process_group(p)
        self.procs = []


def _end_process_group(p, grace=3.0):
    if p.poll() is not None:
        return
    try:
        os.killpg(p.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        p.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        p.wait(5)


class Program:
    """One running program of the office."""

    def __init__(self, name, popen, log):
        self.name = name
        self.popen = popen
        self.log = log

    @property
    def pid(self):
        return self.popen.pid

    def alive(self):
        return self.popen.poll() is None

    def stop(self):
        _end_process_group(self.popen)

    def output(self):
        try:
            return read_bytes(self.log).decode(errors="replace")
        except OSError:
            return ""


class Office:
    """A program folder with its consoles' working directories, and the programs running on it."""

    def __init__(self, session, root, source=None):
        """Laid out in `root` by scripts/prepare-folder from `source` (an installed prefix), or from
        the build."""
        self.session = session
        self.root = root
        self.programs = []
        r = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "prepare-folder"), source or BUILD_DIR, root],
                           capture_output=True, text=True, timeout=180)
        if r.returncode != 0:
            raise Failure("prepare-folder failed: " + r.stderr)
        self.folder = os.path.join(root, "Quevora")
        for p in ("Quevshow", "Quevdesk"):
            if not os.access(os.path.join(self.folder, p), os.X_OK):
                raise Failure("%s was not built" % p)
        self.db = os.path.join(self.folder, "QV2.mdb")
        self.chime_log = os.path.join(root, "chimes.log")

    # ---- settings and files ------------------------------------------------------------------
    def configure(self, single=None, poll_ms=None, popup=None):
        sets = []
        if single is not None:
            sets.append("NumerazioneSingola = %d" % (-1 if single else 0))
        if poll_ms is not None:
            sets.append("tempochiamata = %d" % poll_ms)
        if popup is not None:
            sets.append("avviso = %d" % (-1 if popup else 0))
        if sets:
            sqlite(self.db, "UPDATE Configurazione SET %s;" % ", ".join(sets))

    def reset(self, single, poll_ms, popup):
        """Stops every program, sets the numbering, the call time and the pop-up, and forgets the
        chimes played so far."""
        self.stop_all()
        self.configure(single=single, poll_ms=poll_ms, popup=popup)
        try:
            os.remove(self.chime_log)
        except FileNotFoundError:
            pass

    def path(self, name):
        return os.path.join(self.folder, name)

    def call_file(self, name):
        return read_bytes(self.path(name))

    def console_dir(self, counter, record=None):
        """The working directory of a console, with "percorsi.txt" naming this folder and counter
        (or holding `record`, bytes, when given)."""
        d = os.path.join(self.root, "console%d" % counter)
        os.makedirs(d, exist_ok=True)
        if record is None:
            # In the Windows code page, as the console reads it.
            record = b'"' + self.folder.encode("cp1252") + b'",' + str(counter).encode() + CRLF
        write_bytes(os.path.join(d, "percorsi.txt"), record)
        return d

    # ---- chime record ------------------------------------------------------------------------
    def chimes(self):
        """The chimes the display has played: (epoch ms, path) per chime."""
        try:
            data = read_bytes(self.chime_log).decode(errors="replace")
        except FileNotFoundError:
            return []
        out = []
        for line in data.splitlines():
            ms, _, path = line.partition(" ")
            out.append((int(ms), path))
        return out

    # ---- programs ----------------------------------------------------------------------------
    def _start(self, name, exe, cwd, runtime, extra_env=None):
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = dict(self.session.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "XDG_RUNTIME_DIR": runtime,
            "QT_LOGGING_RULES": "qt.multimedia*=false;qt.accessibility*=false",
        })
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        if extra_env:
            env.update(extra_env)
        log = os.path.join(self.root, "%s.log" % name)
        with open(log, "ab") as out:
            popen = subprocess.Popen([exe], cwd=cwd, env=env, stdout=out, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        prog = Program(name, popen, log)
        self.programs.append(prog)
        return prog

    def start_show(self, chime_log=True):
        extra = {"QUEVORA_CHIME_LOG": self.chime_log} if chime_log else {}
        return self._start("Quevshow", os.path.join(self.folder, "Quevshow"), self.folder,
                           os.path.join(self.root, "runtime-show"), extra)

    def start_desk(self, counter, cwd=None):
        cwd = cwd or os.path.join(self.root, "console%d" % counter)
        return self._start("Quevdesk%d" % counter, os.path.join(self.folder, "Quevdesk"), cwd,
                           os.path.join(self.root, "runtime-desk%d" % counter))

    def start_settings2(self):
        return self._start("Quevset2", self.path("Quevset2"), self.folder, os.path.join(self.root, "runtime-set2"))

    def settings3_folder(self):
        """The program folder of Quevset3 (its QV3.mdb is in it)."""
        return os.path.join(self.root, "Quevset3")

    def start_settings3(self):
        """Quevset3 from its program folder, in a working directory of its own."""
        exe = os.path.join(self.settings3_folder(), "Quevset3")
        if not os.access(exe, os.X_OK):
            raise Failure("Quevset3 was not built")
        work = os.path.join(self.root, "set3-work")
        os.makedirs(work, exist_ok=True)
        return self._start("Quevset3", exe, work, os.path.join(self.root, "runtime-set3"))

    def stop_all(self):
        for p in reversed(self.programs):
            p.stop()
        self.programs = []


# ---- the accessibility bus ---------------------------------------------------------------------

def _pyatspi():
    if "/usr/lib/python3/dist-packages" not in sys.path:
        sys.path.append("/usr/lib/python3/dist-packages")
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        import pyatspi  # noqa: E402  (loaded once the session's bus address is set)
    return pyatspi


def app_of(pid, timeout=20.0):
    """The accessible application of a process, once it has registered."""
    pyatspi = _pyatspi()

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_until("the accessible application of pid %d" % pid, find, timeout=timeout, interval=0.1)


def descendants(acc, max_depth=12):
    out = []

    def walk(a, depth):
        if a is None or depth > max_depth:
            return
        out.append(a)
        for i in range(a.childCount):
            walk(a.getChildAtIndex(i), depth + 1)
    walk(acc, 0)
    return out


def find(root, role=None, name=None, pred=None):
    """Every descendant with this role name ("push button", "label", ...) and accessible name."""
    out = []
    for a in descendants(root):
        try:
            if role is not None and a.getRoleName() != role:
                continue
            if name is not None and a.name != name:
                continue
            if pred is not None and not pred(a):
                continue
        except Exception:
            continue
        out.append(a)
    return out


def find_one(root, role=None, name=None, pred=None, timeout=10.0):
    def probe():
        found = find(root, role, name, pred)
        return found[0] if len(found) == 1 else None
    return wait_until("one %s %r" % (role, name), probe, timeout=timeout)


def plain(name):
    """A caption without its mnemonic mark and the blanks around it."""
    return (name or "").replace("&", "").strip()


def captioned(root, role, caption, timeout=10.0):
    """The one descendant with this role whose caption, plain, is `caption`."""
    return find_one(root, role, pred=lambda a: plain(a.name) == caption, timeout=timeout)


def showing(acc):
    pyatspi = _pyatspi()
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def checked(acc):
    pyatspi = _pyatspi()
    return acc.getState().contains(pyatspi.STATE_CHECKED)


def do_action(acc, *names):
    """Runs the first of the accessible actions `names` (compared without regard to case) that the
    control offers, as a screen reader does, without the pointer; returns the name run."""
    action = acc.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for name in names:
        for i, have in enumerate(offered):
            if have.lower() == name.lower():
                if not action.doAction(i):
                    raise Failure("the action %r of %r failed" % (have, acc.name))
                return have
    raise Failure("%r offers none of %r, only %r" % (acc.name, names, offered))


def top_windows(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def window_named(app, title):
    for w in top_windows(app):
        if w is not None and w.name == title:
            return w
    return None


def wait_window(app, title, timeout=15.0):
    """The top window of an accessible application with this title, once it is there."""
    return wait_until("the window %r" % title, lambda: window_named(app, title), timeout)


def centre(acc):
    """The centre of a control in screen pixels."""
    pyatspi = _pyatspi()
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if e.width <= 0 or e.height <= 0:
        raise Failure("control %r has no size on screen" % acc.name)
    return e.x + e.width // 2, e.y + e.height // 2


# ---- real input -------------------------------------------------------------------------------

def xdotool(*args, timeout=10):
    r = subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0:
        raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr.strip()))
    return r.stdout


def windows(name=None, pid=None, visible=True):
    """X windows by title and/or owning process."""
    args = ["search", "--all"]
    if visible:
        args.append("--onlyvisible")
    if pid is not None:
        args += ["--pid", pid]
    args += ["--name", "^%s$" % name if name else "."]
    r = subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True, timeout=10)
    return [int(w) for w in r.stdout.split()]


def wait_xwindow(title, pid, timeout=15.0):
    """The X window of a process with this title, once it is on screen."""
    return wait_until("the X window %r" % title, lambda: windows(title, pid=pid), timeout)[0]


def client_rect(wid):
    """The client area of an X window in root coordinates: x, y, width, height."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, timeout=10).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def frame_extents(wid):
    """left, right, top, bottom of the frame the window manager says it draws; zeros without one."""
    out = subprocess.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], capture_output=True, text=True,
                         timeout=10).stdout
    if "=" not in out:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in out.split("=", 1)[1].split(","))


def outer_rect(wid):
    x, y, w, h = client_rect(wid)
    left, right, top, bottom = frame_extents(wid)
    return (x - left, y - top, w + left + right, h + top + bottom)


def window_title(wid):
    return xdotool("getwindowname", wid).rstrip("\n")


def click_at(x, y):
    # The motion and the click reach the X server in this order; no --sync (it waits forever when
    # the pointer is already there).
    xdotool("mousemove", x, y, "click", "1")


def drag(start, by, steps=10, modifier=None):
    """A drag with the left button in small steps, as a hand makes it (with a key held, when given)."""
    x0, y0 = start
    xdotool("mousemove", x0, y0)
    time.sleep(0.3)
    if modifier:
        xdotool("keydown", modifier)
    xdotool("mousedown", "1")
    for step in range(1, steps + 1):
        xdotool("mousemove", x0 + by[0] * step // steps, y0 + by[1] * step // steps)
        time.sleep(0.05)
    xdotool("mouseup", "1")
    if modifier:
        xdotool("keyup", modifier)


def menu_entry(app, x, y, entry, position):
    """The right button at x, y, then the entry of the pop-up menu with this caption: pressed where
    the accessibility bus shows it, or else chosen by the keyboard, `position` entries down."""
    xdotool("mousemove", x, y, "click", "3")
    items = []
    try:
        items = wait_until("the menu", lambda: [a for a in find(app, "menu item") if plain(a.name) == entry], 5)
    except Failure:
        pass
    if items:
        press(items[0])
    else:
        time.sleep(0.5)
        xdotool("key", "--delay", "80", *(["Down"] * position + ["Return"]))


def window_under_pointer():
    out = xdotool("getmouselocation", "--shell")
    for line in out.splitlines():
        if line.startswith("WINDOW="):
            return int(line.split("=", 1)[1])
    return None


def press(button, window=None, timeout=5.0):
    """Clicks a button with the real pointer at the centre the accessibility bus gives for it.
    `window`, the X window that holds the button, is raised first (windows of several programs may
    lie on one another), and the click waits until the pointer is over that window."""
    x, y = centre(button)
    if window is not None:
        xdotool("windowraise", window)
        xdotool("mousemove", x, y)
        wait_until("the pointer over window %d" % window, lambda: window_under_pointer() == window, timeout)
    click_at(x, y)


class ConsoleView:
    """A running Quevdesk seen from outside: its two call buttons and its three labels."""

    TITLE = "Quevora 2.0 - Modulo Client"

    def __init__(self, prog, timeout=20.0):
        self.prog = prog
        self.app = app_of(prog.pid, timeout)
        self.window = wait_until("the console window", lambda: window_named(self.app, self.TITLE), timeout)
        self.next_button = find_one(self.window, "push button", " Avanti     ")
        self.pause_button = find_one(self.window, "push button", " Attendere")
        self.wid = wait_until("the console's X window", lambda: windows(self.TITLE, pid=prog.pid), timeout)[0]

    def labels(self):
        """Counter name, shown number, state text (Label1(0..2), in the order the window has them)."""
        return [a.name for a in find(self.window, "label")]

    def next(self):
        press(self.next_button, self.wid)

    def pause(self):
        press(self.pause_button, self.wid)


class DeskView:
    """The reception desk of a running Quevshow: its load button and its counters' number labels."""

    TITLE = "Front End uso Segreteria"

    def __init__(self, prog, timeout=20.0):
        self.prog = prog
        self.app = app_of(prog.pid, timeout)
        self.window = wait_until("the reception desk", lambda: window_named(self.app, self.TITLE), timeout)
        self.wid = wait_until("the desk's X window", lambda: windows(self.TITLE, pid=prog.pid), timeout)[0]
        self._panels = None

    def counter_panels(self):
        """Counter k -> its group box: the panel whose last label is the counter's digit."""
        if self._panels is None:
            panels = {}
            for p in find(self.window, "panel"):
                labels = [c for c in (p.getChildAtIndex(i) for i in range(p.childCount))
                          if c is not None and c.getRoleName() == "label"]
                buttons = [c for c in (p.getChildAtIndex(i) for i in range(p.childCount))
                           if c is not None and c.getRoleName() == "push button"]
                if (len(labels) >= 2 and len(buttons) == 1 and buttons[0].name == "..."
                        and labels[-1].name in [str(k) for k in range(1, 9)]):
                    panels[int(labels[-1].name)] = labels
            if sorted(panels) != list(range(1, 9)):
                raise Failure("the desk shows counters %s, not 1..8" % sorted(panels))
            self._panels = panels
        return self._panels

    def number(self, counter):
        """The number the desk shows for a counter (its first label)."""
        return self.counter_panels()[counter][0].name

    def load_display(self):
        button = find_one(self.window, "push button", "Carica Modulo FrontEnd")
        press(button, self.wid)

    def display_xwindow(self):
        """The display's X window, once it is on screen (after the load button)."""
        return wait_until("the display window on screen", lambda: windows(DISPLAY_TITLE, pid=self.prog.pid), 20)[0]

    def popup(self):
        """The labels of the call pop-up while it is shown, else None."""
        for w in top_windows(self.app):
            if w is None or w.name in (DISPLAY_TITLE, self.TITLE):
                continue
            labels = [a.name for a in find(w, "label")]
            if "Avanti..." in labels and showing(w):
                return labels
        return None


class DisplayView:
    """The display window LaMain and its call pop-up, seen through the accessibility bus."""

    def __init__(self, desk):
        self.desk = desk
        self.app = desk.app
        self.window = wait_until("the display window", lambda: window_named(self.app, DISPLAY_TITLE), 20)

    def counters(self):
        """Counter k -> (number, counter name, operator, state) as the display shows them: the first
        32 labels of the window, four per counter, in the window's order."""
        labels = [a.name for a in find(self.window, "label")][:32]
        rows = {}
        for k in range(1, 9):
            row = labels[4 * (k - 1):4 * k]
            if len(row) != 4 or not row[1].endswith(str(k)):
                raise Failure("the display's counter %d is not where it should be: %r" % (k, labels))
            rows[k] = tuple(row)
        return rows

    def popup(self):
        """The labels of the call pop-up while it is shown, else None."""
        return self.desk.popup()


# ---- Quevset2 ----------------------------------------------------------------------------------

def settings2_windows(prog, timeout=30.0):
    """The accessible application of a running Quevset2 and its start window."""
    app = app_of(prog.pid, timeout)
    return app, wait_window(app, SETTINGS2_TITLE, timeout)


def choose_layout(app, start, choice=1, choices=None, library_button="Gestione Layout FrontEnd"):
    """Opens the layout library from the start window and selects one of its layouts (1: Layout1);
    with `choices`, the library must offer that many. Returns the library's window."""
    press(captioned(start, "push button", library_button))
    lib = wait_window(app, LIBRARY_TITLE)
    radios = find(lib, "radio button")
    if choices is not None and len(radios) != choices:
        raise Failure("the layout library offers %d layouts, not %d" % (len(radios), choices))
    press(radios[choice])
    return lib


def load_layout(lib):
    """Opens the library's selected layout in the editor."""
    press(captioned(lib, "push button", "Carica Layout selezionato"))


class SessionTestCase(unittest.TestCase):
    """A test class with an X session of its own in a temporary folder, and (with ONE_OFFICE) one
    office in it. The folder is removed afterwards unless QUEVORA_KEEP_E2E is set."""
    TMP_PREFIX = "quevora-e2e-"
    ONE_OFFICE = True

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix=cls.TMP_PREFIX)
        cls.session = XSession(cls.tmp)
        cls.office = None
        try:
            cls.session.start()
            cls.office = Office(cls.session, os.path.join(cls.tmp, "office")) if cls.ONE_OFFICE else None
        except BaseException:
            cls._stop_session()   # unittest runs no tearDownClass after a failed setUpClass
            raise

    @classmethod
    def tearDownClass(cls):
        cls._stop_session()

    @classmethod
    def _stop_session(cls):
        if cls.office is not None:
            cls.office.stop_all()
        cls.session.stop()
        if os.environ.get("QUEVORA_KEEP_E2E") is None:
            shutil.rmtree(cls.tmp, ignore_errors=True)
        else:
            print("kept", cls.tmp)
