"""cmake --install, as a packager or an office uses it: the build installed under a prefix of its own
holds the five programs in bin/, their two modules in lib*/quevora/ and the shipped data in
share/quevora/; nothing it installs names the source or the build folder; an installed program finds
its module in lib*/quevora/ without being told where; scripts/prepare-folder lays out the program
folders from the installed prefix as it does from the build.

The installed program that plays a chime is the media test program (build/tests/test_media), copied
into the installed bin/ folder and run there on its own, without QUEVORA_MODULE_DIR: it plays a chime
and checks that the sound module got loaded."""
import glob
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("QUEVORA_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD_DIR = os.environ.get("QUEVORA_BUILD_DIR") or os.path.join(SOURCE_DIR, "build")
PROGRAMS = ["Quevshow", "Quevdesk", "Quevset2", "Quevset3", "Quevstat"]
MODULES = ["libquevmedia.so", "libquevweb.so"]
DATA = ["QV2.mdb", "QV3.mdb", "QV3A.mdb", "Statistica.mdb", "StampaStat.LST", "doorbell2.wav", "th19.html",
        "QV3DinDon/campanello.wav", "Sfondi/sfondo_base_1920.jpg", "Cronologie/Postazione10/Cronologia-10.txt"]


def module_folder(prefix):
    found = glob.glob(os.path.join(prefix, "lib*", "quevora")) + glob.glob(os.path.join(prefix, "lib", "*", "quevora"))
    return found[0] if len(found) == 1 else None


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="quevora-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        r = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], capture_output=True, text=True,
                           timeout=240)
        if r.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + r.stdout + r.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_layout(self):
        for p in PROGRAMS:
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", p), os.X_OK), p)
        self.assertEqual(sorted(PROGRAMS), sorted(os.listdir(os.path.join(self.prefix, "bin"))))
        modules = module_folder(self.prefix)
        self.assertIsNotNone(modules, "no single lib*/quevora folder under " + self.prefix)
        self.assertEqual(sorted(MODULES), sorted(os.listdir(modules)))
        data = os.path.join(self.prefix, "share", "quevora")
        for f in DATA:
            self.assertTrue(os.path.isfile(os.path.join(data, f)), f)
        # The installed data is the build's shipped data, file for file.
        shipped = os.path.join(BUILD_DIR, "share")
        for root, _, names in os.walk(shipped):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), shipped)
                self.assertTrue(os.path.isfile(os.path.join(data, rel)), rel)

    def test_no_build_path_in_what_is_installed(self):
        folders = {os.path.realpath(SOURCE_DIR), os.path.realpath(BUILD_DIR), SOURCE_DIR, BUILD_DIR}
        files = [os.path.join(self.prefix, "bin", p) for p in PROGRAMS]
        files += [os.path.join(module_folder(self.prefix), m) for m in MODULES]
        for f in files:
            for encoding in ("s", "l"):   # 8-bit text, and the UTF-16 of Qt's string literals
                text = subprocess.run(["strings", "-a", "-e", encoding, f], capture_output=True, text=True,
                                      errors="replace", check=True).stdout
                for folder in folders:
                    self.assertNotIn(folder, text, "%s names %s" % (f, folder))

    def test_an_installed_program_finds_its_module(self):
        probe = os.path.join(self.tmp, "probe")
        shutil.copytree(self.prefix, probe, symlinks=True)
        shutil.copy2(os.path.join(BUILD_DIR, "tests", "test_media"), os.path.join(probe, "bin"))
        env = {k: v for k, v in os.environ.items() if k not in ("QUEVORA_MODULE_DIR", "QUEVORA_MEDIA_MODULE_DIR")}
        env["QT_QPA_PLATFORM"] = "offscreen"

        def run():
            return subprocess.run([os.path.join(probe, "bin", "test_media"), "engineLoadedAtTheFirstChime"],
                                  env=env, capture_output=True, text=True, timeout=120)
        r = run()
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        # Without the module in the installed module folder, nothing else is found.
        os.remove(os.path.join(module_folder(probe), "libquevmedia.so"))
        r = run()
        self.assertNotEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertIn("'media::engineLoaded()' returned FALSE", r.stdout)

    def test_prepare_folder_from_the_installed_prefix(self):
        dest = os.path.join(self.tmp, "run")
        r = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "prepare-folder"), self.prefix, dest],
                           capture_output=True, text=True, timeout=240)
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        prog = os.path.join(dest, "Quevora")
        for f in PROGRAMS + MODULES + ["QV2.mdb", "doorbell2.wav", "Sfondi/sfondo_base_1920.jpg"]:
            self.assertTrue(os.path.isfile(os.path.join(prog, f)), f)
        prog3 = os.path.join(dest, "Quevset3")
        for f in ["Quevset3", "QV3.mdb", "QV3A.mdb", "FraseTTS.txt"] + MODULES:
            self.assertTrue(os.path.isfile(os.path.join(prog3, f)), f)
        for f in ["Statistica.mdb", "StampaStat.LST", "Cronologie/Postazione1/Cronologia-01.txt"]:
            self.assertTrue(os.path.isfile(os.path.join(dest, "Statistiche", f)), f)
        with open(os.path.join(dest, "console1", "percorsi.txt"), "rb") as f:
            self.assertEqual(b'"' + prog.encode("cp1252") + b'",1\r\n', f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
