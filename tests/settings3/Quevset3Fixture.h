#pragma once
// A Quevset3 program folder (copies of the shipped QV3.mdb, QV3A.mdb and the logo), the program-wide
// values over it with scripted dialogs and a recording sound device, and the test's own view of the
// database: every stored value, to tell exactly what a save changed.
#include "platform/media/SoundDevice.h"
#include "platform/ui/Dialogs.h"
#include "settings3/SplasModule.h"
#include "settings3/panels/CallPopupPanel.h"
#include "settings3/panels/CallTimePanel.h"
#include "settings3/panels/ChimePanel.h"
#include "settings3/panels/NumberingPanel.h"
#include "settings3/panels/PositionPanel.h"
#include "settings3/panels/ResolutionPanel.h"
#include "settings_common/SettingsProgram.h"
#include "support/ProgramFolder.h"
#include "support/Files.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"

#include <QMap>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace testsupport {

class Quevset3Fixture {
public:
    Quevset3Fixture();
    ~Quevset3Fixture();

    QString folder() const { return files.path(); }
    QString database() const { return files.database(); }   // QV3.mdb
    // Runs SQL on the database (the test's own connection).
    void exec(const QString& sql, const QVariantList& params = {}) const;

    // Builds the start window and runs its start-up (true: it loaded).
    quevset3::SplasModule& start(bool expectLoaded = true);
    quevset3::SplasModule& window() { return *window_; }

    // The messages MsgForm showed, each as its visible lines (heading and buttons left out).
    QList<QStringList> messages() const;
    // Answers the next MsgForm question with "C&hiudi" (false) or "&Conferma" (true).
    void answerNextMessage(bool confirm);

    ProgramFolder files{settings::kGeneration3};
    ScriptedDialogs dialogs;
    RecordingSound sound;
    settings_common::SettingsProgram program{settings::kGeneration3};
    QList<QUrl> openedPages;

private:
    std::unique_ptr<quevset3::SplasModule> window_;
};

// The start window's panel of class P, built by its command; the test program stops when the
// command has not built it.
template <class P>
P& panel(quevset3::SplasModule& window)
{
    P* p = window.findChild<P*>(QString(), Qt::FindDirectChildrenOnly);
    if (!p)
        qFatal("%s not built", P::staticMetaObject.className());
    return *p;
}

}  // namespace testsupport
