"""Bad inputs at the program level: what the real Quevdesk and Quevshow do with each.

Every case lays out a fresh program folder, spoils one input, starts the real program under Xvfb
and follows what it shows, step by step, through the accessibility bus: a message window is
answered with a real click on its button, the desk's "Carica Modulo FrontEnd" is pressed. Each step
must show what the case expects (a message with its text, the path dialog, or the program running
with the documented default) before a deadline, so a crash or a hang fails the case. Afterwards the
program must still be alive and answering, and nothing stored may be lost: the database's full dump
and the call files are the same as before.

The call-file cases run on one display server that keeps polling while the files go bad one after
the other: each bad file must be skipped or shown as written, and never stop the display.

tests/e2e/corpus/README.md tells every case and what the programs do with it.
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402
from office import DISPLAY_TITLE  # noqa: E402

MSG_HEADING = "Messaggio x te  da QUEVORA 2"
PATH_DIALOG = "Impostazione Percorso di Rete"
STEP_WAIT = 20.0     # the locked-database cases wait out the 5 s busy timeout first
POLL_MS = 300

# ---- the spoilt inputs -----------------------------------------------------------------------


def spoil_db(off, how):
    """Spoils the settings database of a program folder. Returns a process to end after the case
    (the program holding the database), or None."""
    db = off.db
    if how is None:
        return None
    if how == "missing":
        os.remove(db)
    elif how == "not-a-database":
        o.write_bytes(db, b"Standard Jet DB\x00" + bytes(range(256)) * 16)
    elif how == "empty-file":
        o.write_bytes(db, b"")
    elif how == "locked":
        return o.hold_database(db)
    elif how == "no-configurazione":
        o.sqlite(db, "DROP TABLE Configurazione;")
    elif how == "no-numbering-field":
        o.sqlite(db, "ALTER TABLE Configurazione DROP COLUMN NumerazioneSingola;")
    elif how == "no-layout":
        o.sqlite(db, "DROP TABLE LayoutBase; DROP TABLE Layout1;")
    elif how == "no-operators":
        o.sqlite(db, "DROP TABLE Utenti; DROP TABLE PostazioneUtente;")
    elif how == "nulls":
        # Every field of the settings, the operators, their counters and the layouts Null.
        sql = []
        for table in ["Configurazione", "PostazioneUtente", "Utenti", "LayoutBase"] + ["Layout%d" % i for i in range(1, 11)]:
            cols = [line.split("|")[1] for line in o.sqlite(db, "PRAGMA table_info(%s);" % table).split("\n") if line]
            pk = [line.split("|")[1] for line in o.sqlite(db, "PRAGMA table_info(%s);" % table).split("\n")
                  if line and line.split("|")[5] != "0"]
            sets = ", ".join("%s = NULL" % c for c in cols if c not in pk)
            sql.append("UPDATE %s SET %s;" % (table, sets))
        o.sqlite(db, "\n".join(sql))
    elif how == "playlists-missing-files":
        photos = os.path.join(off.folder, "missing.qvi")
        videos = os.path.join(off.folder, "missing.qvv")
        o.write_bytes(photos, b"".join(os.path.join(off.folder, "Demo", "nope%d.jpg" % i).encode() + b"\r\n"
                                       for i in range(3)))
        o.write_bytes(videos, os.path.join(off.folder, "nope.mp4").encode() + b"\r\n" + b"/no/such/folder/clip.avi\r\n")
        o.sqlite(db, "UPDATE Configurazione SET playlistFoto = '%s', playlistVideo = '%s';" % (photos, videos))
    elif how == "playlists-missing":
        o.sqlite(db, "UPDATE Configurazione SET playlistFoto = '%s', playlistVideo = '%s';"
                 % (os.path.join(off.folder, "gone.qvi"), os.path.join(off.folder, "gone.qvv")))
    else:
        raise ValueError(how)
    return None


# ---- what a program shows ---------------------------------------------------------------------

def shown(app):
    """The windows an application shows now: (title, labels) each."""
    out = []
    for w in o.top_windows(app):
        if w is None or not o.showing(w):
            continue
        out.append((w.name, [a.name for a in o.find(w, "label")], w))
    return out


def message_step(fragment):
    """The program's own message window with a line holding `fragment`."""
    def match(windows):
        for title, labels, w in windows:
            if MSG_HEADING in labels and any(fragment in line for line in labels):
                return w
        return None
    match.what = "the message %r" % fragment
    match.answer = "C&hiudi"
    return match


