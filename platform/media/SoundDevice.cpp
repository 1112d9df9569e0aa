#include "platform/media/SoundDevice.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/Wav.h"
#include "platform/files/TextFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace media {

namespace {

void warningSound()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

static_assert(int(SampleFormat::UInt8) == QUEVMEDIA_UINT8 && int(SampleFormat::Int16) == QUEVMEDIA_INT16
              && int(SampleFormat::Int32) == QUEVMEDIA_INT32 && int(SampleFormat::Float) == QUEVMEDIA_FLOAT);

// Why the last chime was not heard, so that each reason is told once, not at every call.
std::atomic<int> lastSilence{0};
enum Silence { Heard = 0, NoDevice = 1, Refused = 2 };

void tellSilence(Silence why, const QString& detail = {})
{
    if (lastSilence.exchange(why) == why || why == Heard)
        return;
    const QString program = QCoreApplication::applicationName();
    if (why == NoDevice)
        qWarning("%s: no sound device: the chime is not heard; calls are shown as usual.", qPrintable(program));
    else
        qWarning("%s: the sound device does not play the chime (%s): the chime is not heard; calls are shown "
                 "as usual.", qPrintable(program), qPrintable(detail));
}

} // namespace

SystemSound::SystemSound() = default;
SystemSound::~SystemSound() = default;

std::shared_ptr<const WavSound> SystemSound::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
    auto& slot = cache_[path];
    if (slot.sound && slot.mtimeMs == mtime && slot.size == info.size())
        return slot.sound;
    // Read like every file a person may have put in place: a regular file, without blocking, and
    // no larger than a chime can sensibly be (64 MiB is minutes of CD sound).
    const std::optional<QByteArray> bytes = files::readAll(path, qint64(64) << 20);
    if (!bytes)
        return nullptr;
    auto wav = parseWav(*bytes);
    if (!wav) {
        cache_.erase(path);
        return nullptr;
    }
    slot.mtimeMs = mtime;
    slot.size = info.size();
    slot.sound = std::make_shared<const WavSound>(std::move(*wav));
    return slot.sound;
}

void SystemSound::playSync(const QString& path)
{
    QElapsedTimer blocked;
    blocked.start();
    lastBlockedMs_ = 0;

    const auto sound = load(path);
    if (!sound || sound->pcm.isEmpty()) {
        warningSound();
        return;
    }
    // The sound device is reached through the engine's module, loaded by the first chime.
    const engine::Api* e = engine::api();
    if (!e) {
        tellSilence(NoDevice);   // no way to the sound card: the program goes on silently
        return;
    }
    // A device that stops taking data cannot hold the program longer than the sound plus a short
    // margin.
    const qint64 limitMs = sound->durationUs() / 1000 + 2000;
    char detail[128] = {};
    const int r = e->playPcm(sound->sampleRate, sound->channelCount, int(sound->sampleFormat), sound->pcm.constData(),
                             sound->pcm.size(), blocked.elapsed(), limitMs, detail, int(sizeof detail));
    if (r == QUEVMEDIA_NO_DEVICE) {
        tellSilence(NoDevice);   // no sound card: the program goes on silently
        return;
    }
    if (r != QUEVMEDIA_HEARD) {
        tellSilence(Refused, QString::fromUtf8(detail));
        return;
    }
    tellSilence(Heard);
    lastBlockedMs_ = blocked.elapsed();
}

} // namespace media
