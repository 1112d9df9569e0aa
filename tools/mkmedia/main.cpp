// mkmedia OUTDIR QV2.mdb: draws the pictures and synthesises the chime that the system ships:
//   OUTDIR/doorbell2.wav                      two-tone chime, 16-bit PCM mono 44100 Hz
//   OUTDIR/Sfondi/sfondo_base_{1920,1366,1024}.jpg   display backgrounds, their panels drawn at the
//                                             elements of QV2.mdb's base layout (made for 1920x1080;
//                                             the smaller screens get it scaled)
//   OUTDIR/Demo/Foto/foto01..06.jpg           slideshow pictures, 1024x768: the 4:3 of the layouts'
//                                             slideshow boxes, their texts those of the scrolling text
//   OUTDIR/Demo/Operatori/operatore1..8.jpg   operator pictures, 240x300
// mkmedia --gen3 OUTDIR QV3.mdb: the generation-3 pictures and chimes instead (Gen3Media.h).
// mkmedia --editor OUTDIR: the layout editors' placeholders and grips (EditorPictures.h).
// mkmedia --windows OUTDIR: the windows' own pictures, built into the programs (WindowPictures.h).
// Everything is computed from fixed values, so every build writes the same files.
#include "Drawing.h"
#include "EditorPictures.h"
#include "Gen3Media.h"
#include "Sound.h"
#include "WindowPictures.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using drawing::LayoutRow;
using drawing::sans;
using drawing::softCircle;
using drawing::withAlpha;

constexpr double kPi = 3.14159265358979323846;

// ---- the chime ------------------------------------------------------------------------------

// "Ding" on E5, "dong" on C5: a soft attack, an exponential decay, and a few harmonics that die away
// sooner than the fundamental, as on a struck bar.
const sound::Chime kDoorbell{1.8, 0.012,
                             {{0.00, 659.25, 0.38, 1.00}, {0.50, 523.25, 0.50, 1.00}},
                             {{1.0, 1.00, 1.00}, {2.0, 0.32, 0.55}, {3.0, 0.12, 0.35}, {4.0, 0.05, 0.25}}};

// ---- drawing helpers ------------------------------------------------------------------------

// A small fixed-seed generator, so that "random" placements are the same on every build.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    double next()   // [0, 1)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 24);
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }
private:
    uint32_t state_;
};

// The largest font (up to `pixels`) at which `text` fits in `width`.
QFont fitted(const QString& text, int pixels, bool bold, int width)
{
    QFont f = sans(pixels, bold);
    while (pixels > 10 && QFontMetrics(f).horizontalAdvance(text) > width)
        f = sans(--pixels, bold);
    return f;
}

void shadowedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, QColor colour)
{
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(box.translated(2, 3), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

bool save(const QImage& img, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, "JPG", 90);
}

// ---- display backgrounds --------------------------------------------------------------------

// One row of the generation-2 base layout, in pixels of its 1920 x 1080 screen.
// The frame drawn around counter k's row (0-based): its photo and its four texts, 4 pixels out.
QRectF counterRowFrame(const std::vector<LayoutRow>& rows, int k)
{
    QRectF all = rows[size_t(32 + k)].rect;
    for (int j = 0; j < 4; ++j)
        all = all.united(rows[size_t(4 * k + j)].rect);
    return all.adjusted(-4, -4, 4, 4);
}

void framePanel(QPainter& p, const QRectF& r, double radius, QColor fill, QColor edge)
{
    QPen pen(edge, 2);
    pen.setCosmetic(true);   // as thin on the small screens as on the large one
    p.setPen(pen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// The background of the base layout for a w x h screen: its panels are drawn where the layout's
// elements are (the counter rows, the slideshow, date and clock, the title and the scrolling
// text), scaled from 1920 x 1080 for the smaller screens.
QImage background(int w, int h, const std::vector<LayoutRow>& rows)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0.0, QColor(0x0A, 0x1A, 0x3A));
    base.setColorAt(0.55, QColor(0x0D, 0x33, 0x57));
    base.setColorAt(1.0, QColor(0x0E, 0x5A, 0x68));
    p.fillRect(img.rect(), base);

    softCircle(p, QPointF(0.82 * w, 0.12 * h), 0.65 * w, QColor(0x4A, 0x9C, 0xC8, 46));
    softCircle(p, QPointF(0.08 * w, 1.05 * h), 0.55 * w, QColor(0x1E, 0x9A, 0x96, 40));

    // Two broad, faint diagonal light bands.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 2; ++i) {
        const double x = (0.35 + 0.22 * i) * w;
        QPainterPath band;
        band.moveTo(x, 0);
        band.lineTo(x + 0.10 * w, 0);
        band.lineTo(x - 0.18 * w, h);
        band.lineTo(x - 0.28 * w, h);
        band.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 5));
        p.drawPath(band);
    }

    // From here on, the layout's own pixels.
    p.scale(w / 1920.0, h / 1080.0);
    const QColor panel(255, 255, 255, 22);
    const QColor edge(255, 255, 255, 60);

    // Title band, down to just below the subtitle.
    const double titleBottom = std::max(rows[40].rect.bottom(), rows[41].rect.bottom()) + 10;
    QLinearGradient title(0, 0, 0, titleBottom);
    title.setColorAt(0.0, QColor(0, 0, 0, 70));
    title.setColorAt(1.0, QColor(0, 0, 0, 30));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, 1920, titleBottom), title);
    p.fillRect(QRectF(0, titleBottom, 1920, 2), QColor(255, 255, 255, 60));

    // The eight counter rows: a frame around each, a darker well under the photo and the number.
    for (int k = 0; k < 8; ++k) {
        if (!rows[size_t(4 * k)].visible)
            continue;
        const QRectF frame = counterRowFrame(rows, k);
        framePanel(p, frame, 8, panel, edge);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        for (const QRectF& cell : {rows[size_t(32 + k)].rect, rows[size_t(4 * k)].rect})
            p.drawRoundedRect(cell.adjusted(-2, -2, 2, 2), 4, 4);
    }

    // The slideshow's frame, and one panel behind the date and the clock (transparent texts).
    if (rows[44].visible)
        framePanel(p, rows[44].rect.adjusted(-6, -6, 6, 6), 10, QColor(0, 0, 0, 60), edge);
    if (rows[42].visible || rows[43].visible)
        framePanel(p, rows[42].rect.united(rows[43].rect).adjusted(-6, -6, 6, 6), 10, QColor(0, 0, 0, 45), edge);

    // The band of the scrolling text.
    if (rows[48].visible) {
        const QRectF r = rows[48].rect;
        p.fillRect(QRectF(0, r.top() - 6, 1920, r.height() + 12), QColor(0, 0, 0, 70));
        p.fillRect(QRectF(0, r.top() - 6, 1920, 2), QColor(255, 255, 255, 60));
        p.fillRect(QRectF(0, r.bottom() + 4, 1920, 2), QColor(255, 255, 255, 60));
    }
    p.resetTransform();

    // A gentle vignette.
    QRadialGradient vignette(QPointF(w / 2.0, h / 2.0), 0.75 * std::hypot(w, h) / 2 * 1.15);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 80));
    p.fillRect(img.rect(), vignette);
    return img;
}

// ---- slideshow pictures ---------------------------------------------------------------------

struct Slide {
    QColor from, to;
    const char* caption;
    const char* subtitle;
};

QImage slide(const Slide& s, uint32_t seed)
{
    // 4:3, the shape of the layouts' slideshow boxes: a box shows it without stretching.
    constexpr int w = 1024, h = 768;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0.0, s.from);
    g.setColorAt(1.0, s.to);
    p.fillRect(img.rect(), g);

    Lcg rng(seed);
    for (int i = 0; i < 16; ++i) {
        const QPointF c(rng.between(-0.05, 1.05) * w, rng.between(-0.1, 1.1) * h);
        softCircle(p, c, rng.between(60, 280), QColor(255, 255, 255, int(rng.between(18, 60))));
    }
    // A few thin rings, like out-of-focus lights.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        const QPointF c(rng.between(0, 1) * w, rng.between(0, 1) * h);
        const double r = rng.between(20, 90);
        p.setPen(QPen(QColor(255, 255, 255, int(rng.between(30, 70))), rng.between(1.5, 4)));
        p.drawEllipse(c, r, r);
    }

    // Caption on a translucent band in the lower part.
    const QRectF band(0, 0.56 * h, w, 0.30 * h);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0.0, QColor(0, 0, 0, 20));
    shade.setColorAt(0.5, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 20));
    p.fillRect(band, shade);

    const QString caption = QString::fromUtf8(s.caption);
    const QString subtitle = QString::fromUtf8(s.subtitle);
    shadowedText(p, QRectF(0, band.top() + 0.08 * band.height(), w, 0.52 * band.height()), caption,
                 fitted(caption, 60, true, int(0.88 * w)), Qt::white);
    p.fillRect(QRectF(w / 2.0 - 60, band.top() + 0.62 * band.height(), 120, 3), QColor(255, 255, 255, 170));
    shadowedText(p, QRectF(0, band.top() + 0.68 * band.height(), w, 0.26 * band.height()), subtitle,
                 fitted(subtitle, 30, false, int(0.88 * w)), QColor(255, 255, 255, 235));
    return img;
}

// ---- operator pictures ----------------------------------------------------------------------

