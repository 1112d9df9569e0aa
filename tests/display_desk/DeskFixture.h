#pragma once
// A program folder in a temporary directory (settings database, call files, photos) and a reception
// desk built on it with scripted dialogs and a recording display window.
#include "display_server/DisplayInterfaces.h"
#include "display_server/FEbis.h"
#include "display_server/ShowProgram.h"
#include "platform/ui/Dialogs.h"
#include "support/FixedClock.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace deskfixture {

using quevshow::DeskPanel;
using quevshow::DisplayFactory;
using quevshow::DisplayWindow;
using quevshow::FEbis;
using quevshow::ShowProgram;

struct Operator {
    qint64 id;
    QVariant name;    // Null allowed
    QVariant photo;   // Null allowed
};

struct Settings {
    QVariant singleNumbering;                 // Null, 0 or -1
    QVariant mp3Folder;                       // Null or text
    std::vector<Operator> operators;
    bool seatRecord = true;                   // PostazioneUtente holds its one record
    std::array<QVariant, 8> seats{};          // Posto1ID..Posto8ID (Null when invalid)
};

// What the desk did to the display windows it loaded.
struct DisplayLog {
    int created = 0;
    int destroyed = 0;
    int shown = 0;
    QStringList names = QStringList(8, QStringLiteral("<unset>"));
    QStringList photos = QStringList(8, QStringLiteral("<unset>"));
    std::vector<int> volumes;
    DeskPanel* desk = nullptr;
};

class RecordingDisplay final : public DisplayWindow {
public:
    explicit RecordingDisplay(std::shared_ptr<DisplayLog> log) : log_(std::move(log)) { ++log_->created; }
    ~RecordingDisplay() override { ++log_->destroyed; }
    void setOperatorName(int counter, const QString& name) override { log_->names[counter - 1] = name; }
    void setOperatorPhoto(int counter, const QString& path) override { log_->photos[counter - 1] = path; }
    void showDisplay() override { ++log_->shown; }
    void setVideoVolume(int volume) override { log_->volumes.push_back(volume); }
private:
    std::shared_ptr<DisplayLog> log_;
};

class Fixture {
public:
    explicit Fixture(const Settings& settings);

    QString folder() const { return dir_.path(); }
    // The refresh then reads its bare names from an empty folder apart from the program folder.
    void useSeparateWorkingDirectory() { program.WorkingDirectory = work_.path(); }
    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    std::optional<QByteArray> readFile(const QString& name) const;
    void removeFile(const QString& name) const;

    // Runs SQL on the settings database (the test's own view of it).
    void exec(const QString& sql) const;
    QVariant seat(int counter) const;   // PostazioneUtente.Posto<k>ID

    // Builds the desk, runs its start-up, shows it and refreshes it.
    FEbis& startDesk(bool show = true);
    FEbis& desk() { return *desk_; }

    ShowProgram program;
    testsupport::ScriptedDialogs dialogs;
    testsupport::FixedClock clock;
    std::shared_ptr<DisplayLog> display = std::make_shared<DisplayLog>();

private:
    QTemporaryDir dir_;
    QTemporaryDir work_;
    std::unique_ptr<FEbis> desk_;
};

// Message windows shown so far whose lines include `text`.
int msgFormsWith(const testsupport::ScriptedDialogs& dialogs, const QString& text);
// Every MsgForm shown so far.
int msgForms(const testsupport::ScriptedDialogs& dialogs);

} // namespace deskfixture
