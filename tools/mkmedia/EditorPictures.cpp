/*
 * Draws the nine placeholder images the editor shows and saves them as PNG files into one folder.
 * Each picture is built in memory, either by its own function or by tile with a lambda that paints
 * the symbol. writeAll pairs the images by position with the file names from names(), so the two
 * lists must keep the same order and length.
 */
#include "EditorPictures.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace editorpictures {

namespace {

// A local sans without the antialias strategy of drawing::sans; bold defaults to false here.
QFont sans(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A box placeholder: a gradient tile, a symbol and a word, readable whatever size it is stretched to.
QImage tile(const QColor& top, const QColor& bottom, const QString& word, const std::function<void(QPainter&)>& symbol)
{
    // Every tile is 320 by 240; symbol lambdas draw in these coordinates and should stay above y
    // 180, where the word is centred in a 50-pixel band.
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 140), 4));
    p.setBrush(Qt::NoBrush);
    // A 4-pixel pen centred on a rectangle inset by 2 keeps the whole frame inside the image.
    p.drawRect(QRectF(2, 2, 316, 236));
    // The symbol paints between the frame and the word, and pen and font are set again afterwards,
    // so the state it leaves does not change how the word is drawn.
    symbol(p);
    p.setPen(Qt::white);
    p.setFont(sans(30, true));
    p.drawText(QRectF(0, 180, 320, 50), Qt::AlignCenter, word);
    return img;
}

QImage photo()
{
    QImage img(240, 300, QImage::Format_RGB32);
    // A head-and-shoulders silhouette on a slate background; the body path starts at y 302, below
    // the 300-pixel image, so it runs off the bottom edge.
    img.fill(QColor(0x5A, 0x63, 0x70));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xCE, 0xD6));
    p.drawEllipse(QPointF(120, 110), 52, 60);
    QPainterPath body;
    body.moveTo(20, 302);
    body.cubicTo(20, 220, 70, 190, 120, 190);
    body.cubicTo(170, 190, 220, 220, 220, 302);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 160), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, 236, 296));
    return img;
}

QImage news()
{
    QImage img(506, 92, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0xF4, 0xF1, 0xEA));
    // A red 96-pixel block holds the label; the two text lines share the remaining 390 pixels,
    // each 36 high.
    p.fillRect(QRect(0, 0, 96, 92), QColor(0xB0, 0x1E, 0x23));
    p.setPen(Qt::white);
    p.setFont(sans(26, true));
    p.drawText(QRect(0, 0, 96, 92), Qt::AlignCenter, QStringLiteral("News"));
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setFont(sans(17));
    p.drawText(QRect(110, 10, 390, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ultime notizie  ·  Ultime notizie"));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(QRect(110, 48, 390, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Titoli del giorno  ·  Titoli"));
    return img;
}

QImage panelGrip()
{
    QImage img(193, 28, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 28);
    g.setColorAt(0, QColor(0x3A, 0x6E, 0xB5));
    g.setColorAt(1, QColor(0x1E, 0x3F, 0x74));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 110));
    // Dots at x 6, 10, ..., 22 and y 8, ..., 20 make a 5 by 4 grid of 20 grip dots to the left of
    // the title.
    for (int x = 6; x < 24; x += 4)
        for (int y = 8; y < 22; y += 4)
            p.drawPoint(x, y);
    p.setPen(Qt::white);
    p.setFont(sans(13, true));
    p.drawText(QRect(30, 0, 160, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Strumenti Layout"));
    return img;
}

QImage windowGrip()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(0x8A, 0x4B, 0x1E));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5));
    // A cross through the centre, with a filled triangular arrowhead drawn over each of its four
    // ends.
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    const QPointF arrows[4][3] = {{{16, 2}, {12, 8}, {20, 8}}, {{16, 30}, {12, 24}, {20, 24}},
                                  {{2, 16}, {8, 12}, {8, 20}}, {{30, 16}, {24, 12}, {24, 20}}};
    for (const auto& a : arrows)
        p.drawPolygon(a, 3);
    return img;
}

} // namespace

