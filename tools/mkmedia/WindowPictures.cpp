#include "WindowPictures.h"

#include "Drawing.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace windowpictures {

namespace {

using drawing::sans;
using drawing::softCircle;
using drawing::withAlpha;

const QColor kDeepBlue(0x1F, 0x3A, 0x5F);
const QColor kBlue(0x2E, 0x5C, 0x8A);
const QColor kSky(0xC9, 0xDC, 0xEE);

// A numbered ticket: a rounded card with a notch on each side and a dashed tear line.
void ticket(QPainter& p, const QRectF& r, const QString& number, QColor card, QColor ink)
{
    const double notch = r.width() * 0.16;
    QPainterPath path;
    path.addRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    QPainterPath notches;
    const double y = r.top() + r.height() * 0.62;
    notches.addEllipse(QPointF(r.left(), y), notch, notch);
    notches.addEllipse(QPointF(r.right(), y), notch, notch);
    p.setPen(Qt::NoPen);
    p.setBrush(card);
    p.drawPath(path.subtracted(notches));
    p.setPen(QPen(withAlpha(ink, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(r.left() + notch + 1, y), QPointF(r.right() - notch - 1, y));
    p.setPen(ink);
    p.setFont(sans(int(r.height() * 0.36), true));
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.08, r.width(), r.height() * 0.5), Qt::AlignCenter, number);
}

} // namespace

QImage consolePicture()
{
    // The console's client area: the call buttons on the left, the counter's name, number and state
    // on the right (white and yellow text), the command list below them.
    constexpr int w = 262, h = 110;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The window's own colour (&H00D6AA88), a little lighter at the top.
    QLinearGradient base(0, 0, 0, h);
    base.setColorAt(0.0, QColor(0x9C, 0xBB, 0xE0));
    base.setColorAt(1.0, QColor(0x7A, 0x9D, 0xCC));
    p.fillRect(img.rect(), base);
    softCircle(p, QPointF(0.15 * w, 0.1 * h), 0.5 * w, QColor(255, 255, 255, 40));
    for (int i = 0; i < 3; ++i) {
        QPainterPath band;
        const double x = 90 + 60 * i;
        band.moveTo(x, 0);
        band.lineTo(x + 22, 0);
        band.lineTo(x - 28, h);
        band.lineTo(x - 50, h);
        band.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawPath(band);
    }

    // A deep blue panel behind the three labels on the right, so that white text reads on it.
    const QRectF panel(146, 4, 111, 65);
    QLinearGradient g(panel.topLeft(), panel.bottomRight());
    g.setColorAt(0.0, kBlue);
    g.setColorAt(1.0, kDeepBlue);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(g);
    p.drawRoundedRect(panel, 5, 5);

    // A ticket between the buttons and the panel.
    p.save();
    p.translate(125, 36);
    p.rotate(-12);
    ticket(p, QRectF(-12, -24, 24, 46), QStringLiteral("Q"), QColor(255, 255, 255, 225), kBlue);
    p.restore();

    // A thin light rule along the bottom, under the buttons and the list.
    p.fillRect(QRectF(8, h - 8, w - 16, 1), QColor(255, 255, 255, 70));
    return img;
}

