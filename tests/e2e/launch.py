"""launch.py COMMAND [ARG...]: runs one end-to-end test so that every process it starts ends with
it, however it ends.

CTest starts every end-to-end test through this launcher. An end-to-end test starts X servers,
session buses, accessibility buses (and the daemons they start in turn), window managers and the
programs, many of them in sessions of their own; its own clean-up does not run when the test is
killed by ctest's time limit (SIGKILL to this process and to every process below it: an X server so
killed leaves its socket behind, a daemon that left the tree is not reached), when Ctrl+C interrupts
the suite (SIGINT to the terminal's foreground process group, which the sessions of their own
escape) or when ctest itself is killed. So the ending does not rest on the test:

- the launcher (the process ctest knows) dies with ctest (a parent-death signal), and starts
- a watcher, in a session of its own and not below the launcher (out of reach of Ctrl+C, of signals
  to ctest's process group and of the time limit's kill), which starts the test. The watcher is the
  reaper of every process below it that loses its parent (PR_SET_CHILD_SUBREAPER): a daemon that
  forks away from its parent, leaves its session or clears its environment stays below the
  watcher, where it is found. Every process below also carries a mark in its environment,
  QUEVORA_E2E_RUN_<token>=1, by which one that left the tree another way is found.
- When the test ends, or the launcher goes (killed, or ended by ctest's death), or the launcher is
  interrupted (SIGINT, SIGTERM, SIGHUP), the watcher ends every process below it and every process
  marked with its token: SIGTERM (on which an X server removes its socket), then SIGKILL to what is
  left after a grace of a few seconds, until none is left. Then it hands the test's exit status to
  the launcher, which ends with it (a test killed by a signal ends the launcher with that signal).

What the test left running when it ended by itself is named on the standard error. Nothing here needs
more rights than the user's own: it works the same as root and as any user.

Run a test by hand so: python3 tests/e2e/launch.py python3 tests/e2e/test_road.py
"""
import ctypes
import os
import secrets
import select
import signal
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
MARK_PREFIX = "QUEVORA_E2E_RUN_"
GRACE_S = 5.0        # from SIGTERM to SIGKILL
ROUNDS = 20          # of SIGKILL, for processes that fork while they are ended

_libc = ctypes.CDLL(None, use_errno=True)


