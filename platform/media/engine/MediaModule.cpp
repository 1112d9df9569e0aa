// Sound and video over Qt Multimedia, built as a module of its own (libquevmedia.so, beside the
// programs) and loaded at the first chime, track or video a program plays. Linked into a program,
// Qt Multimedia (and with it the sound server's client, the codecs and Qt Network) would be loaded
// at every start, before the first window, whether or not anything is ever played.
#include "platform/media/engine/MediaModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>
#include <cstring>

namespace {

// The sound system's own complaint when there is no sound server (one per program, in Qt's words)
// is left out: the program says it in its own.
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

QAudioFormat::SampleFormat sampleFormatOf(int format)
{
    switch (format) {
    case QUEVMEDIA_UINT8:
        return QAudioFormat::UInt8;
    case QUEVMEDIA_INT16:
        return QAudioFormat::Int16;
    case QUEVMEDIA_INT32:
        return QAudioFormat::Int32;
    case QUEVMEDIA_FLOAT:
        return QAudioFormat::Float;
    default:
        return QAudioFormat::Unknown;
    }
}

void tell(char* detail, int detailSize, const QString& text)
{
    if (!detail || detailSize <= 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    const size_t n = std::min(size_t(utf8.size()), size_t(detailSize - 1));
    std::memcpy(detail, utf8.constData(), n);
    detail[n] = '\0';
}

} // namespace

// The player behind the music and video players: a media player, its sound output and, for a
// video, the screen it draws on.
struct quevmedia_player {
    QAudioOutput audio;
    QMediaPlayer player;   // made after its output and gone before it
    QVideoWidget* screen = nullptr;
    QMetaObject::Connection status, error;   // the notices to the program
    bool failedTold = false;   // the source set last has been reported as failed
};

extern "C" {

Q_DECL_EXPORT int quevmedia_play_pcm(int sampleRate, int channelCount, int sampleFormat, const char* pcm,
                                     long long bytes, long long elapsedMs, long long limitMs, char* detail,
                                     int detailSize)
{
    QElapsedTimer own;
    own.start();
    auto blockedMs = [&] { return elapsedMs + own.elapsed(); };

    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channelCount);
    format.setSampleFormat(sampleFormatOf(sampleFormat));

    const QAudioDevice device = defaultOutput();
    if (device.isNull())
        return QUEVMEDIA_NO_DEVICE;   // no sound card: the program goes on silently
    if (!device.isFormatSupported(format)) {
        tell(detail, detailSize, QStringLiteral("%1 Hz, %2 channels").arg(sampleRate).arg(channelCount));
        return QUEVMEDIA_REFUSED;
    }

    QAudioSink sink(device, format);
    QIODevice* io = sink.start();
    if (!io || sink.error() != QAudio::NoError) {
        tell(detail, detailSize, QStringLiteral("error %1").arg(int(sink.error())));
        return QUEVMEDIA_REFUSED;
    }

    // The device is fed by this thread alone; no event loop runs while the sound plays. A device
    // that stops taking data cannot hold the program longer than the caller's limit.
    const char* data = pcm;
    qint64 left = bytes;
    while (left > 0 && blockedMs() < limitMs) {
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
    const qint64 playedUs = qint64(bytes - left) * 1000000
        / std::max(1, format.bytesPerFrame() * format.sampleRate());
    while (blockedMs() < limitMs) {
        if (sink.processedUSecs() >= playedUs)
            break;
        if (blockedMs() * 1000 >= playedUs + 250000)   // the device's clock lags: the sound has ended
            break;
        QThread::msleep(5);
    }
    sink.stop();
    return QUEVMEDIA_HEARD;
}

Q_DECL_EXPORT int quevmedia_has_output(void)
{
    return defaultOutput().isNull() ? 0 : 1;
}

Q_DECL_EXPORT quevmedia_player* quevmedia_player_create(void* context, quevmedia_notice ended,
                                                        quevmedia_notice failed)
{
    auto* p = new quevmedia_player;
    p->player.setAudioOutput(&p->audio);
    QMediaPlayer* player = &p->player;
    // A bad file reports both an error and an invalid status, in either order: the program hears
    // of the failure once for each source set.
    auto fail = [p, context, failed] {
        if (p->failedTold || !failed)
            return;
        p->failedTold = true;
        failed(context);
    };
    p->status = QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                                 [context, ended, fail](QMediaPlayer::MediaStatus s) {
                                     if (s == QMediaPlayer::EndOfMedia && ended)
                                         ended(context);
                                     else if (s == QMediaPlayer::InvalidMedia)
                                         fail();
                                 });
    p->error = QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                                [fail](QMediaPlayer::Error e, const QString&) {
                                    if (e != QMediaPlayer::NoError)
                                        fail();
                                });
    return p;
}

Q_DECL_EXPORT void quevmedia_player_destroy(quevmedia_player* p)
{
    if (!p)
        return;
    QObject::disconnect(p->status);   // no notice from here on
    QObject::disconnect(p->error);
    p->player.stop();
    delete p;
}

Q_DECL_EXPORT QWidget* quevmedia_player_screen(quevmedia_player* p, QWidget* parent)
{
    if (!p->screen) {
        p->screen = new QVideoWidget(parent);
        p->screen->setAspectRatioMode(Qt::IgnoreAspectRatio);   // the video fills the box the layout gives
        p->player.setVideoOutput(p->screen);
    }
    return p->screen;
}

Q_DECL_EXPORT void quevmedia_player_set_source(quevmedia_player* p, const char* utf8Path)
{
    const QString path = QString::fromUtf8(utf8Path);
    p->failedTold = false;
    p->player.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

Q_DECL_EXPORT int quevmedia_player_has_source(quevmedia_player* p)
{
    return p->player.source().isEmpty() ? 0 : 1;
}

Q_DECL_EXPORT void quevmedia_player_play(quevmedia_player* p)
{
    p->player.play();
}

Q_DECL_EXPORT void quevmedia_player_pause(quevmedia_player* p)
{
    p->player.pause();
}

Q_DECL_EXPORT void quevmedia_player_stop(quevmedia_player* p)
{
    p->player.stop();
}

Q_DECL_EXPORT int quevmedia_player_playing(quevmedia_player* p)
{
    return p->player.playbackState() == QMediaPlayer::PlayingState ? 1 : 0;
}

Q_DECL_EXPORT void quevmedia_player_set_gain(quevmedia_player* p, float gain)
{
    p->audio.setVolume(gain);
}

} // extern "C"
