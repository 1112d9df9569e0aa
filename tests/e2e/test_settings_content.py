"""Quevset3's playlist and voice windows on a real X server, driven with the real pointer and keyboard.

The program folder is the one scripts/prepare-folder lays out (run/Quevset3); Quevset3 starts in a
working directory of its own. A photo playlist naming a picture that is gone is chosen: the message
box "Quevora3" comes, the list of missing files is written in the program folder (not in the
working directory) and handed to the desktop's viewer; the playlist is deleted after the question.
In the voice window a phrase with double quotes is typed and saved: "FraseTTS.txt" keeps its one
record line, the quotes stored as apostrophes.
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import office as o  # noqa: E402

START_TITLE = "QV3  -  Modulo di Impostazione"


class SettingsContent(o.SessionTestCase):
    TMP_PREFIX = "quevora-content-"

    def setUp(self):
        self.folder = os.path.join(self.office.root, "Quevset3")
        exe = os.path.join(self.folder, "Quevset3")
        if not os.access(exe, os.X_OK):
            raise o.Failure("Quevset3 was not built")
        self.work = os.path.join(self.office.root, "set3-work")
        os.makedirs(self.work, exist_ok=True)
        # No voice engine is started by these steps; the test reading is not pressed.
        self.prog = self.office._start("Quevset3", exe, self.work, os.path.join(self.office.root, "runtime-set3"))
        self.app = o.app_of(self.prog.pid)
        self.main = o.wait_window(self.app, START_TITLE, 20)

    def tearDown(self):
        self.prog.stop()

    def window(self, title, timeout=10):
        return o.wait_window(self.app, title, timeout)

    def button(self, window, name):
        return o.find_one(window, "push button", name)

    def message_window(self, timeout=10):
        """The message window MsgForm (its title is one blank)."""
        return self.window(" ", timeout)

    def close_message(self, confirm=False):
        msg = self.message_window()
        texts = [a.name for a in o.find(msg, "label")]
        buttons = [b for b in o.find(msg, "push button") if b.name.strip() == ("Conferma" if confirm else "Chiudi")]
        self.assertEqual(1, len(buttons), texts)
        o.press(buttons[0])
        o.wait_until("the message closed", lambda: o.window_named(self.app, " ") is None, 10)
        return texts

    def test_missing_files_and_delete(self):
        playlist = os.path.join(self.folder, "zz.qvi")
        gone = os.path.join(self.work, "sparita.jpg")
        o.write_bytes(playlist, ("%s\r\n" % gone).encode())
        o.press(self.button(self.main, "   Imposta Immagini"))
        foto = self.window("Impostazione Foto")
        item = o.wait_until("zz.qvi listed", lambda: ([a for a in o.descendants(foto) if a.name == "zz.qvi"] or [None])[0])
        o.press(item)
        box = self.window("Quevora3")
        self.assertIn("Uno o più files mancanti.", " ".join(a.name for a in o.find(box, "label")))
        o.xdotool("key", "Return")
        o.wait_until("the message box closed", lambda: o.window_named(self.app, "Quevora3") is None, 10)
        listed = os.path.join(self.folder, "FileImmaginiMancanti.txt")
        self.assertEqual(('"%s"\r\n' % gone).encode(), o.read_bytes(listed))
        self.assertFalse(os.path.exists(os.path.join(self.work, "FileImmaginiMancanti.txt")))
        # Without a desktop to show it, the window names where the list is.
        time.sleep(1)
        if o.window_named(self.app, " ") is not None:
            self.assertIn(listed, self.close_message())
        entries = [a.name for a in o.descendants(foto) if a.name == gone]
        self.assertEqual([gone], entries)

        # Delete: asked first; "Chiudi" keeps the file, "Conferma" deletes it.
        o.press(self.button(foto, "Elimina .qvi"))
        self.assertIn("Cancello la PlayList selezionata ?", self.close_message(confirm=False))
        self.assertTrue(os.path.exists(playlist))
        o.press(self.button(foto, "Elimina .qvi"))
        self.close_message(confirm=True)
        o.wait_until("zz.qvi deleted", lambda: not os.path.exists(playlist), 10)
        o.press(self.button(foto, "Chiudi"))
        o.wait_until("the photo window closed", lambda: o.window_named(self.app, "Impostazione Foto") is None, 10)

    def test_voice_phrase_with_quotes(self):
        phrase_file = os.path.join(self.folder, "FraseTTS.txt")
        self.assertEqual(b'"Numero @varnum@, recarsi alla @varpos@",1,1,0\r\n', o.read_bytes(phrase_file))
        o.press(self.button(self.main, "  Modulo Vocale (TTS)"))
        voice = self.window("Modulo Vocale (Text-to-Speech)")
        box = [a for a in o.find(voice, "text") if "varnum" in (a.queryText().getText(0, -1) if a else "")]
        self.assertEqual(1, len(box))
        o.press(box[0])
        o.xdotool("key", "ctrl+a")
        o.xdotool("type", "--delay", "20", 'Il "numero" ')
        o.press(self.button(voice, "Variabile Numero"))
        o.press(self.button(voice, "Salva "))
        o.wait_until("the phrase saved",
                     lambda: o.read_bytes(phrase_file) == b'"Il \'numero\' @varnum@ ",1,1,0\r\n', 10)
        o.press(self.button(voice, "Chiudi"))
        o.wait_until("the voice window closed",
                     lambda: o.window_named(self.app, "Modulo Vocale (Text-to-Speech)") is None, 10)


if __name__ == "__main__":
    unittest.main(verbosity=2)
