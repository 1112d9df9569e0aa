"""Program folders laid out by scripts/prepare-folder under the folder names a front office gives.

The programs read their folder's path from files in the Windows code page (Windows-1252: the
console's "percorsi.txt", the playlists) and from the databases (UTF-8 text).

A name the code page holds (an Ñ and a ù, an apostrophe, doubled and trailing blanks, the accented
vowels and the euro sign, an ampersand, a comma) is laid out from an installed prefix, as a person
does it: "percorsi.txt" holds the folder's full path in quotes in that code page and the counter,
CR LF; the demo playlists name the pictures in that code page; the databases hold the paths as
UTF-8 text; and the console started in console1 opens its own window on counter 1, not the path
dialog "Impostazione Percorso di Rete".

A name it cannot hold (Chinese letters, a Greek letter, an emoji, bytes that are not UTF-8), or that
"percorsi.txt" cannot hold (a double quote, which would end the quoted folder; a line break) is
refused: prepare-folder says why, naming each character and its code point, and writes nothing (a
folder not there is not made; one already there keeps what it holds; no temporary install is
left). scripts/run refuses such a QUEVORA_RUN_DIR the same way, before it installs or builds
anything or starts an X server.
"""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402

PREPARE = os.path.join(o.SOURCE_DIR, "scripts", "prepare-folder")
PATH_DIALOG = "Impostazione Percorso di Rete"

# Names (str, or bytes for a name that is not UTF-8) a folder can have.
ACCEPTED = [
    "Sede Ñandù",
    "Sede di L'Aquila",
    "Uffici  àèéìòù  € ",
    "Ufficio R&D, 2° piano",
]
# (name, what the refusal names)
REFUSED = [
    ("Sede 北京", ['"北" (U+5317)', '"京" (U+4EAC)']),
    ("Sede Ω", ['"Ω" (U+03A9)']),
    ("Sede 😀", ['"😀" (U+1F600)']),
    (b"Sede \xd1and\xf9", ["not UTF-8", "byte 0xD1"]),
    ('Sede "Nord"', ['double quote (")']),
    ("Sede\nNord", ["line break"]),
]


def fs(name):
    return name if isinstance(name, bytes) else name.encode()


def tree(root):
    """Every entry below `root` (bytes paths), with the content of each file."""
    out = {}
    for folder, dirs, files in os.walk(root):
        for d in dirs:
            out[os.path.join(folder, d)] = None
        for f in files:
            out[os.path.join(folder, f)] = o.read_bytes(os.path.join(folder, f))
    return out


class FolderNames(o.SessionTestCase):
    TMP_PREFIX = "quevora-names-"
    ONE_OFFICE = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = os.path.join(cls.tmp, "prefix")
        r = subprocess.run(["cmake", "--install", o.BUILD_DIR, "--prefix", cls.prefix], capture_output=True,
                           text=True, timeout=240)
        if r.returncode != 0:
            cls.tearDownClass()
            raise o.Failure("cmake --install failed:\n" + r.stdout + r.stderr)

    def test_accepted_names(self):
        for name in ACCEPTED:
            with self.subTest(name=name):
                root = os.path.join(self.tmp, name, "run")
                office = o.Office(self.session, root, self.prefix)
                try:
                    desk = office.start_desk(1)
                    seen = o.wait_until("the console's window or its path dialog", lambda: (
                        o.windows(o.ConsoleView.TITLE, pid=desk.pid) and "console"
                        or o.windows(PATH_DIALOG, pid=desk.pid) and "path dialog"), 30)
                    self.assertEqual("console", seen, desk.output())
                    console = o.ConsoleView(desk)
                    self.assertEqual(["Postazione 1", "0", "Assente..."], console.labels())
                    self.assertEqual([], o.windows(PATH_DIALOG, pid=desk.pid))
                    self.check_files(root)
                finally:
                    office.stop_all()

    def check_files(self, root):
        prog = os.path.join(root, "Quevora")
        cp = lambda text: text.encode("cp1252")  # noqa: E731
        self.assertEqual(b'"' + cp(prog) + b'",1\r\n', o.read_bytes(os.path.join(root, "console1", "percorsi.txt")))
        for folder in (prog, os.path.join(root, "Quevset3")):
            photos = [os.path.join(folder, "Demo", "Foto", "foto%02d.jpg" % k) for k in range(1, 7)]
            self.assertEqual(b"".join(cp(p) + b"\r\n" for p in photos),
                             o.read_bytes(os.path.join(folder, "demo.qvi")))
            for p in photos:
                self.assertTrue(os.path.isfile(p), p)
        # The databases: UTF-8 text, naming files that are there.
        row = o.sqlite(os.path.join(prog, "QV2.mdb"),
                       "SELECT playlistFoto, hex(playlistFoto) FROM Configurazione;").rstrip("\n")
        self.assertEqual(os.path.join(prog, "demo.qvi") + "|" + os.path.join(prog, "demo.qvi").encode().hex().upper(), row)
        stat = os.path.join(root, "Statistiche")
        self.assertEqual(os.path.join(stat, "Cronologie", "Postazione1"),
                         o.sqlite(os.path.join(stat, "Statistica.mdb"),
                                  "SELECT Postazione1 FROM PercorsiPostazioni;").rstrip("\n"))
        self.assertEqual(b'"Numero @varnum@, recarsi alla @varpos@",1,1,0\r\n',
                         o.read_bytes(os.path.join(root, "Quevset3", "FraseTTS.txt")))

    def refuse(self, command, env_dest=None):
        """Runs a command that must refuse; returns what it said."""
        stage = os.path.join(self.tmp, "stage")
        os.makedirs(stage, exist_ok=True)
        env = dict(os.environ, TMPDIR=stage)
        if env_dest is not None:
            env = {k.encode(): v.encode() for k, v in env.items()}
            env[b"QUEVORA_RUN_DIR"] = env_dest
            env[b"QUEVORA_BUILD_DIR"] = o.BUILD_DIR.encode()
        r = subprocess.run(command, capture_output=True, env=env, timeout=120)
        said = r.stderr.decode(errors="replace") + r.stdout.decode(errors="replace")
        self.assertNotEqual(0, r.returncode, said)
        self.assertEqual([], os.listdir(stage), "a temporary install was left")
        return said

    def test_refused_names(self):
        base = os.path.join(self.tmp, "refused").encode()
        for name, named in REFUSED:
            for existing in (False, True):
                with self.subTest(name=name, existing=existing):
                    parent = os.path.join(base, b"existing" if existing else b"new")
                    dest = os.path.join(parent, fs(name), b"run")
                    os.makedirs(parent, exist_ok=True)
                    if existing:
                        os.makedirs(os.path.join(dest, b"Quevora"), exist_ok=True)
                        o.write_bytes(os.path.join(dest, b"Quevora", b"keep.txt"), b"kept\r\n")
                    before = tree(parent)
                    said = self.refuse([PREPARE.encode(), o.BUILD_DIR.encode(), dest])
                    for part in named:
                        self.assertIn(part, said)
                    self.assertIn("prepare-folder: cannot lay out the program folders in", said)
                    self.assertIn("nothing was written", said)
                    self.assertEqual(before, tree(parent))

    def test_run_refuses_before_building(self):
        dest = os.path.join(self.tmp, "run-refused", "Sede 北京", "run").encode()
        said = self.refuse([os.path.join(o.SOURCE_DIR, "scripts", "run")], env_dest=dest)
        self.assertIn('"北" (U+5317)', said)
        self.assertIn("run: set QUEVORA_RUN_DIR", said)
        self.assertNotIn("started Xvfb", said)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "run-refused")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