QImage pathDialogPicture()
{
    // A server with the shared folder and three PCs that reach it, on the white dialog. The box is
    // placed 16 pixels above the dialog's top: nothing of note in the top strip.
    constexpr int w = 233, h = 224;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    softCircle(p, QPointF(w / 2.0, 118), 112, withAlpha(kSky, 150));

    // The network: from the server down to a bar, and from the bar to each PC.
    const double bus = 138;
    const double pcs[3] = {44, w / 2.0, w - 44.0};
    p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w / 2.0, 112), QPointF(w / 2.0, bus));
    p.drawLine(QPointF(pcs[0], bus), QPointF(pcs[2], bus));
    for (double x : pcs)
        p.drawLine(QPointF(x, bus), QPointF(x, 156));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3F, 0xA9, 0x5B));
    for (double x : {80.0, 152.0})
        p.drawEllipse(QPointF(x, bus), 3.2, 3.2);
    p.drawEllipse(QPointF(w / 2.0, 124), 3.2, 3.2);

    // The server tower.
    const QRectF tower(w / 2.0 - 24, 34, 48, 80);
    QLinearGradient tg(tower.topLeft(), tower.topRight());
    tg.setColorAt(0.0, kBlue);
    tg.setColorAt(1.0, kDeepBlue);
    p.setBrush(tg);
    p.setPen(QPen(kDeepBlue.darker(130), 1));
    p.drawRoundedRect(tower, 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(tower.left() + 8, tower.top() + 12 + 9 * i),
                   QPointF(tower.right() - 8, tower.top() + 12 + 9 * i));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5C, 0xE0, 0x7E));
    p.drawEllipse(QPointF(tower.right() - 9, tower.bottom() - 9), 2.6, 2.6);

    // The shared folder in front of the tower.
    const QRectF folder(w / 2.0 + 2, 76, 44, 32);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(folder.left(), folder.top() - 6, 18, 10), 2, 2);
    p.setBrush(QColor(0xE8, 0xA8, 0x2E));
    p.drawPath(tab);
    QLinearGradient fg(folder.topLeft(), folder.bottomLeft());
    fg.setColorAt(0.0, QColor(0xFF, 0xD2, 0x6A));
    fg.setColorAt(1.0, QColor(0xF0, 0xB0, 0x3A));
    p.setBrush(fg);
    p.setPen(QPen(QColor(0xC8, 0x86, 0x1E), 1));
    p.drawRoundedRect(folder, 3, 3);
    // Two sheets peeking out: the call files.
    p.setPen(QPen(QColor(0xC8, 0x86, 0x1E, 160), 1));
    p.drawLine(QPointF(folder.left() + 8, folder.top() + 10), QPointF(folder.right() - 8, folder.top() + 10));
    p.drawLine(QPointF(folder.left() + 8, folder.top() + 17), QPointF(folder.right() - 14, folder.top() + 17));

    // The PCs.
    for (int i = 0; i < 3; ++i) {
        const double x = pcs[i];
        const QRectF screen(x - 21, 156, 42, 30);
        p.setPen(QPen(kDeepBlue, 1.5));
        p.setBrush(QColor(0x3B, 0x4A, 0x5C));
        p.drawRoundedRect(screen, 3, 3);
        QLinearGradient sg(screen.topLeft(), screen.bottomRight());
        sg.setColorAt(0.0, QColor(0xA9, 0xD2, 0xF2));
        sg.setColorAt(1.0, QColor(0x4F, 0x8F, 0xC8));
        p.setPen(Qt::NoPen);
        p.setBrush(sg);
        p.drawRect(screen.adjusted(3, 3, -3, -3));
        p.setPen(Qt::white);
        p.setFont(sans(12, true));
        p.drawText(screen.adjusted(3, 3, -3, -3), Qt::AlignCenter, QString::number(i + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(kDeepBlue);
        p.drawRect(QRectF(x - 4, screen.bottom(), 8, 6));
        p.drawRoundedRect(QRectF(x - 14, screen.bottom() + 6, 28, 4), 2, 2);
    }
    return img;
}

QImage messagePicture()
{
    // The message window: black, with a light band at the top where the dark grey heading and the
    // grey rule sit (right half, down to about 50 pixels), a speech bubble in the middle, and black
    // below 195 pixels, where the five white message lines and the buttons are.
    constexpr int w = 558, h = 361;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The band: its lower edge rises from 60 pixels on the right to 34 on the left.
    QPainterPath band;
    band.moveTo(0, 0);
    band.lineTo(w, 0);
    band.lineTo(w, 60);
    band.cubicTo(0.7 * w, 62, 0.35 * w, 30, 0, 34);
    band.closeSubpath();
    QLinearGradient bg(0, 0, 0, 62);
    bg.setColorAt(0.0, QColor(0xF7, 0xF9, 0xFC));
    bg.setColorAt(1.0, QColor(0xD3, 0xDD, 0xE8));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(band);
    // A blue glow along its edge.
    QPainterPath edge;
    edge.moveTo(w, 60);
    edge.cubicTo(0.7 * w, 62, 0.35 * w, 30, 0, 34);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kBlue.lighter(150), 200), 2));
    p.drawPath(edge);
    p.setPen(QPen(withAlpha(kBlue, 90), 6));
    p.drawPath(edge.translated(0, 4));

    // Soft blue light in the middle.
    softCircle(p, QPointF(0.22 * w, 130), 150, QColor(0x2E, 0x5C, 0x8A, 120));
    softCircle(p, QPointF(0.78 * w, 150), 120, QColor(0x1F, 0x3A, 0x5F, 110));

    // A speech bubble with three dots.
    const QRectF bubble(58, 86, 150, 80);
    QPainterPath b;
    b.addRoundedRect(bubble, 22, 22);
    QPainterPath tail;
    tail.moveTo(bubble.left() + 36, bubble.bottom() - 4);
    tail.lineTo(bubble.left() + 22, bubble.bottom() + 24);
    tail.lineTo(bubble.left() + 62, bubble.bottom() - 4);
    tail.closeSubpath();
    QLinearGradient bbg(bubble.topLeft(), bubble.bottomLeft());
    bbg.setColorAt(0.0, kBlue.lighter(130));
    bbg.setColorAt(1.0, kDeepBlue);
    p.setPen(QPen(withAlpha(QColor(255, 255, 255), 110), 1.5));
    p.setBrush(bbg);
    p.drawPath(b.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(bubble.center().x() - 34 + 34 * i, bubble.center().y()), 8, 8);

    // Three thin rising arcs on the right: the message going out.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0x8F, 0xB8, 0xE0, 170 - 40 * i), 3, Qt::SolidLine, Qt::RoundCap));
        const double r = 26 + 18 * i;
        p.drawArc(QRectF(236 - r, 126 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }

    // A faint rule above the message lines.
    p.fillRect(QRectF(44, 196, w - 88, 1), QColor(0x2E, 0x5C, 0x8A, 140));
    return img;
}

