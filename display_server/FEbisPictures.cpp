#include "display_server/FEbisPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quevshow {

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

} // namespace quevshow
