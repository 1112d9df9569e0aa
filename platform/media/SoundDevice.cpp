#include "platform/media/SoundDevice.h"
#include "platform/media/Wav.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QThread>

namespace media {

namespace {

void warningSound()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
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
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = f.readAll();
    f.close();
    auto wav = parseWav(bytes);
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
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(sound->format))
        return;   // no sound card, or none that takes this sound: the program goes on silently

    QAudioSink sink(device, sound->format);
    QIODevice* io = sink.start();
    if (!io || sink.error() != QAudio::NoError)
        return;

    const qint64 durationMs = sound->durationUs() / 1000;
    // The device is fed by this thread alone; no event loop runs while the sound plays. A device
    // that stops taking data cannot hold the program longer than the sound plus a short margin.
    const qint64 limitMs = durationMs + 2000;
    const char* data = sound->pcm.constData();
    qint64 left = sound->pcm.size();
    while (left > 0 && blocked.elapsed() < limitMs) {
        const qint64 room = sink.bytesFree();
        if (room > 0) {
            const qint64 wrote = io->write(data, std::min(room, left));
            if (wrote < 0)
                break;
            data += wrote;
            left -= wrote;
            if (wrote > 0)
                continue;
        }
        QThread::msleep(5);
        if (sink.error() != QAudio::NoError && sink.error() != QAudio::UnderrunError)
            break;
    }
    // Wait for what is still buffered to reach the speaker.
    const qint64 playedUs = qint64(sound->pcm.size() - left) * 1000000
        / std::max(1, sound->format.bytesPerFrame() * sound->format.sampleRate());
    while (blocked.elapsed() < limitMs) {
        if (sink.processedUSecs() >= playedUs)
            break;
        if (blocked.elapsed() * 1000 >= playedUs + 250000)   // the device's clock lags: the sound has ended
            break;
        QThread::msleep(5);
    }
    sink.stop();
    lastBlockedMs_ = blocked.elapsed();
}

} // namespace media