QStringList names()
{
    // The order here must match the images array in writeAll, which saves by index.
    return {QStringLiteral("foto.png"), QStringLiteral("immagini.png"), QStringLiteral("video.png"),
            QStringLiteral("meteo.png"), QStringLiteral("tg.png"), QStringLiteral("youtube.png"),
            QStringLiteral("news.png"), QStringLiteral("grip_pannello.png"), QStringLiteral("grip_finestra.png")};
}

bool writeAll(const QString& outDir)
{
    // mkpath also succeeds when the folder already exists; files already there under these names
    // are overwritten by save.
    if (!QDir().mkpath(outDir))
        return false;
    const QDir dir(outDir);
    const QImage images[] = {
        photo(),
        tile(QColor(0x4F, 0x9D, 0xD9), QColor(0x2C, 0x5C, 0x8F), QStringLiteral("Immagini"),
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xFF, 0xD8, 0x5C));
                 // A sun in the upper right and two overlapping hill triangles, all ending at y
                 // 170, above the word.
                 p.drawEllipse(QPointF(220, 60), 22, 22);
                 p.setBrush(QColor(0x3E, 0x8E, 0x4F));
                 const QPointF hills[] = {{40, 170}, {120, 80}, {190, 170}};
                 p.drawPolygon(hills, 3);
                 const QPointF hills2[] = {{150, 170}, {220, 110}, {290, 170}};
                 p.drawPolygon(hills2, 3);
             }),
        tile(QColor(0x35, 0x35, 0x3A), QColor(0x10, 0x10, 0x14), QStringLiteral("Video"),
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(Qt::white);
                 const QPointF play[] = {{135, 60}, {135, 150}, {205, 105}};
                 p.drawPolygon(play, 3);
             }),
        tile(QColor(0x7C, 0xC4, 0xF2), QColor(0x3C, 0x86, 0xC9), QStringLiteral("Meteo"),
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xFF, 0xC8, 0x3D));
                 // A sun partly covered by three white ellipses forming a cloud, drawn after it so
                 // they overlap it.
                 p.drawEllipse(QPointF(130, 90), 40, 40);
                 p.setBrush(Qt::white);
                 p.drawEllipse(QPointF(180, 120), 42, 30);
                 p.drawEllipse(QPointF(145, 128), 32, 22);
                 p.drawEllipse(QPointF(215, 130), 30, 20);
             }),
        tile(QColor(0x1D, 0x3D, 0x8C), QColor(0x0B, 0x1C, 0x47), QStringLiteral("TG Online"),
             [](QPainter& p) {
                 p.setPen(QPen(Qt::white, 6));
                 p.setBrush(Qt::NoBrush);
                 p.drawRoundedRect(QRectF(90, 40, 140, 100), 10, 10);
                 p.drawLine(QPointF(130, 160), QPointF(190, 160));
                 // The font is set here and drawText uses the white pen, so "TG" is centred inside
                 // the rounded screen outline.
                 p.setFont(sans(40, true));
                 p.drawText(QRectF(90, 40, 140, 100), Qt::AlignCenter, QStringLiteral("TG"));
             }),
        tile(QColor(0x26, 0x26, 0x26), QColor(0x0E, 0x0E, 0x0E), QStringLiteral("YouTube"),
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xE5, 0x2D, 0x27));
                 p.drawRoundedRect(QRectF(100, 55, 120, 84), 22, 22);
                 p.setBrush(Qt::white);
                 const QPointF play[] = {{148, 78}, {148, 116}, {180, 97}};
                 p.drawPolygon(play, 3);
             }),
        news(),
        panelGrip(),
        windowGrip(),
    };
    const QStringList files = names();
    bool ok = true;
    // A failed save is reported and remembered, but the remaining files are still written.
    for (int i = 0; i < files.size(); ++i)
        if (!images[i].save(dir.filePath(files[i]), "PNG")) {
            std::fprintf(stderr, "mkmedia: cannot write %s\n", qPrintable(dir.filePath(files[i])));
            ok = false;
        }
    return ok;
}

} // namespace editorpictures
