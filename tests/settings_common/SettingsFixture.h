#pragma once
// A temporary program folder for one test: copies of the shipped databases, a working directory
// apart from it, the program-wide values of a settings program of the chosen generation with the
// scripted dialogs and recording doubles of the desktop opener, video box, browser and voice.
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Dialogs.h"
#include "support/RecordingDesktopOpener.h"
#include "support/RecordingSpeechBox.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace media { class RecordingVideoBox; }
namespace web { class RecordingBrowserBox; }

namespace settingstest {

class Fixture {
public:
    explicit Fixture(const settings::Generation& generation = settings::kGeneration3);
    ~Fixture();

    QString folder() const { return program.ProgramFolder; }
    QString work() const { return workDir_.path(); }
    // A path under the program folder ("a/b.qvi").
    QString file(const QString& relative) const { return folder() + QLatin1Char('/') + relative; }
    // Writes a file (folders made as needed).
    void put(const QString& path, const QByteArray& bytes) const;
    QByteArray bytes(const QString& path) const;

    // One value of the settings database (or of QV3A.mdb) by a query; invalid for Null or no row.
    QVariant value(const QString& sql, bool secondFile = false) const;
    void exec(const QString& sql, const QVariantList& params = {}, bool secondFile = false) const;

    // Answers the next modal MsgForm with "&Conferma".
    void confirmNextMessage();
    // The lines of every MsgForm shown, in order, each message's lines joined by " / ".
    QStringList messages() const;
    int modalCount(const QString& windowName) const;

    settings_common::SettingsProgram program;
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktopOpener desktop;
    QPointer<testsupport::RecordingVideoBox> video;     // the last video box a window made
    QPointer<testsupport::RecordingBrowserBox> browser;   // the last browser box
    QPointer<testsupport::RecordingSpeechBox> voice;   // the last speech box

private:
    QTemporaryDir dir_;
    QTemporaryDir workDir_;
};

// Writes the window's picture into QUEVORA_SHOTS_DIR/<name>.png when that variable is set; returns
// the grabbed image (never null for a shown window).
QImage shoot(QWidget* window, const QString& name);

}  // namespace settingstest