QImage deskHeaderPicture()
{
    // The reception desk's header (Image1, 10545 x 2535 twips): a deep blue band at the top, where
    // the light numbering text sits, fading to a pale sky, with soft discs on the right.
    constexpr int w = 703, h = 169;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, kDeepBlue);
    g.setColorAt(0.22, kBlue);
    g.setColorAt(0.55, kSky);
    g.setColorAt(1.0, QColor(0xF4, 0xF8, 0xFC));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 4; ++i) {
        const double r = h * (0.18 + 0.06 * i);
        softCircle(p, QPointF(w * (0.70 + 0.075 * i), h * (0.62 - 0.05 * i)), r, QColor(255, 255, 255, 150));
    }
    p.setPen(QPen(withAlpha(kDeepBlue, 90), 2));
    p.drawLine(0, h - 1, w, h - 1);
    return img;
}

QImage programIcon()
{
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setFont(sans(40, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Q"));
    return img;
}

// The statistics window's banner (360 x 72, its top left corner): a blue gradient, three bars of a
// chart and the program's name.
QImage statisticsBanner()
{
    const QSize size(360, 72);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x12, 0x3B, 0x6B));
    g.setColorAt(1, QColor(0x2E, 0x7D, 0xC4));
    p.fillRect(img.rect(), g);
    const double h = size.height();
    const double bar = h * 0.16;
    const double base = h * 0.82;
    const double heights[] = {0.30, 0.52, 0.40};
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(h * 0.18 + i * bar * 1.4, base - h * heights[i], bar, h * heights[i]),
                   QColor(255, 255, 255, 210));
    p.setFont(sans(int(h * 0.42), true));
    p.setPen(Qt::white);
    p.drawText(QRectF(h * 0.95, 0, size.width() - h, h * 0.66), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("QUEVORA"));
    p.setFont(sans(std::max(8, int(h * 0.16)), false));
    p.setPen(QColor(0xD6, 0xE6, 0xF5));
    p.drawText(QRectF(h * 0.98, h * 0.66, size.width() - h, h * 0.3), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("gestione code e chiamate"));
    return img;
}

bool writeAll(const QString& outDir)
{
    const QDir dir(outDir);
    if (!QDir().mkpath(outDir))
        return false;
    bool ok = true;
    ok &= consolePicture().save(dir.filePath(QStringLiteral("console.png")), "PNG");
    ok &= pathDialogPicture().save(dir.filePath(QStringLiteral("imporete.png")), "PNG");
    ok &= messagePicture().save(dir.filePath(QStringLiteral("msgform.png")), "PNG");
    ok &= deskHeaderPicture().save(dir.filePath(QStringLiteral("deskheader.png")), "PNG");
    ok &= programIcon().save(dir.filePath(QStringLiteral("icon.png")), "PNG");
    ok &= statisticsBanner().save(dir.filePath(QStringLiteral("statbanner.png")), "PNG");
    return ok;
}

} // namespace windowpictures
