"""Every process an end-to-end test starts ends with the test, however the test ends.

A nested ctest runs one generated test, registered as the end-to-end tests are (through launch.py).
Through office.py it starts what they start: an X server, a private session bus with the
accessibility bus on it (which starts a bus and a registry daemon of its own) and a window manager;
then a program (Quevdesk, which opens its path dialog in an empty working directory) and a daemon
that leaves its session and clears its environment. The test then ends in each of the ways a test
ends: it passes; an assertion fails in a test, or while setting up (the office cannot be laid out,
after the X server and the buses started); ctest's time limit; Ctrl+C (SIGINT to ctest's process
group, as the terminal sends it); ctest killed outright (SIGKILL to ctest alone).

After each, nothing of it may be left: no process marked with the case's environment mark (ctest
and everything below it inherit it), none of the processes that the test saw below it once it was
ready, found by pid and name (the daemon without a mark too), no socket or lock file of its X
display."""
import json
import os
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import office as o  # noqa: E402
from launch import marked, process_table  # noqa: E402

LAUNCH = os.path.join(HERE, "launch.py")
LIMIT_S = 30          # the nested test's time limit in the case that runs into it
CLEANUP_S = 20        # for everything to be gone once ctest has ended
READY_S = 60          # for the nested test to have started everything

# The nested test: mode, state file. It writes the state file (its X display and the processes below
# it, and the daemon) once everything runs, then ends as its mode says.
CHILD = textwrap.dedent('''\
    import json, os, subprocess, sys, time, unittest
    sys.path.insert(0, %(here)r)
    import office as o

    MODE, STATE = sys.argv[1], sys.argv[2]
    daemon = {}

    def below(root):
        table = {}
        for entry in os.listdir("/proc"):
            try:
                with open("/proc/%%s/stat" %% entry) as f:
                    stat = f.read()
            except (OSError, ValueError):
                continue
            if entry.isdigit():
                table[int(entry)] = (int(stat[stat.rindex(")") + 2:].split()[1]),
                                     stat[stat.index("(") + 1:stat.rindex(")")])
        found, parents = {}, {root}
        while parents:
            parents = {p for p, (ppid, _) in table.items() if ppid in parents and p not in found}
            found.update({p: table[p][1] for p in parents})
        return found

    def start_daemon():
        out = subprocess.run(["sh", "-c", "env -i setsid sleep 86400 </dev/null >/dev/null 2>&1 & echo $!"],
                             capture_output=True, text=True, check=True).stdout
        daemon[int(out)] = "sleep"

    def ours():
        """What runs below this test, and what carries the case's mark (a daemon that a bus starts
        through a process that then ends is not below)."""
        procs = below(os.getpid())
        mark = [k + "=" + v for k, v in os.environ.items() if k.startswith("QUEVORA_ENDINGS_CASE_")][0].encode()
        for entry in os.listdir("/proc"):
            try:
                with open("/proc/%%s/environ" %% entry, "rb") as f:
                    if mark in f.read().split(b"\\0"):
                        with open("/proc/%%s/stat" %% entry) as f:
                            stat = f.read()
                        procs[int(entry)] = stat[stat.index("(") + 1:stat.rindex(")")]
            except (OSError, ValueError):
                pass
        return procs

    def record(display, stage):
        procs = ours()
        procs.update(daemon)
        # The X display's socket, told from one of another server that takes the number later.
        socket = os.stat("/tmp/.X11-unix/X" + display.lstrip(":")).st_ino
        with open(STATE + ".part", "w") as f:
            json.dump({"display": display, "socket": socket, "stage": stage, "procs": procs}, f)
        os.rename(STATE + ".part", STATE)

    class Ended(o.SessionTestCase):
        TMP_PREFIX = "quevora-endings-child-"
        ONE_OFFICE = MODE == "setup fails"

        @classmethod
        def setUpClass(cls):
            if MODE == "setup fails":
                def no_office(session, root):
                    start_daemon()
                    record(session.display, "ready")
                    raise o.Failure("the office could not be laid out")
                o.Office = no_office
            super().setUpClass()
            cls.session.start_window_manager()
            env = dict(cls.session.env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            work = os.path.join(cls.tmp, "desk")
            os.makedirs(work)
            desk = subprocess.Popen([os.path.join(o.BUILD_DIR, "bin", "Quevdesk")], cwd=work, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
            cls.session.procs.append(desk)
            o.wait_until("the path dialog", lambda: o.windows("Impostazione Percorso di Rete", pid=desk.pid), 30)
            o.wait_until("the accessibility registry", lambda: "at-spi2-registr" in ours().values(), 30)
            start_daemon()
            record(cls.session.display, "ready")

        def test_it(self):
            if MODE == "fails":
                self.fail("an assertion that fails")
            if MODE == "hangs":
                while True:
                    time.sleep(60)

    unittest.main(argv=[sys.argv[0]], verbosity=2)
''')


