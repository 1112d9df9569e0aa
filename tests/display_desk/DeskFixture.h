#pragma once
// A program folder in a temporary directory (settings database, call files, photos) and a reception
// desk built on it with scripted dialogs and a recording display window.
#include "display_server/DisplayInterfaces.h"
#include "display_server/FEbis.h"
#include "display_server/ShowProgram.h"
#include "platform/ui/Dialogs.h"
#include "support/FixedClock.h"
#include "support/Messages.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDisplay.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

using quevshow::DeskPanel;
using quevshow::DisplayFactory;
using quevshow::DisplayWindow;
using quevshow::FEbis;
using quevshow::ShowProgram;

struct DeskOperator {
    qint64 id;
    QVariant name;    // Null allowed
    QVariant photo;   // Null allowed
};

struct DeskSettings {
    QVariant singleNumbering;                 // Null, 0 or -1
    QVariant mp3Folder;                       // Null or text
    std::vector<DeskOperator> operators;
    bool seatRecord = true;                   // PostazioneUtente holds its one record
    std::array<QVariant, 8> seats{};          // Posto1ID..Posto8ID (Null when invalid)
};

class DeskFixture {
public:
    explicit DeskFixture(const DeskSettings& settings);

    QString folder() const { return folder_.path(); }
    // The refresh then reads its bare names from an empty folder apart from the program folder.
    void useSeparateWorkingDirectory() { program.WorkingDirectory = work_.path(); }
    QString path(const QString& name) const { return folder_.path(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    std::optional<QByteArray> readFile(const QString& name) const;
    void removeFile(const QString& name) const;

    // Runs SQL on the settings database (the test's own view of it).
    void exec(const QString& sql) const;
    QVariant seat(int counter) const;   // PostazioneUtente.Posto<k>ID

    // Builds the desk, runs its start-up, shows it and refreshes it.
    FEbis& startDesk(bool show = true);
    FEbis& desk() { return *desk_; }
    // Another program's window takes the activation from the desk and gives it back, the events
    // reaching the desk as Qt hands them over on a desktop (so seen under X11 with a window manager):
    // the program turns inactive, the desk is deactivated and no window of the program has the
    // focus; then the program turns active, the desk gets its activation, and the focus.
    void comeBackFromAnotherProgram();

    ShowProgram program;
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::shared_ptr<DisplayLog> display = std::make_shared<DisplayLog>();

private:
    ProgramFolder folder_;
    ProgramFolder work_;
    std::unique_ptr<FEbis> desk_;
};

} // namespace testsupport
