/*
 * Draws the start window's pictures in code at whatever size the caller asks for. Each drawing
 * starts from a transparent pixmap from blank() and scales its shapes from that pixmap's width and
 * height, so one function serves any control size. startLogo first tries the logo file in the
 * program folder, taken from the warm-up cache, and draws a substitute only when that gives no
 * image. The close icon alone has a fixed 64 x 64 size.
 */
#include "settings3/StartPictures.h"

#include "platform/files/Paths.h"
#include "platform/ui/WarmUp.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quevset3 {

namespace {
QPixmap blank(const QSize& size)
{
    // An empty size is raised to 1 x 1 so the painter always has a valid surface; the transparent
    // fill lets the control behind show through wherever nothing is drawn.
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    pm.fill(Qt::transparent);
    return pm;
}
}  // namespace

QString startLogoFile(const QString& programFolder)
{
    return files::joinPath(programFolder, QStringLiteral("\\QV3Logo.png"));
}

QPixmap startLogo(const QString& programFolder, const QSize& size)
{
    const QString path = startLogoFile(programFolder);
    // The file is only looked up when a folder is given and the file exists; a null image,
    // whatever the reason, falls through to the drawn logo.
    QImage shipped;
    if (!programFolder.isEmpty() && files::fileExists(path))
        shipped = ui::warmedPicture(path);   // decoded at start by the program's warm-up, if it named it
    if (!shipped.isNull())
        return QPixmap::fromImage(shipped.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // Drawn in the logo's colours when the picture is not in the folder.
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawn logo is sized from the height: a square badge of 0.8h inset by 0.1h on the left,
    // and the name written in the strip from x = h to the right edge; at h = 100 the badge spans
    // 10 to 90.
    const double h = pm.height();
    const QRectF ticket(h * 0.1, h * 0.1, h * 0.8, h * 0.8);
    p.setBrush(QColor(0x13, 0x3F, 0x8C));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(ticket, h * 0.1, h * 0.1);
    QFont f;
    f.setBold(true);
    f.setPixelSize(int(h * 0.55));
    p.setFont(f);
    p.setPen(QColor(0xFF, 0xC8, 0x3C));
    p.drawText(ticket, Qt::AlignCenter, QStringLiteral("3"));
    f.setPixelSize(int(h * 0.3));
    p.setFont(f);
    p.setPen(QColor(0x13, 0x3F, 0x8C));
    p.drawText(QRectF(h, 0, pm.width() - h, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quevora"));
    return pm;
}

QIcon closeButtonIcon()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A power switch: a red disc with the broken ring and its bar.
    QRadialGradient g(QPointF(26, 24), 40);
    g.setColorAt(0.0, QColor(0xF2, 0x6B, 0x5B));
    g.setColorAt(1.0, QColor(0xA8, 0x1E, 0x14));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x6E, 0x10, 0x0A), 2));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree counter-clockwise from three o'clock: starting
    // at 120 and spanning 300 degrees leaves the 60 degree gap at the top where the bar is drawn.
    p.drawArc(QRectF(18, 18, 28, 28), 120 * 16, 300 * 16);
    p.drawLine(QPointF(32, 13), QPointF(32, 31));
    return QIcon(pm);
}

QPixmap screenPicture(const QString& caption, const QSize& size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pm.width(), h = pm.height();
    // The screen takes the upper 72% of the height, starting at 4%; the neck (76% to 88%) and the
    // foot (87% to 94%) fill most of what is left.
    const QRectF panel(w * 0.05, h * 0.04, w * 0.9, h * 0.72);
    p.setPen(QPen(QColor(0x22, 0x22, 0x28), 2));
    p.setBrush(QColor(0x30, 0x30, 0x36));
    p.drawRoundedRect(panel, 4, 4);
    QLinearGradient glass(panel.topLeft(), panel.bottomRight());
    glass.setColorAt(0.0, QColor(0x5C, 0xA8, 0xE8));
    glass.setColorAt(1.0, QColor(0x14, 0x4A, 0x8C));
    p.setBrush(glass);
    p.setPen(Qt::NoPen);
    p.drawRect(panel.adjusted(w * 0.04, h * 0.05, -w * 0.04, -h * 0.05));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRect(QRectF(w * 0.44, h * 0.76, w * 0.12, h * 0.12));
    p.drawRoundedRect(QRectF(w * 0.28, h * 0.87, w * 0.44, h * 0.07), 3, 3);
    if (!caption.isEmpty()) {
        QFont f;
        f.setBold(true);
        // The caption's pixel size is half the screen's height, centred in the screen.
        f.setPixelSize(int(panel.height() * 0.5));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(panel, Qt::AlignCenter, caption);
    }
    return pm;
}

