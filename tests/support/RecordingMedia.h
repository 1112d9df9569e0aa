#pragma once
// Recording doubles of the sound, music and video players: they play nothing, record what a window
// asked for, and let a test play the players' notices (end of a track, a track that fails).
#include "platform/media/Mp3Player.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// The test double: records every sound asked for, plays nothing.
class RecordingSound final : public media::SoundDevice {
public:
    void playSync(const QString& path) override
    {
        played.append(path);
        if (onPlay)
            onPlay(path);
    }
    QStringList played;
    // Runs while the "sound plays", so a test can look at the window at that moment.
    std::function<void(const QString&)> onPlay;
};

// The test double: records the commands; endOfTrack() and failTrack() send the notifications as
// the real player would.
class RecordingMp3Player final : public media::Mp3Player {
    Q_OBJECT
public:
    explicit RecordingMp3Player(QObject* parent = nullptr) : media::Mp3Player(parent) {}
    void setFileName(const QString& path) override { fileName_ = path; calls << QStringLiteral("file:") + path; }
    QString fileName() const override { return fileName_; }
    void stop() override { playing_ = false; calls << QStringLiteral("stop"); }
    void open() override { opened_ = fileName_; calls << QStringLiteral("open"); }
    void play() override
    {
        calls << QStringLiteral("play");
        if (!opened_.isEmpty()) {
            playing_ = true;
            played << opened_;
        }
    }
    void close() override { playing_ = false; opened_.clear(); calls << QStringLiteral("close"); }
    bool isPlaying() const override { return playing_; }

    // The track playing comes to its end.
    void endOfTrack()
    {
        playing_ = false;
        emit playbackEnded();
    }
    // The track opened turns out not to be playable.
    void failTrack()
    {
        playing_ = false;
        emit playbackFailed();
    }

    QStringList calls;    // "file:<path>", "stop", "open", "play", "close", in order
    QStringList played;   // the files each Play started, in order
    QString opened() const { return opened_; }

private:
    QString fileName_;
    QString opened_;
    bool playing_ = false;
};

// The test double: records what the window asked for; endOfMedia() plays the end of a video.
class RecordingVideoBox final : public media::VideoBox {
    Q_OBJECT
public:
    explicit RecordingVideoBox(QWidget* parent = nullptr) : media::VideoBox(parent) {}
    void setFile(const QString& path) override { file_ = path; calls << QStringLiteral("file:") + path; }
    QString file() const override { return file_; }
    void play() override { playing = true; calls << QStringLiteral("play"); }
    void pause() override { playing = false; calls << QStringLiteral("pause"); }
    void setVolume(int v) override { volume_ = v; calls << QStringLiteral("volume:%1").arg(v); }
    int volume() const override { return volume_; }
    void endOfMedia() { emit playbackEnded(); }

    QStringList calls;
    bool playing = false;

private:
    QString file_;
    int volume_ = 0;
};

} // namespace testsupport
