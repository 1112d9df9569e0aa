#include "display_server/FEbisPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace desk {

QPixmap headerPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A deep blue band at the top (where the light numbering text sits) fading to a pale sky.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0.0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(0.22, QColor(0x2E, 0x5C, 0x8A));
    g.setColorAt(0.55, QColor(0xC9, 0xDC, 0xEE));
    g.setColorAt(1.0, QColor(0xF4, 0xF8, 0xFC));
    p.fillRect(pm.rect(), g);
    // Soft discs on the right: the numbered tickets of a waiting room.
    const int h = size.height();
    for (int i = 0; i < 4; ++i) {
        const double r = h * (0.18 + 0.06 * i);
        const QPointF c(size.width() * (0.70 + 0.075 * i), h * (0.62 - 0.05 * i));
        QRadialGradient rg(c, r);
        rg.setColorAt(0.0, QColor(255, 255, 255, 150));
        rg.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(rg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, r, r);
    }
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F, 90), 2));
    p.drawLine(0, h - 1, size.width(), h - 1);
    return pm;
}

QPixmap exitPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0.0, QColor(0xED, 0xF3, 0xF9));
    g.setColorAt(1.0, QColor(0xC7, 0xD8, 0xED));
    p.fillRect(pm.rect(), g);
    // An open door on the left half: the way out.
    const double unit = size.height() / 10.0;
    const QRectF frame(unit * 1.5, unit * 2.0, unit * 3.2, unit * 6.0);
    p.setPen(QPen(QColor(0x44, 0x46, 0x50), unit * 0.18));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(frame);
    QPainterPath door;
    door.moveTo(frame.topLeft());
    door.lineTo(frame.left() + frame.width() * 0.62, frame.top() + unit * 0.6);
    door.lineTo(frame.left() + frame.width() * 0.62, frame.bottom() + unit * 0.4);
    door.lineTo(frame.bottomLeft());
    door.closeSubpath();
    p.setBrush(QColor(0x2E, 0x5C, 0x8A));
    p.drawPath(door);
    p.setBrush(QColor(0xED, 0xD8, 0xC7));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.5, frame.center().y()), unit * 0.16, unit * 0.16);
    return pm;
}

QIcon programIcon()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2E, 0x5C, 0x8A));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(pm);
}

} // namespace desk
