"""scripts/run, as a person uses it on a machine without a display: it starts an X server of its own
and the programs; Ctrl+C, or the end of the programs, stops every program it started and that X
server, and the run ends. What it started is found among its children. The desk, the statistics
window and the console lie side by side on that screen, none over another, and the programs find a
runtime folder (no XDG_RUNTIME_DIR warning on the terminal)."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

SOURCE_DIR = os.environ.get("QUEVORA_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD_DIR = os.environ.get("QUEVORA_BUILD_DIR") or os.path.join(SOURCE_DIR, "build")
READY = "close the windows"


def children(pid):
    """pid -> command name of the processes whose parent is `pid`."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        if ppid == pid:
            found[int(entry)] = name
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[1][0] != "Z"
    except OSError:
        return False


def windows(display):
    """program -> (x, y, width, height) of the programs' windows on the X server `display`."""
    r = subprocess.run(["xwininfo", "-root", "-children"], env=dict(os.environ, DISPLAY=display),
                       capture_output=True, text=True, timeout=30)
    found = {}
    for line in r.stdout.splitlines():
        m = re.search(r'\("(Quev\w+)" "Quev\w+"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
        if m and int(m.group(2)) > 50:
            found[m.group(1)] = (int(m.group(4)), int(m.group(5)), int(m.group(2)), int(m.group(3)))
    return found


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class RunScript(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quevora-run-")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["QUEVORA_RUN_DIR"] = os.path.join(self.tmp, "run")
        env["QUEVORA_BUILD_DIR"] = BUILD_DIR
        # Its own process group, as a terminal gives a command: Ctrl+C reaches the whole group.
        self.run_ = subprocess.Popen([os.path.join(SOURCE_DIR, "scripts", "run")], env=env, text=True,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        self.output = []
        deadline = time.monotonic() + 240
        while time.monotonic() < deadline:
            line = self.run_.stdout.readline()
            if not line:
                break
            self.output.append(line)
            if READY in line:
                break
        self.assertIn(READY, "".join(self.output), "scripts/run did not start the programs")
        time.sleep(1.5)   # the programs are up
        self.started = children(self.run_.pid)
        names = sorted(self.started.values())
        self.assertIn("Xvfb", names, "".join(self.output))
        self.assertIn("Quevshow", names)
        self.assertIn("Quevdesk", names)

    def tearDown(self):
        if self.run_.poll() is None:
            os.killpg(self.run_.pid, signal.SIGKILL)
        for pid in self.started:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)
        self.run_.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def ended(self, how):
        try:
            rest, _ = self.run_.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("scripts/run did not end after %s" % how)
        left = {pid: name for pid, name in self.started.items() if alive(pid)}
        self.assertEqual({}, left, "still running after %s:\n%s" % (how, "".join(self.output) + rest))
        return rest

    def test_windows_side_by_side_and_a_runtime_folder(self):
        display = re.search(r"started Xvfb on (:\d+)", "".join(self.output)).group(1)
        deadline = time.monotonic() + 60
        placed = windows(display)
        while len(placed) < 3 and time.monotonic() < deadline:
            time.sleep(0.5)
            placed = windows(display)
        self.assertEqual(["Quevdesk", "Quevshow", "Quevstat"], sorted(placed), placed)
        for name, rect in placed.items():
            self.assertTrue(rect[0] >= 0 and rect[1] >= 0 and rect[0] + rect[2] <= 1920 and rect[1] + rect[3] <= 1080,
                            "%s off the screen: %s" % (name, rect))
        names = sorted(placed)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                self.assertFalse(overlap(placed[a], placed[b]), "%s over %s: %s" % (a, b, placed))
        # The statistics window at the desk's right, at its height.
        self.assertGreater(placed["Quevstat"][0], placed["Quevshow"][0] + placed["Quevshow"][2] - 1)
        self.assertEqual(placed["Quevshow"][1], placed["Quevstat"][1])
        os.killpg(self.run_.pid, signal.SIGINT)
        rest = self.ended("Ctrl+C")
        said = "".join(self.output) + rest
        since_start = said[said.index("started Xvfb"):]   # what the programs said, not the build
        self.assertNotIn("XDG_RUNTIME_DIR", since_start)

    def test_ctrl_c_stops_the_programs_and_the_x_server(self):
        os.killpg(self.run_.pid, signal.SIGINT)
        self.ended("Ctrl+C")
        self.assertNotEqual(0, self.run_.returncode)

    def test_the_end_of_the_programs_stops_the_x_server(self):
        # Every program it started ends (the X server is the run's own to stop).
        for pid, name in self.started.items():
            if name != "Xvfb":
                os.kill(pid, signal.SIGTERM)
        rest = self.ended("the programs ended")
        self.assertIn("stopped the X server", rest)


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
