#pragma once
// A program folder for one test: the databases made from the shipped SQL with their shipped rows, a
// working directory apart from it, the program-wide values of a settings program of the chosen generation with the
// scripted dialogs and recording doubles of the desktop opener, video box, browser and voice.
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Dialogs.h"
#include "support/RecordingDesktopOpener.h"
#include "support/RecordingSpeechBox.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <QVariant>
#include <memory>

namespace testsupport {

class SettingsFixture {
public:
    explicit SettingsFixture(const settings::Generation& generation = settings::kGeneration3);
    ~SettingsFixture();

    QString folder() const { return program.ProgramFolder; }
    QString work() const { return workDir_.path(); }
    // A path under the program folder ("a/b.qvi").
    QString file(const QString& relative) const { return folder() + QLatin1Char('/') + relative; }
    // Writes a file (folders made as needed).
    void put(const QString& path, const QByteArray& bytes) const { files.put(path, bytes); }
    QByteArray bytes(const QString& path) const { return files.bytes(path); }

    // One value of the settings database (or of QV3A.mdb) by a query; invalid for Null or no row.
    QVariant value(const QString& sql, bool secondFile = false) const;
    void exec(const QString& sql, const QVariantList& params = {}, bool secondFile = false) const;

    // Answers the next modal MsgForm with "&Conferma".
    void confirmNextMessage();
    // The lines of every MsgForm shown, in order, each message's lines joined by " / ".
    QStringList messages() const;
    int modalCount(const QString& windowName) const;

    ProgramFolder files;
    settings_common::SettingsProgram program;
    ScriptedDialogs dialogs;
    RecordingDesktopOpener desktop;
    QPointer<RecordingVideoBox> video;     // the last video box a window made
    QPointer<RecordingBrowserBox> browser;   // the last browser box
    QPointer<RecordingSpeechBox> voice;   // the last speech box

private:
    ProgramFolder workDir_;
};

}  // namespace testsupport