QImage avatar(int index, const QString& initials)
{
    constexpr int w = 240, h = 300;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor colour = QColor::fromHsv((index * 45 + 200) % 360, 110, 175);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, colour.lighter(125));
    g.setColorAt(1.0, colour.darker(135));
    p.fillRect(img.rect(), g);
    softCircle(p, QPointF(0.75 * w, 0.15 * h), 0.6 * w, QColor(255, 255, 255, 40));

    // One opaque light tint for the whole figure, so that its parts merge into one silhouette.
    const QColor light = colour.lighter(125);
    const QColor figure(int(0.18 * light.red() + 0.82 * 255), int(0.18 * light.green() + 0.82 * 255),
                        int(0.18 * light.blue() + 0.82 * 255));
    QPainterPath body;
    body.moveTo(14, h + 2);
    body.cubicTo(14, 218, 58, 196, w / 2.0 - 24, 194);
    body.lineTo(w / 2.0 - 18, 160);
    body.lineTo(w / 2.0 + 18, 160);
    body.lineTo(w / 2.0 + 24, 194);
    body.cubicTo(w - 58, 196, w - 14, 218, w - 14, h + 2);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    p.drawPath(body);
    // The head, with a thin ring of the background colour so it stands off the neck.
    p.setPen(QPen(colour, 4));
    p.drawEllipse(QPointF(w / 2.0, 116), 48, 56);

    p.setFont(sans(40, true));
    p.setPen(colour.darker(150));
    p.drawText(QRectF(0, 222, w, 70), Qt::AlignCenter, initials);
    return img;
}

bool writeAll(const QString& out, const QString& qv2Database)
{
    std::vector<LayoutRow> rows;
    if (!drawing::readBaseLayout(qv2Database, 50, rows))
        return false;
    bool ok = true;
    const QDir dir(out);

    ok &= sound::writeWav(dir.filePath(QStringLiteral("doorbell2.wav")), sound::synthesise(kDoorbell));

    const struct { int w, h; } screens[] = {{1920, 1080}, {1366, 768}, {1024, 768}};
    for (const auto& s : screens)
        ok &= save(background(s.w, s.h, rows), dir.filePath(QStringLiteral("Sfondi/sfondo_base_%1.jpg").arg(s.w)));

    // The texts say what the shipped scrolling text says (Configurazione.StringaScorrevole of
    // QV2.mdb): the opening hours, the number and an identity document at hand.
    const Slide slides[] = {
        {QColor(0xF2, 0x99, 0x5C), QColor(0xB8, 0x3B, 0x6A), "Benvenuti", "Prendete il numero e accomodatevi"},
        {QColor(0x1F, 0xA2, 0xA6), QColor(0x1E, 0x3C, 0x72), "Aperti dal lunedì al venerdì",
         "Dalle 8:30 alle 12:30"},
        {QColor(0x7F, 0x5A, 0xD6), QColor(0x2B, 0x2D, 0x6E), "Martedì e giovedì anche",
         "Dalle 15:00 alle 17:00"},
        {QColor(0x56, 0xAB, 0x6F), QColor(0x1D, 0x5E, 0x5A), "Tenete pronto il vostro numero",
         "Il numero chiamato appare sullo schermo"},
        {QColor(0xC0, 0x6C, 0x84), QColor(0x35, 0x5C, 0x7D), "Un documento di identità",
         "Tenetelo a portata di mano"},
        {QColor(0x6E, 0xB8, 0xDA), QColor(0x2F, 0x5E, 0x9A), "Grazie per la pazienza", "Buona giornata"},
    };
    for (int i = 0; i < 6; ++i)
        ok &= save(slide(slides[i], 1000u + uint32_t(i) * 7919u),
                   dir.filePath(QStringLiteral("Demo/Foto/foto%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'))));

    const char* initials[] = {"GB", "MR", "FE", "LR", "CC", "AR", "SM", "DG"};  // the demo operators of QV2.mdb
    for (int i = 0; i < 8; ++i)
        ok &= save(avatar(i, QString::fromLatin1(initials[i])),
                   dir.filePath(QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(i + 1)));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen: the build may run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--editor")
        return editorpictures::writeAll(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 4 && QByteArray(argv[1]) == "--gen3")
        return gen3media::writeAll(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc == 3 && QByteArray(argv[1]) == "--windows") {
        if (windowpictures::writeAll(QString::fromLocal8Bit(argv[2])))
            return 0;
        std::fprintf(stderr, "mkmedia: could not write the windows' pictures into %s\n", argv[2]);
        return 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkmedia OUTDIR QV2.mdb | mkmedia --gen3 OUTDIR QV3.mdb | mkmedia --windows OUTDIR | mkmedia --editor OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "mkmedia: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!writeAll(out, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "mkmedia: could not write every file into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
