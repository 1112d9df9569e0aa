#include "platform/media/VideoBox.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>
#include <cmath>

namespace media {

float VideoBox::gainOf(int volume)
{
    volume = std::clamp(volume, -10000, 0);
    if (volume <= -10000)
        return 0.0f;
    return float(std::pow(10.0, volume / 2000.0));   // hundredths of a dB: 20 * 100 per decade
}

PlayerVideoBox::PlayerVideoBox(QWidget* parent) : VideoBox(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

PlayerVideoBox::~PlayerVideoBox()
{
    if (player_)
        player_->stop();
}

void PlayerVideoBox::ensurePlayer()
{
    if (player_)
        return;
    screen_ = new QVideoWidget(this);
    screen_->setGeometry(rect());
    screen_->setAspectRatioMode(Qt::IgnoreAspectRatio);   // the video fills the box the layout gives
    screen_->show();
    audio_ = new QAudioOutput(this);
    audio_->setVolume(gainOf(volume_));
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(screen_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            emit playbackEnded();
    });
}

void PlayerVideoBox::setFile(const QString& path)
{
    ensurePlayer();
    file_ = path;
    player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void PlayerVideoBox::play()
{
    if (player_)
        player_->play();
}

void PlayerVideoBox::pause()
{
    if (player_)
        player_->pause();
}

void PlayerVideoBox::setVolume(int volume)
{
    volume_ = std::clamp(volume, -10000, 0);
    if (audio_)
        audio_->setVolume(gainOf(volume_));
}

void PlayerVideoBox::resizeEvent(QResizeEvent* e)
{
    VideoBox::resizeEvent(e);
    if (screen_)
        screen_->setGeometry(rect());
}

} // namespace media