class Endings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        o.require_tools("ctest", "Xvfb", "dbus-daemon", "openbox", "xdotool")
        if not os.access(os.path.join(o.BUILD_DIR, "bin", "Quevdesk"), os.X_OK):
            raise o.Failure("Quevdesk was not built")

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quevora-endings-")
        self.ctest = None

    def tearDown(self):
        if self.ctest is not None:
            if self.ctest.poll() is None:
                os.killpg(self.ctest.pid, signal.SIGKILL)
                self.ctest.wait()
            self.ctest.stdout.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def nested(self, mode, limit):
        """Starts a nested ctest on one generated test in `mode`, in a process group of its own as a
        terminal starts a command; returns the case's environment mark and the state file."""
        child = os.path.join(self.tmp, "child.py")
        with open(child, "w") as f:
            f.write(CHILD % {"here": HERE})
        state = os.path.join(self.tmp, "state.json")
        # The registration of the end-to-end tests: the test through the launcher.
        command = [sys.executable, LAUNCH, sys.executable, child, mode, state]
        with open(os.path.join(self.tmp, "CTestTestfile.cmake"), "w") as f:
            f.write("add_test(ended %s)\n" % " ".join('"%s"' % a for a in command))
            f.write("set_tests_properties(ended PROPERTIES TIMEOUT %d)\n" % limit)
        name = "QUEVORA_ENDINGS_CASE_" + secrets.token_hex(8)
        env = dict(os.environ, **{name: "1"})
        self.ctest = subprocess.Popen(["ctest", "--output-on-failure"], cwd=self.tmp, env=env, text=True,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        return (name + "=1").encode(), state

    def ready(self, state):
        def probe():
            ended = self.ctest.poll() is not None
            try:
                with open(state) as f:
                    return json.load(f)
            except FileNotFoundError:
                if ended:
                    raise AssertionError("the nested ctest ended before its test was ready")
                raise
        try:
            return o.wait_until("the nested test to be ready", probe, READY_S, 0.1)
        except o.Failure as e:
            self.fail(str(e))

    def finished(self, how):
        try:
            out, _ = self.ctest.communicate(timeout=LIMIT_S + 60)
        except subprocess.TimeoutExpired:
            os.killpg(self.ctest.pid, signal.SIGKILL)
            out, _ = self.ctest.communicate()
            self.fail("the nested ctest did not end after %s:\n%s" % (how, out))
        return out

    def leftovers(self, mark, state):
        """What of the nested run is still there: processes (marked, or seen by the test) and the X
        display's socket and lock file."""
        table = process_table()
        left = {pid: name for pid, (_, name, st) in table.items() if st != "Z" and marked(pid, mark)}
        for pid, name in state["procs"].items():
            now = table.get(int(pid))
            if now is not None and now[1] == name and now[2] != "Z":
                left[int(pid)] = name
        # The X display's socket and lock file, as long as they are those of the test's X server
        # (another may take the display's number once it is free).
        number = state["display"].lstrip(":")
        files = []
        socket = "/tmp/.X11-unix/X%s" % number
        try:
            if os.lstat(socket).st_ino == state["socket"]:
                files.append(socket)
        except FileNotFoundError:
            pass
        lock = "/tmp/.X%s-lock" % number
        try:
            holder = int(o.read_bytes(lock).strip() or b"0")
        except (FileNotFoundError, ValueError):
            holder = None
        if holder is not None and state["procs"].get(str(holder)) == "Xvfb":
            files.append(lock)
        return left, files

    def nothing_left(self, how, mark, state, said):
        try:
            o.wait_until("nothing of the nested run to be left", lambda: self.leftovers(mark, state) == ({}, []),
                         CLEANUP_S, 0.1)
        except o.Failure:
            pass   # named below
        left, files = self.leftovers(mark, state)
        # Ended here, so that a failing case leaves nothing for the next (and no stale socket).
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        if files:
            o.wait_until("the left processes to end", lambda: not self.leftovers(mark, state)[0], 10)
            for f in files:
                os.remove(f)
        self.assertEqual(({}, []), (left, files), "left after %s:\n%s" % (how, said))

    # ---- cases -------------------------------------------------------------------------------
    def test_every_ending(self):
        # (case, the nested test's mode, how it is ended, what ctest says of it)
        cases = [
            ("it passes", "passes", None, "100% tests passed"),
            ("an assertion fails", "fails", None, "***Failed"),
            ("an assertion fails while setting up", "setup fails", None, "***Failed"),
            ("ctest's time limit", "hangs", "limit", "***Timeout"),
            ("Ctrl+C", "hangs", signal.SIGINT, None),
            ("ctest killed outright", "hangs", signal.SIGKILL, None),
        ]
        for how, mode, end, verdict in cases:
            with self.subTest(how):
                try:
                    mark, state_file = self.nested(mode, LIMIT_S if end == "limit" else 600)
                    state = self.ready(state_file)
                    # (The names as the system keeps them: 15 characters at most.)
                    names = sorted(state["procs"].values())
                    for name in ("Xvfb", "dbus-daemon", "at-spi-bus-launcher", "sleep"):
                        self.assertIn(name[:15], names, "the nested test did not start %s" % name)
                    if mode != "setup fails":
                        for name in ("openbox", "Quevdesk", "at-spi2-registryd"):
                            self.assertIn(name[:15], names, "the nested test did not start %s" % name)
                    if end == signal.SIGINT:
                        os.killpg(self.ctest.pid, signal.SIGINT)
                    elif end == signal.SIGKILL:
                        os.kill(self.ctest.pid, signal.SIGKILL)
                    said = self.finished(how)
                    if verdict is not None:
                        self.assertIn(verdict, said)
                    self.nothing_left(how, mark, state, said)
                finally:
                    self.tearDown()
                    self.setUp()


if __name__ == "__main__":
    unittest.main(verbosity=2)