QPixmap markerPicture(const QSize& size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pm.width(), h = pm.height();
    QPainterPath arrow;
    // The head's width is h and the shaft's 0.4h, both taken from the height and centred on the
    // middle of the width, so a label narrower than its height clips the head's tips.
    arrow.moveTo(w * 0.5, h * 0.05);
    arrow.lineTo(w * 0.5 + h * 0.5, h * 0.55);
    arrow.lineTo(w * 0.5 + h * 0.2, h * 0.55);
    arrow.lineTo(w * 0.5 + h * 0.2, h * 0.95);
    arrow.lineTo(w * 0.5 - h * 0.2, h * 0.95);
    arrow.lineTo(w * 0.5 - h * 0.2, h * 0.55);
    arrow.lineTo(w * 0.5 - h * 0.5, h * 0.55);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x1E, 0x6E, 0x2A), 1.5));
    p.setBrush(QColor(0x3C, 0xB0, 0x4A));
    p.drawPath(arrow);
    return pm;
}

QPixmap hourglassPicture(const QSize& size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The hourglass is drawn inside the largest centred square; at() maps coordinates from 0 to 1
    // onto that square, so the shape keeps its proportions on any label.
    const double s = std::min(pm.width(), pm.height());
    const double x0 = (pm.width() - s) / 2, y0 = (pm.height() - s) / 2;
    auto at = [&](double x, double y) { return QPointF(x0 + s * x, y0 + s * y); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x2E));
    p.drawRoundedRect(QRectF(at(0.18, 0.06), at(0.82, 0.14)), 3, 3);
    p.drawRoundedRect(QRectF(at(0.18, 0.86), at(0.82, 0.94)), 3, 3);
    QPainterPath glass;
    glass.moveTo(at(0.26, 0.14));
    glass.lineTo(at(0.74, 0.14));
    glass.cubicTo(at(0.74, 0.38), at(0.54, 0.44), at(0.54, 0.5));
    glass.cubicTo(at(0.54, 0.56), at(0.74, 0.62), at(0.74, 0.86));
    glass.lineTo(at(0.26, 0.86));
    glass.cubicTo(at(0.26, 0.62), at(0.46, 0.56), at(0.46, 0.5));
    glass.cubicTo(at(0.46, 0.44), at(0.26, 0.38), at(0.26, 0.14));
    p.setBrush(QColor(0xE4, 0xF0, 0xFA));
    p.setPen(QPen(QColor(0x5C, 0x7A, 0x96), 1.5));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xB8, 0x4A));
    QPainterPath sandTop;
    sandTop.moveTo(at(0.34, 0.3));
    sandTop.lineTo(at(0.66, 0.3));
    sandTop.lineTo(at(0.5, 0.48));
    sandTop.closeSubpath();
    p.drawPath(sandTop);
    QPainterPath sandBottom;
    sandBottom.moveTo(at(0.5, 0.66));
    sandBottom.lineTo(at(0.72, 0.84));
    sandBottom.lineTo(at(0.28, 0.84));
    sandBottom.closeSubpath();
    p.drawPath(sandBottom);
    p.drawRect(QRectF(at(0.495, 0.48), at(0.505, 0.8)));
    return pm;
}

}  // namespace quevset3