def retry_step(fragment, release=False):
    """The message with a line holding `fragment`, answered with its confirm button (the console reads
    the settings again); with `release` the program holding the database lets it go first."""
    match = message_step(fragment)
    match.answer = "Conferma"
    match.release = release
    return match


def box_step(title, fragment):
    """A system message box with this title and a text holding `fragment`."""
    def match(windows):
        for t, labels, w in windows:
            if t == title and any(fragment in line for line in labels):
                return w
        return None
    match.what = "the message box %r %r" % (title, fragment)
    match.answer = "OK"
    return match


def window_step(title):
    def match(windows):
        for t, labels, w in windows:
            if t == title:
                return w
        return None
    match.what = "the window %r" % title
    match.answer = None
    return match


def console_step(number, state):
    """The console running alone: its number and state, and no other window."""
    def match(windows):
        if len(windows) != 1:
            return None
        t, labels, w = windows[0]
        return w if t == o.ConsoleView.TITLE and labels[1:3] == [number, state] else None
    match.what = "the console alone showing %s %s" % (number, state)
    match.answer = None
    return match


def desk_step(numbering):
    """The reception desk alone (no message), in this numbering mode; then its display is loaded."""
    def match(windows):
        if len(windows) != 1:
            return None
        t, labels, w = windows[0]
        return w if t == o.DeskView.TITLE and numbering in labels else None
    match.what = "the desk alone in %s" % numbering
    match.answer = "Carica Modulo FrontEnd"
    return match


def display_step():
    """The display window loaded, with no message over it."""
    def match(windows):
        titles = [t for t, labels, w in windows]
        if DISPLAY_TITLE not in titles or any(MSG_HEADING in labels or t == "ATTENZIONE" for t, labels, w in windows):
            return None
        return [w for t, labels, w in windows if t == DISPLAY_TITLE][0]
    match.what = "the display window"
    match.answer = None
    return match


FOLDER_RECORD = b'"{folder}",1\r\n'

