#pragma once
// The music player of the reception desk, driven as a multimedia control is: a file name, then the
// commands Stop, Open, Play and Close, and a notification when the track has played to its end.
#include <QObject>
#include <QString>
#include <QStringList>

struct quevmedia_player;

namespace media {

class Mp3Player : public QObject {
    Q_OBJECT
public:
    explicit Mp3Player(QObject* parent = nullptr) : QObject(parent) {}
    // The file that Open opens.
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void stop() = 0;
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void close() = 0;
    // True from Play until Stop, Close or the end of the track.
    virtual bool isPlaying() const = 0;

signals:
    // The track opened has played to its end (not sent for Stop or Close).
    void playbackEnded();
    // The track opened cannot be read or played.
    void playbackFailed();
};

// The real player: Qt Multimedia on the default sound device. The player is made at the first
// Open, so a desk that never plays music never opens the sound device (nor loads Qt Multimedia,
// MediaEngine.h). Without the engine's module every track opened fails.
class SystemMp3Player final : public Mp3Player {
    Q_OBJECT
public:
    explicit SystemMp3Player(QObject* parent = nullptr);
    ~SystemMp3Player() override;
    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void stop() override;
    void open() override;
    void play() override;
    void close() override;
    bool isPlaying() const override;

private:
    bool ensurePlayer();
    QString fileName_;
    quevmedia_player* player_ = nullptr;   // the engine's player, from the first Open
};

} // namespace media
