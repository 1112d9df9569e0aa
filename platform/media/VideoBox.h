#pragma once
// The video box of a window: a file, play, pause, a volume in hundredths of a decibel (0 full,
// -10000 silent) and a signal when a video has played to its end.
#include <QString>
#include <QStringList>
#include <QWidget>

struct quevmedia_player;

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
// is made at the first setFile, so a hidden video box costs nothing (nor loads Qt Multimedia,
// MediaEngine.h). Without the engine's module the box stays black.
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
    // Black wherever no video is drawn: before the first file, and without the engine's module.
    void paintEvent(QPaintEvent* e) override;

private:
    void ensurePlayer();
    QString file_;
    int volume_ = 0;
    quevmedia_player* player_ = nullptr;   // the engine's player, from the first setFile
    QWidget* screen_ = nullptr;            // its video widget, a child of the box
};

} // namespace media
