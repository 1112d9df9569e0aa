/*
 * Points a settings program's program-wide values at a temporary folder built from the shipped SQL
 * and at a separate working directory. It also routes the program's dialogs and desktop opener to
 * the fixture's scripted and recording doubles. Each video, browser or speech box a window makes
 * is remembered as the fixture's latest. Queries and statements open the chosen settings database
 * anew on every call.
 */
#include "settings_fixtures/SettingsFixture.h"

#include "shared_windows/MsgForm.h"
#include "platform/dao/Dao.h"
#include "platform/media/VideoBox.h"
#include "platform/web/BrowserBox.h"
#include "support/Messages.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QTest>

namespace testsupport {

SettingsFixture::SettingsFixture(const settings::Generation& generation) : files(generation, From::Sql), program(generation)
{
    program.ProgramFolder = files.path();
    program.WorkingDirectory = workDir_.path();
    program.dialogs = &dialogs;
    program.desktop = &desktop;
    // The makers capture this, so the fixture must outlive every window it serves; the QPointer
    // fields go null once a box is destroyed.
    program.makeVideoBox = [this](QWidget* parent) {
        auto* v = new RecordingVideoBox(parent);
        video = v;
        return v;
    };
    program.makeBrowserBox = [this](QWidget* parent) {
        auto* b = new RecordingBrowserBox(parent);
        browser = b;
        return b;
    };
    program.makeSpeechBox = [this](QObject* parent) {
        auto* s = new RecordingSpeechBox(parent);
        voice = s;
        return s;
    };
}

SettingsFixture::~SettingsFixture() = default;

QVariant SettingsFixture::value(const QString& sql, bool secondFile) const
{
    // A fresh connection per call, so the query sees only what the program has committed.
    auto db = dao::Database::open(secondFile ? program.secondSettingsFile().path : program.settingsFile().path);
    auto rs = db->openRecordset(sql);
    if (rs->eof())
        return {};
    return rs->value(0);
}

void SettingsFixture::exec(const QString& sql, const QVariantList& params, bool secondFile) const
{
    auto db = dao::Database::open(secondFile ? program.secondSettingsFile().path : program.settingsFile().path);
    db->execute(sql, params);
}

void SettingsFixture::confirmNextMessage()
{
    dialogs.modalResponders.push_back([](QDialog* d) {
        auto* m = qobject_cast<MsgForm*>(d);
        // On failure QVERIFY2 returns from this lambda, so a window that is not a MsgForm is never
        // clicked.
        QVERIFY2(m, "the next modal window is not MsgForm");
        m->PB1_Click(1);
    });
}

QStringList SettingsFixture::messages() const
{
    return testsupport::messages(dialogs);
}

int SettingsFixture::modalCount(const QString& windowName) const
{
    return testsupport::modalCount(dialogs, windowName);
}

}  // namespace testsupport
