#include "platform/media/SoundDevice.h"
#include "platform/media/Wav.h"
#include "platform/files/TextFile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QThread>

#include <atomic>

namespace media {

namespace {

void warningSound()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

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

// The sound system's own complaint when there is no sound server (one per program, in Qt's words)
// is left out: tellSilence says it in the program's.
QtMessageHandler previousHandler = nullptr;
void quietAboutTheServer(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

QAudioDevice defaultOutput()
{
    previousHandler = qInstallMessageHandler(quietAboutTheServer);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previousHandler);
    return device;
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
    const QAudioDevice device = defaultOutput();
    if (device.isNull()) {
        tellSilence(NoDevice);   // no sound card: the program goes on silently
        return;
    }
    if (!device.isFormatSupported(sound->format)) {
        tellSilence(Refused, QStringLiteral("%1 Hz, %2 channels").arg(sound->format.sampleRate())
                                 .arg(sound->format.channelCount()));
        return;
    }

    QAudioSink sink(device, sound->format);
    QIODevice* io = sink.start();
    if (!io || sink.error() != QAudio::NoError) {
        tellSilence(Refused, QStringLiteral("error %1").arg(int(sink.error())));
        return;
    }
    tellSilence(Heard);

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
