#pragma once
// A display window that records what the reception desk did to it, in place of the real LaMain
// (header only: for the test programs that link the display server).
#include "display_server/DisplayInterfaces.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// What the desk did to the display windows it loaded.
struct DisplayLog {
    int created = 0;
    int destroyed = 0;
    int shown = 0;
    QStringList names = QStringList(8, QStringLiteral("<unset>"));
    QStringList photos = QStringList(8, QStringLiteral("<unset>"));
    std::vector<int> volumes;
    quevshow::DeskPanel* desk = nullptr;
};

class RecordingDisplay final : public quevshow::DisplayWindow {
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

// A factory that loads recording displays writing to `log` (and keeps the desk panel they were
// given in log->desk).
inline quevshow::DisplayFactory recordingDisplays(std::shared_ptr<DisplayLog> log)
{
    return [log](quevshow::ShowProgram&, quevshow::DeskPanel& panel) -> std::unique_ptr<quevshow::DisplayWindow> {
        log->desk = &panel;
        return std::make_unique<RecordingDisplay>(log);
    };
}

}  // namespace testsupport