# (case, percorsi.txt (None: no file), database, the steps the console goes through)
DESK_CASES = [
    ("percorsi missing", None, None, [window_step(PATH_DIALOG)]),
    ("percorsi empty", b"", None, [window_step(PATH_DIALOG)]),
    ("percorsi without counter", b'"{folder}"\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi counter only", b"1\r\n", None, [window_step(PATH_DIALOG)]),
    ("percorsi quote in folder", b'"{folder}"x",1\r\n', None, [console_step("0", "Assente...")]),
    ("percorsi quote splitting folder", b'"{folder}/x"y",1\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi unclosed quote", b'"{folder},1\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi unreachable folder", b'"/nonexistent/quevora/share",1\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi counter 03", b'"{folder}",03\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi counter 9", b'"{folder}",9\r\n', None, [window_step(PATH_DIALOG)]),
    ("percorsi binary", bytes(range(256)), None, [window_step(PATH_DIALOG)]),
    ("percorsi no line end", b'"{folder}",1', None, [console_step("0", "Assente...")]),
    ("database missing", FOLDER_RECORD, "missing",
     [message_step("Archivio impostazioni non leggibile"), window_step(PATH_DIALOG)]),
    ("database not a database", FOLDER_RECORD, "not-a-database",
     [message_step("Archivio impostazioni non leggibile"), window_step(PATH_DIALOG)]),
    ("database empty file", FOLDER_RECORD, "empty-file",
     [message_step("Archivio impostazioni non leggibile"), window_step(PATH_DIALOG)]),
    # Held by another program: said as held, not as a wrong folder; confirmed, the console reads the
    # settings again (still held: said again), and once they are free it runs.
    ("database locked", FOLDER_RECORD, "locked",
     [retry_step("bloccato"), retry_step("bloccato", release=True), console_step("0", "Assente...")]),
    ("database without Configurazione", FOLDER_RECORD, "no-configurazione",
     [message_step("Archivio impostazioni non leggibile"), window_step(PATH_DIALOG)]),
    ("database without NumerazioneSingola", FOLDER_RECORD, "no-numbering-field",
     [message_step("Campo NumerazioneSingola non presente"), console_step("0", "Assente...")]),
    ("database full of Nulls", FOLDER_RECORD, "nulls", [console_step("0", "Assente...")]),
]

# (case, database, the steps Quevshow goes through)
SHOW_CASES = [
    ("database missing", "missing",
     [message_step("QV2.mdb non leggibile"), desk_step("Numerazione Standard"),
      box_step("ATTENZIONE", "Modulo FrontEnd"), display_step()]),
    ("database not a database", "not-a-database",
     [message_step("QV2.mdb non leggibile"), desk_step("Numerazione Standard"),
      box_step("ATTENZIONE", "Modulo FrontEnd"), display_step()]),
    ("database locked", "locked",
     [message_step("QV2.mdb non leggibile"), desk_step("Numerazione Standard")]),
    ("database without Configurazione", "no-configurazione",
     [message_step("QV2.mdb non leggibile"), desk_step("Numerazione Standard"),
      box_step("ATTENZIONE", "Modulo FrontEnd"), display_step()]),
    ("database without NumerazioneSingola", "no-numbering-field",
     [message_step("Campo NumerazioneSingola non presente"), desk_step("Numerazione Standard"), display_step()]),
    ("database without layout tables", "no-layout",
     [desk_step("Numerazione Standard"), box_step("ATTENZIONE", "Modulo FrontEnd"), display_step()]),
    ("database without operators", "no-operators",
     [message_step("Operatori degli sportelli non leggibili"), desk_step("Numerazione Standard"), display_step()]),
    ("database full of Nulls", "nulls",
     [desk_step("Numerazione Standard"), box_step("ATTENZIONE", "Layout 0 inesistente"), display_step()]),
    ("playlists naming missing files", "playlists-missing-files",
     [desk_step("Numerazione Standard"), display_step()]),
    ("playlists missing", "playlists-missing", [desk_step("Numerazione Standard"), display_step()]),
]

# (case, bytes of NrTTx1.txt, the number the display then shows at counter 1, whether it is a call)
# Before each case counter 1 shows 10 (written "10,3").
# A call file holds one short line: a 10 MB number is "not readable now", found out without reading it.
HUGE = b"9" * (10 * 1024 * 1024) + b",3\r\n"
CALL_FILE_CASES = [
    ("empty", b"", "10", False),
    ("number only", b"11", "10", False),
    ("number and comma", b"12,", "12", True),
    ("blank line", b"\r\n", "10", False),
    ("binary", bytes([0, 255, 13, 10, 0x1A, 7, 0x80, 0x90, 44, 0]) * 20, "10", False),
    ("binary with a comma", b"\x01\xfe,\x02\r\n", "\x01\u00fe", True),
    ("huge", HUGE, "10", False),
    ("negative", b"-5,3\r\n", "-5", True),
    ("leading zeros", b"007,3\r\n", "007", True),
    ("same value new spelling", b"10.0,2\r\n", "10.0", False),
    ("same value leading zero", b"010,3\r\n", "010", False),
    ("letters", b"abc,3\r\n", "abc", True),
    ("too large", b"99999999999999999999,3\r\n", "99999999999999999999", True),
    ("extra fields", b"20,2,9,9\r\n", "20", True),
]


# Single numbering: (case, bytes of Nr4All.txt, counter -> number the display then shows, whether it
# is a call). Before each case the file holds "10,3,1" and counter 1 shows 10.
SHARED_FILE_CASES = [
    ("empty", b"", {1: "10"}, False),
    ("two fields", b"11,3\r\n", {1: "10"}, False),
    ("binary", bytes(range(256)) * 8, {1: "10"}, False),
    ("counter 9", b"12,3,9\r\n", {1: "10"}, False),
    ("counter 0", b"12,3,0\r\n", {1: "10"}, False),
    ("counter 03", b"13,3,03\r\n", {1: "10", 3: "13"}, True),
    ("negative counter", b"14,3,-2\r\n", {1: "10"}, False),
    ("negative number", b"-5,3,2\r\n", {1: "10", 2: "-5"}, True),
    ("huge", b"8" * (10 * 1024 * 1024) + b",3,1\r\n", {1: "10"}, False),
    ("extra fields", b"10,2,1,7,x\r\n", {1: "10"}, False),
]


class Corpus(o.SessionTestCase):
    TMP_PREFIX = "quevora-corpus-"
    ONE_OFFICE = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.n = 0

    def new_office(self):
        Corpus.n += 1
        return o.Office(self.session, os.path.join(self.tmp, "case%02d" % self.n))

    def stored(self, off, db_exists=True):
        files = {name: o.read_bytes(off.path(name)) for name in sorted(os.listdir(off.folder))
                 if name.startswith("Nr") and name.endswith(".txt")}
        return (o.db_digest(off.db) if db_exists else None), files

    def spoil(self, off, db):
        """Spoils the database; returns what is stored once spoilt (taken before the lock of a
        locked database: nothing can read it while it is held) and the holder of the lock."""
        if db == "locked":
            return self.stored(off), spoil_db(off, db)
        holder = spoil_db(off, db)
        return self.stored(off, db != "missing"), holder

    def release_holder(self):
        """The program holding the database lets it go, changing nothing."""
        if getattr(self, "holder", None):
            o.release_database(self.holder)
            self.holder = None

    def follow(self, prog, steps):
        """Goes through the steps: each must be shown before the deadline; a message is answered
        and the desk's load button pressed with the real pointer."""
        app = o.app_of(prog.pid, 30)
        seen = []
        for step in steps:
            def probe():
                if not prog.alive():
                    raise o.Failure("%s ended (status %s): %s" % (prog.name, prog.popen.returncode, prog.output()))
                windows = shown(app)
                seen[:] = [(t, labels) for t, labels, w in windows]
                return step(windows)
            try:
                w = o.wait_until(step.what, probe, STEP_WAIT, 0.2)
            except o.Failure as e:
                if not prog.alive():
                    raise o.Failure("%s ended (status %s) waiting for %s: %s"
                                    % (prog.name, prog.popen.returncode, step.what, prog.output()))
                raise o.Failure("%s; the program shows %r" % (e, seen))
            if getattr(step, "release", False):
                self.release_holder()
            if step.answer:
                button = o.find_one(w, "push button", pred=lambda b, a=step.answer: o.plain(b.name) == o.plain(a))
                wid = None
                if w.name:
                    found = o.windows(w.name, pid=prog.pid)
                    wid = found[0] if found else None
                o.press(button, wid)
        return app

    def still_running(self, prog, app):
        time.sleep(1.0)
        self.assertTrue(prog.alive(), "%s ended: %s" % (prog.name, prog.output()))
        o.wait_until("%s to answer" % prog.name, lambda: o.top_windows(app) is not None, 5)

    def run_spoilt(self, off, db, start, steps):
        """Spoils the database, starts the program and follows its steps; it must still run after
        them, and nothing stored may have changed."""
        before, self.holder = self.spoil(off, db)
        try:
            prog = start()
            app = self.follow(prog, steps)
            self.still_running(prog, app)
        finally:
            off.stop_all()
            self.release_holder()
        self.assertEqual(before, self.stored(off, db not in ("missing",)), "something stored changed")

    def start_polling(self, single, name, line):
        """A fresh office whose call file `name` holds `line` (10 at counter 1), its display loaded
        and polling every POLL_MS; returns the office, Quevshow and its desk."""
        off = self.new_office()
        off.configure(single=single, poll_ms=POLL_MS)
        o.write_bytes(off.path(name), line)
        show = off.start_show()
        desk = o.DeskView(show)
        desk.load_display()
        desk.display_xwindow()
        o.wait_until("the desk to show 10", lambda: desk.number(1) == "10", 10)
        return off, show, desk

    def test_console(self):
        for case, record, db, steps in DESK_CASES:
            with self.subTest(case=case):
                off = self.new_office()
                off.configure(single=False)
                cwd = off.console_dir(1)
                if record is None:
                    os.remove(os.path.join(cwd, "percorsi.txt"))
                else:
                    o.write_bytes(os.path.join(cwd, "percorsi.txt"), record.replace(b"{folder}", off.folder.encode()))
                self.run_spoilt(off, db, lambda: off.start_desk(1), steps)

    def test_display_server(self):
        for case, db, steps in SHOW_CASES:
            with self.subTest(case=case):
                off = self.new_office()
                self.run_spoilt(off, db, off.start_show, steps)

    def test_call_files(self):
        off, show, desk = self.start_polling(False, "NrTTx1.txt", b"10,3\r\n")
        tick = POLL_MS / 1000.0
        for case, data, number, call in CALL_FILE_CASES:
            with self.subTest(case=case):
                o.write_bytes(off.path("NrTTx1.txt"), b"10,3\r\n")
                o.wait_until("the desk to show 10", lambda: desk.number(1) == "10", 10)
                time.sleep(2 * tick)
                chimes = len(off.chimes())
                o.write_bytes(off.path("NrTTx1.txt"), data)
                time.sleep(4 * tick)
                self.assertTrue(show.alive(), "Quevshow ended: %s" % show.output())
                t0 = time.monotonic()
                shown_number = desk.number(1)   # answered by the display server's window thread
                answer = time.monotonic() - t0
                self.assertLess(answer, 2.0, "the display server took %.1f s to answer" % answer)
                print("\n  %s: counter 1 shows %r (%d characters), %d call(s), answered in %.2f s"
                      % (case, shown_number[:24], len(shown_number), len(off.chimes()) - chimes, answer),
                      file=sys.stderr)
                self.assertEqual(data, off.call_file("NrTTx1.txt"), "the display changed a call file")
                self.assertEqual(number, shown_number)
                self.assertEqual(chimes + (1 if call else 0), len(off.chimes()))
        # Still polling: a good line afterwards is a call as usual.
        chimes = len(off.chimes())
        o.write_bytes(off.path("NrTTx1.txt"), b"42,3\r\n")
        o.wait_until("the desk to show 42", lambda: desk.number(1) == "42", 10)
        o.wait_until("the call of 42", lambda: len(off.chimes()) == chimes + 1, 5)
        self.assertTrue(show.alive())
        off.stop_all()

    def test_shared_call_file(self):
        off, show, desk = self.start_polling(True, "Nr4All.txt", b"10,3,1\r\n")
        tick = POLL_MS / 1000.0
        for case, data, numbers, call in SHARED_FILE_CASES:
            with self.subTest(case=case):
                o.write_bytes(off.path("Nr4All.txt"), b"10,3,1\r\n")
                for k in range(2, 9):
                    desk.number(k)
                o.wait_until("the desk to show 10", lambda: desk.number(1) == "10", 10)
                time.sleep(2 * tick)
                before = {k: desk.number(k) for k in range(1, 9)}
                chimes = len(off.chimes())
                o.write_bytes(off.path("Nr4All.txt"), data)
                time.sleep(4 * tick)
                self.assertTrue(show.alive(), "Quevshow ended: %s" % show.output())
                after = {k: desk.number(k) for k in range(1, 9)}
                print("\n  %s: the desk shows %r, %d call(s)" % (
                    case, {k: v[:12] for k, v in after.items() if v != before[k] or k in numbers},
                    len(off.chimes()) - chimes), file=sys.stderr)
                self.assertEqual(data, off.call_file("Nr4All.txt"), "the display changed the shared file")
                expected = dict(before)
                expected.update(numbers)
                self.assertEqual(expected, after)
                self.assertEqual(chimes + (1 if call else 0), len(off.chimes()))
        self.assertTrue(show.alive())
        off.stop_all()


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
