"""scripts/build in a copied or moved checkout: the build folder that came along names the old source
folder in its CMakeCache.txt; it is configured afresh for the new place. A build folder elsewhere
that belongs to another checkout is refused loudly and left as it is. A small project stands in for
the real one, so that the test configures in seconds."""
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("QUEVORA_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

SMALL_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(Small NONE)
add_custom_target(marker ALL COMMAND ${CMAKE_COMMAND} -E echo built-from-${CMAKE_SOURCE_DIR})
"""


def home_of(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                return line.split("=", 1)[1].strip()
    return None


class BuildScript(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quevora-build-")
        self.first = self.checkout("first")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def checkout(self, name):
        top = os.path.join(self.tmp, name)
        os.makedirs(os.path.join(top, "scripts"))
        shutil.copy(os.path.join(SOURCE_DIR, "scripts", "build"), os.path.join(top, "scripts", "build"))
        with open(os.path.join(top, "CMakeLists.txt"), "w") as f:
            f.write(SMALL_PROJECT)
        return top

    def build(self, top, build_dir=None):
        env = dict(os.environ)
        env.pop("QUEVORA_BUILD_DIR", None)
        if build_dir:
            env["QUEVORA_BUILD_DIR"] = build_dir
        return subprocess.run([os.path.join(top, "scripts", "build")], env=env, capture_output=True, text=True,
                              timeout=300)

    def test_a_moved_checkout_is_configured_afresh(self):
        r = self.build(self.first)
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        moved = os.path.join(self.tmp, "moved")
        shutil.copytree(self.first, moved, symlinks=True)
        shutil.rmtree(self.first)   # a move: the old folder is gone
        r = self.build(moved)
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertIn("configuring it afresh", r.stdout)
        self.assertEqual(os.path.realpath(moved), os.path.realpath(home_of(os.path.join(moved, "build"))))
        self.assertIn("built-from-" + os.path.realpath(moved), r.stdout.replace(moved, os.path.realpath(moved)))

    def test_a_copied_checkout_builds_its_own_tree(self):
        self.assertEqual(0, self.build(self.first).returncode)
        copy = os.path.join(self.tmp, "copy")
        shutil.copytree(self.first, copy, symlinks=True)
        r = self.build(copy)
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.assertEqual(os.path.realpath(copy), os.path.realpath(home_of(os.path.join(copy, "build"))))
        # The original is untouched.
        self.assertEqual(os.path.realpath(self.first), os.path.realpath(home_of(os.path.join(self.first, "build"))))

    def test_another_checkouts_build_folder_is_refused(self):
        elsewhere = os.path.join(self.tmp, "shared-build")
        self.assertEqual(0, self.build(self.first, elsewhere).returncode)
        other = self.checkout("other")
        r = self.build(other, elsewhere)
        self.assertNotEqual(0, r.returncode)
        self.assertIn("is the build folder of", r.stderr)
        self.assertEqual(os.path.realpath(self.first), os.path.realpath(home_of(elsewhere)))


if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
