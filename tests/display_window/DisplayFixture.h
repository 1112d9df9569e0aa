#pragma once
// A program folder for the display window's tests: a QV2.mdb built from the shipped SQL with the
// Configurazione row and layout rows of the test, call files, playlists and pictures, a recording desk, sound, video and browser.
#include "display_server/DisplayInterfaces.h"
#include "display_server/LaMain.h"
#include "display_server/ShowProgram.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/web/BrowserBox.h"
#include "support/FixedClock.h"
#include "support/ProgramFolder.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QColor>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

namespace testsupport {

using quevshow::DeskPanel;
using quevshow::LaMain;
using quevshow::LaMainParts;
using quevshow::ShowProgram;

// What the poll wrote onto the desk.
class RecordingDesk final : public DeskPanel {
public:
    void setCounterNumber(int counter, const QString& text) override { numbers[counter] = text; ++writes; }
    void setCounterLamp(int counter, uint32_t bgr) override { lamps[counter] = bgr; ++writes; }
    std::map<int, QString> numbers;
    std::map<int, uint32_t> lamps;
    int writes = 0;
};

using Fields = std::map<QString, QVariant>;   // an invalid QVariant is Null

class DisplayFixture {
public:
    DisplayFixture();
    ~DisplayFixture();

    QString folder() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.path(name); }

    // Configurazione's one row: the standard test settings, changed by `changes`.
    static Fields standardSettings();
    // A layout row n with every field set (distinct per row), all elements shown.
    static Fields standardRow(int n);
    // Creates QV2.mdb from the shipped SQL, without its rows, and fills Configurazione (one row)
    // and the layout tables given.
    void makeDatabase(const Fields& settings, const std::map<QString, std::vector<Fields>>& layouts);
    // The standard 50 rows, changed row by row by `changes`.
    static std::vector<Fields> standardLayout(const std::map<int, Fields>& changes = {});

    // Writes bytes to a file of the folder ("NrTTx1.txt", "Nr4All.txt", a playlist ...).
    void writeFile(const QString& name, const QByteArray& bytes);
    void removeFile(const QString& name);
    // A picture of one colour.
    QString writePicture(const QString& name, const QColor& colour, QSize size = {32, 24});

    // Loads LaMain over the folder with the recording doubles; the timers are stopped so that
    // only the test drives the handlers.
    LaMain& load();
    void unload();
    LaMain* window() { return window_.get(); }

    ShowProgram program;
    RecordingDesk desk;
    RecordingSound sound;
    FixedClock clock;
    RecordingVideoBox* video = nullptr;
    RecordingBrowserBox* browser = nullptr;

private:
    ProgramFolder folder_;
    std::unique_ptr<LaMain> window_;
};

}  // namespace testsupport
