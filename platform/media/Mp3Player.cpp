#include "platform/media/Mp3Player.h"
#include "platform/media/MediaEngine.h"
#include "platform/files/TextFile.h"

namespace media {

SystemMp3Player::SystemMp3Player(QObject* parent) : Mp3Player(parent) {}

SystemMp3Player::~SystemMp3Player()
{
    if (player_)
        engine::api()->destroy(player_);   // stops the track; no notice comes after
}

bool SystemMp3Player::ensurePlayer()
{
    if (player_)
        return true;
    const engine::Api* e = engine::api();
    if (!e)
        return false;
    player_ = e->create(
        this, [](void* self) { emit static_cast<SystemMp3Player*>(self)->playbackEnded(); },
        [](void* self) { emit static_cast<SystemMp3Player*>(self)->playbackFailed(); });
    return true;
}

void SystemMp3Player::stop()
{
    if (player_)
        engine::api()->stop(player_);
}

void SystemMp3Player::open()
{
    // The player opens the file itself, where a FIFO or a device would hold it: only a regular file
    // is handed on.
    const bool playable = fileName_.isEmpty() || files::checkRegular(fileName_) == files::ReadError::None;
    if (!playable || !ensurePlayer()) {
        // Nothing can play it: the track fails, as an unreadable one does, once this call is over.
        if (!fileName_.isEmpty())
            QMetaObject::invokeMethod(this, [this] { emit playbackFailed(); }, Qt::QueuedConnection);
        if (player_)
            engine::api()->setSource(player_, "");
        return;
    }
    engine::api()->setSource(player_, fileName_.toUtf8().constData());
}

void SystemMp3Player::play()
{
    if (player_ && engine::api()->hasSource(player_))
        engine::api()->play(player_);
}

void SystemMp3Player::close()
{
    if (!player_)
        return;
    engine::api()->stop(player_);
    engine::api()->setSource(player_, "");
}

bool SystemMp3Player::isPlaying() const
{
    return player_ && engine::api()->playing(player_);
}

} // namespace media
