#pragma once
// A record of the chimes a program plays, for the end-to-end tests and for checking an office by
// hand: when the environment variable QUEVORA_CHIME_LOG names a file, Quevshow plays its chimes
// through this wrapper, which appends one line per chime to that file before the sound plays:
//   <milliseconds since 1970-01-01 UTC> <the chime's path> LF
// The file is opened, appended to and closed for each chime (O_APPEND), so it can be read at any
// time. Without the variable nothing is recorded and nothing changes. A file that cannot be
// written loses the line; the chime still plays.
#include "platform/media/SoundDevice.h"

#include <QString>
#include <memory>

namespace media {

class ChimeLog final : public SoundDevice {
public:
    ChimeLog(std::unique_ptr<SoundDevice> inner, QString logPath);
    void playSync(const QString& path) override;

    // The wrapper the environment asks for: a ChimeLog around `inner` when QUEVORA_CHIME_LOG is
    // set and not empty, else nullptr.
    static std::unique_ptr<SoundDevice> fromEnvironment(std::unique_ptr<SoundDevice> inner);

private:
    std::unique_ptr<SoundDevice> inner_;
    QString logPath_;
};

} // namespace media
