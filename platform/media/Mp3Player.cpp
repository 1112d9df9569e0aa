#include "platform/media/Mp3Player.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace media {

SystemMp3Player::SystemMp3Player(QObject* parent) : Mp3Player(parent) {}

SystemMp3Player::~SystemMp3Player()
{
    if (player_)
        player_->stop();
}

void SystemMp3Player::ensurePlayer()
{
    if (player_)
        return;
    audio_ = new QAudioOutput(this);
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(audio_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            emit playbackEnded();
        else if (s == QMediaPlayer::InvalidMedia)
            emit playbackFailed();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString&) {
        // A bad file reports both an error and an invalid status: one notification is enough.
        if (e != QMediaPlayer::NoError && player_->mediaStatus() != QMediaPlayer::InvalidMedia)
            emit playbackFailed();
    });
}

void SystemMp3Player::stop()
{
    if (player_)
        player_->stop();
}

void SystemMp3Player::open()
{
    ensurePlayer();
    player_->setSource(fileName_.isEmpty() ? QUrl()
                                           : QUrl::fromLocalFile(QFileInfo(fileName_).absoluteFilePath()));
}

void SystemMp3Player::play()
{
    if (player_ && !player_->source().isEmpty())
        player_->play();
}

void SystemMp3Player::close()
{
    if (!player_)
        return;
    player_->stop();
    player_->setSource(QUrl());
}

bool SystemMp3Player::isPlaying() const
{
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace media
