#pragma once
// The chime's player. playSync returns only when the sound has ended: the caller's thread is
// blocked for the length of the sound, with no event loop running meanwhile (no timer fires, no
// window redraws), as the display's chime requires.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace media {

struct WavSound;

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Plays the WAV file to its end and then returns. A file that cannot be read or played gives
    // the system's short warning sound instead; without a sound device it returns at once, and the
    // program says so once, in one line on the standard error (not at every call).
    virtual void playSync(const QString& path) = 0;
};

// The sound card through Qt Multimedia's sink, fed in push mode and waited on without an event loop.
// Qt Multimedia is loaded (libquevmedia.so, MediaEngine.h) by the first chime that can be read; a
// program that cannot load it treats the chime as it does a machine without a sound device.
class SystemSound final : public SoundDevice {
public:
    SystemSound();
    ~SystemSound() override;
    void playSync(const QString& path) override;

    // How long the last playSync blocked, in milliseconds (for the program's own checks).
    qint64 lastBlockedMs() const { return lastBlockedMs_; }

private:
    std::shared_ptr<const WavSound> load(const QString& path);
    struct Cached {
        qint64 mtimeMs = -1;
        qint64 size = -1;
        std::shared_ptr<const WavSound> sound;
    };
    std::map<QString, Cached> cache_;   // the chime is one file played again and again
    qint64 lastBlockedMs_ = 0;
};

} // namespace media
