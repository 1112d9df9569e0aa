#include "platform/media/VideoBox.h"

#include "platform/media/MediaEngine.h"
#include "platform/files/TextFile.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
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
    // The box paints every pixel itself (paintEvent): the toolkit fills nothing for it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

PlayerVideoBox::~PlayerVideoBox()
{
    if (player_)
        engine::api()->destroy(player_);   // stops the video; its widget goes with the box
}

void PlayerVideoBox::ensurePlayer()
{
    if (player_)
        return;
    const engine::Api* e = engine::api();
    if (!e)
        return;   // no engine: the box stays black
    player_ = e->create(this, [](void* self) { emit static_cast<PlayerVideoBox*>(self)->playbackEnded(); }, nullptr);
    e->setGain(player_, gainOf(volume_));
    screen_ = e->screen(player_, this);
    screen_->setGeometry(rect());
    screen_->show();
}

void PlayerVideoBox::setFile(const QString& path)
{
    ensurePlayer();
    file_ = path;
    // The player opens the file itself, where a FIFO or a device would hold it: only a regular file
    // is handed on. Anything else plays as a bad file does: the box stays black.
    const bool playable = !path.isEmpty() && files::checkRegular(path) == files::ReadError::None;
    if (player_)
        engine::api()->setSource(player_, playable ? path.toUtf8().constData() : "");
}

void PlayerVideoBox::play()
{
    if (player_)
        engine::api()->play(player_);
}

void PlayerVideoBox::pause()
{
    if (player_)
        engine::api()->pause(player_);
}

void PlayerVideoBox::setVolume(int volume)
{
    volume_ = std::clamp(volume, -10000, 0);
    if (player_)
        engine::api()->setGain(player_, gainOf(volume_));
}

void PlayerVideoBox::paintEvent(QPaintEvent* e)
{
    QPainter(this).fillRect(e->rect(), Qt::black);
}

void PlayerVideoBox::resizeEvent(QResizeEvent* e)
{
    VideoBox::resizeEvent(e);
    if (screen_)
        screen_->setGeometry(rect());
}

} // namespace media