def prctl(option, value):
    if _libc.prctl(option, ctypes.c_ulong(value), 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(%d) failed" % option)


def process_table():
    """pid -> (parent pid, command name, state letter) of every process."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                stat = f.read().decode(errors="replace")
        except OSError:
            continue
        close = stat.rindex(")")
        rest = stat[close + 2:].split()
        table[int(entry)] = (int(rest[1]), stat[stat.index("(") + 1:close], rest[0])
    return table


def marked(pid, mark):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return mark in f.read().split(b"\0")
    except OSError:
        return False


def members(root, mark, spare):
    """pid -> name of every living process below `root` and every one marked with `mark`, but
    those in `spare`. Zombies are left out (they have ended; their parent reaps them)."""
    table = process_table()
    found = {}
    parents = {root}
    while parents:
        below = {p for p, (ppid, _, _) in table.items() if ppid in parents and p not in found}
        found.update({p: table[p][1] for p in below})
        parents = below
    for pid in table:
        if pid not in found and marked(pid, mark):
            found[pid] = table[pid][1]
    return {p: n for p, n in found.items() if p not in spare and table[p][2] != "Z"}


def reap(test_pid, status):
    """Reaps every ended child of this process (the test and the orphans given to it); returns the
    test's wait status once it has ended, else `status`."""
    while True:
        try:
            pid, st = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return status
        if pid == 0:
            return status
        if pid == test_pid:
            status = st


def signal_all(pids, number):
    """Sends the signal to each process; one that has ended meanwhile is passed over."""
    for pid in pids:
        try:
            os.kill(pid, number)
        except OSError:
            pass


def end_all(root, mark, spare, test_pid, status):
    """Ends every member: SIGTERM, then SIGKILL after the grace. Returns (names of what was ended,
    the test's wait status)."""
    ended = {}
    first = members(root, mark, spare)
    ended.update(first)
    signal_all(first, signal.SIGTERM)
    deadline = time.monotonic() + GRACE_S
    while time.monotonic() < deadline:
        status = reap(test_pid, status)
        if not members(root, mark, spare):
            return ended, status
        time.sleep(0.05)
    for _ in range(ROUNDS):
        left = members(root, mark, spare)
        if not left:
            break
        ended.update(left)
        signal_all(left, signal.SIGKILL)
        time.sleep(0.1)
        status = reap(test_pid, status)
    left = members(root, mark, spare)
    if left:
        sys.stderr.write("launch: could not end %s\n" % describe(left))
    return ended, reap(test_pid, status)


def describe(procs):
    return ", ".join("%s (%d)" % (name, pid) for pid, name in sorted(procs.items()))


def watcher(command, launcher_pid, alive_r, status_w):
    """The watcher: starts the test, waits for it or for the launcher to go, then ends everything."""
    os.setsid()
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    for s in (signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGTSTP):
        signal.signal(s, signal.SIG_IGN)
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(True))
    token = secrets.token_hex(8)
    env = dict(os.environ)
    env[MARK_PREFIX + token] = "1"
    mark = (MARK_PREFIX + token + "=1").encode()
    try:
        test_pid = os.posix_spawnp(command[0], command, env,
                                   setsigdef=(signal.SIGINT, signal.SIGHUP, signal.SIGQUIT,
                                              signal.SIGTSTP, signal.SIGTERM))
    except OSError as e:
        sys.stderr.write("launch: cannot start %s: %s\n" % (command[0], e))
        os.write(status_w, b"exit 127")
        os._exit(0)
    status = None
    abandoned = False
    while status is None and not stop:
        try:
            ready, _, _ = select.select([alive_r], [], [], 0.2)
        except InterruptedError:
            ready = []
        if ready and not os.read(alive_r, 64):
            abandoned = True   # the launcher went (killed, or interrupted)
            break
        status = reap(test_pid, status)
    ended, status = end_all(os.getpid(), mark, {os.getpid(), launcher_pid}, test_pid, status)
    if not abandoned and not stop and ended:
        sys.stderr.write("launch: the test left running %s; ended\n" % describe(ended))
    # "exit N" or "signal N", for the launcher to end so.
    if status is None:
        said = "signal %d" % signal.SIGKILL
    elif os.WIFSIGNALED(status):
        said = "signal %d" % os.WTERMSIG(status)
    else:
        said = "exit %d" % os.WEXITSTATUS(status)
    try:
        os.write(status_w, said.encode())
    except OSError:
        pass   # the launcher is gone
    os._exit(0)


def main(command):
    if not command:
        sys.stderr.write("usage: launch.py COMMAND [ARG...]\n")
        return 2
    # The launcher ends with whatever started it (ctest killed outright).
    parent = os.getppid()
    prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    if os.getppid() != parent:
        return 1
    alive_r, alive_w = os.pipe()
    status_r, status_w = os.pipe()
    launcher_pid = os.getpid()
    # The watcher is not left below the launcher: ctest's time limit kills the launcher with every
    # process below it (SIGKILL, which leaves an X server's socket behind), and the watcher ends them
    # itself, SIGTERM first. It is started through a process that ends at once, which leaves it to
    # the reaper of orphans above.
    pid = os.fork()
    if pid == 0:
        try:
            os.close(alive_w)
            os.close(status_r)
            if os.fork() == 0:
                watcher(command, launcher_pid, alive_r, status_w)
        finally:
            os._exit(0)
    os.close(alive_r)
    os.close(status_w)
    os.waitpid(pid, 0)
    # Interrupted: the watcher ends the test and all it started before the launcher goes.
    interrupted = []

    def interrupt(signum, _frame):
        if not interrupted:
            interrupted.append(signum)
            os.close(alive_w)
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, interrupt)
    answer = b""
    while True:
        try:
            chunk = os.read(status_r, 16)
        except InterruptedError:
            continue
        if not chunk:
            break
        answer += chunk
    if interrupted:
        signal.signal(interrupted[0], signal.SIG_DFL)
        os.kill(os.getpid(), interrupted[0])
    how, _, number = answer.decode().partition(" ")
    if how == "signal":
        signal.signal(int(number), signal.SIG_DFL)
        os.kill(os.getpid(), int(number))
    return int(number) if how == "exit" else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
