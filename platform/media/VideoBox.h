#pragma once
// The video box of a window: a file, play, pause, a volume in hundredths of a decibel (0 full,
// -10000 silent) and a signal when a video has played to its end.
#include <QString>
#include <QStringList>
#include <QWidget>

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;

namespace media {

class VideoBox : public QWidget {
    Q_OBJECT
public:
    explicit VideoBox(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void setFile(const QString& path) = 0;
    virtual QString file() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // 0 full .. -10000 silent, hundredths of a decibel; values outside are clamped.
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;

    // The linear gain (0..1) of a volume in hundredths of a decibel.
    static float gainOf(int volume);

signals:
    // The video set by setFile has played to its end.
    void playbackEnded();
};

// The real box: Qt Multimedia's player drawing into a video widget that fills the box. The player
// is made at the first setFile, so a hidden video box costs nothing.
class PlayerVideoBox final : public VideoBox {
    Q_OBJECT
public:
    explicit PlayerVideoBox(QWidget* parent = nullptr);
    ~PlayerVideoBox() override;
    void setFile(const QString& path) override;
    QString file() const override { return file_; }
    void play() override;
    void pause() override;
    void setVolume(int volume) override;
    int volume() const override { return volume_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void ensurePlayer();
    QString file_;
    int volume_ = 0;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* screen_ = nullptr;
};

// The test double: records what the window asked for; endOfMedia() plays the end of a video.
class RecordingVideoBox final : public VideoBox {
    Q_OBJECT
public:
    explicit RecordingVideoBox(QWidget* parent = nullptr) : VideoBox(parent) {}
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

} // namespace media
