// The generation-3 pictures and chimes: see Gen3Media.h for the list of files.
#include "Gen3Media.h"

#include "Drawing.h"
#include "Sound.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace gen3media {
namespace {

using drawing::LayoutRow;
using drawing::softCircle;
using drawing::withAlpha;

constexpr double kPi = 3.14159265358979323846;

// Prints the message to standard error with a fixed prefix and returns false, so callers can write
// `return fail(...)` or `ok || fail(...)` and pass the failure on.
bool fail(const QString& what)
{
    std::fprintf(stderr, "mkmedia: %s\n", qPrintable(what));
    return false;
}

// Creates every missing folder on the way to the file's directory. Returns true when the directory
// already exists or was made.
bool makeFolderFor(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

// Makes the folder first and then saves at JPEG quality 90. If either step fails, fail prints the
// path and false comes back.
bool saveJpg(const QImage& img, const QString& path)
{
    return (makeFolderFor(path) && img.save(path, "JPG", 90)) || fail(path + ": cannot be written");
}

bool savePng(const QImage& img, const QString& path)
{
    return (makeFolderFor(path) && img.save(path, "PNG")) || fail(path + ": cannot be written");
}

// Sets the size in pixels rather than points, so text scales with the image and not with the
// screen. A size below 0.5 rounds to 0 and is raised to 1.
QFont sans(double pixels, bool bold, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The largest font (up to `pixels`) at which `text` fits in `width`.
QFont fitted(const QString& text, double pixels, bool bold, double width)
{
    // Shrinks one pixel at a time and stops at 8 pixels even if the text still overflows, so the
    // result can be wider than `width`.
    QFont f = sans(pixels, bold);
    while (pixels > 8 && QFontMetricsF(f).horizontalAdvance(text) > width)
        f = sans(--pixels, bold);
    return f;
}

QImage transparentImage(int w, int h)
{
    // Gives an ARGB32 canvas with every pixel fully transparent. Whatever stays unpainted has
    // alpha 0, which quantise maps to the GIF's transparent index.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// ---- chimes ---------------------------------------------------------------------------------

struct ChimeFile {
    // A bare file name; writeAll joins it to the chimes folder.
    const char* file;
    sound::Chime chime;
};

// Built once on the first call and kept for the life of the program. writeAll synthesises each
// entry and writes it as a WAV file.
const std::vector<ChimeFile>& chimes()
{
    // Notes: C5 523.25, E5 659.25, G5 783.99 Hz; the gong on G3 and D3.
    static const std::vector<ChimeFile> all = {
        // A doorbell: two struck bars, the higher first.
        {"campanello.wav", {2.0, 0.010,
          {{0.00, 783.99, 0.42}, {0.55, 659.25, 0.60}},
          {{1.0, 1.00, 1.00}, {2.0, 0.30, 0.50}, {3.0, 0.10, 0.30}}}},
        // Three rising tones of a vibraphone (strong fourth partial, soft attack).
        {"tre_toni.wav", {2.4, 0.015,
          {{0.00, 523.25, 0.45}, {0.38, 659.25, 0.45}, {0.76, 783.99, 0.75}},
          {{1.0, 1.00, 1.00}, {4.0, 0.22, 0.25}, {10.0, 0.03, 0.08}}}},
        // A soft gong struck twice: inharmonic partials that die away slowly.
        {"gong.wav", {3.2, 0.030,
          {{0.00, 196.00, 1.10}, {0.95, 146.83, 1.30}},
          {{1.0, 1.00, 1.00}, {1.48, 0.50, 0.70}, {2.05, 0.35, 0.50}, {2.77, 0.20, 0.35}, {3.60, 0.10, 0.25}}}},
        // Three falling church-bell tones: hum note, minor third and fifth above the strike note.
        {"carillon.wav", {2.8, 0.006,
          {{0.00, 783.99, 0.65}, {0.42, 659.25, 0.65}, {0.84, 523.25, 0.95}},
          {{0.5, 0.20, 1.20}, {1.0, 1.00, 1.00}, {1.19, 0.30, 0.60}, {1.5, 0.18, 0.50}, {2.0, 0.28, 0.40},
          {2.5, 0.08, 0.30}}}},
    };
    return all;
}

// ---- GIF ------------------------------------------------------------------------------------

void putLe(QByteArray& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// One distinct opaque colour and the number of pixels that have it; median cut sorts, splits and
// averages these.
struct ColourCount {
    QRgb rgb;
    uint32_t count;
};

// Axis 0 reads red, 1 reads green and any other value reads blue, matching the three axes that
// median cut measures.
int channel(QRgb c, int axis) { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

// Median cut over the distinct colours, weighted by how often each occurs.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, size_t maxColours)
{
    // With few enough distinct colours, each one becomes its own palette entry, in the input's
    // order and without averaging. An empty list gives an empty palette.
    if (colours.size() <= maxColours) {
        std::vector<QRgb> palette;
        for (const auto& c : colours)
            palette.push_back(c.rgb);
        return palette;
    }
    // A box is a run [begin, end) of `colours`. Sorting a box only reorders inside its run, so
    // boxes never overlap.
    struct Box {
        size_t begin, end;
        int axis = 0, range = 0;
    };
    // Picks the channel with the largest spread in the box and stores that spread as the range. A
    // box of one colour gets range 0, so it is never chosen for a split.
    auto measure = [&](Box& b) {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (size_t i = b.begin; i < b.end; ++i)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], channel(colours[i].rgb, a));
                hi[a] = std::max(hi[a], channel(colours[i].rgb, a));
            }
        b.axis = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[b.axis] - lo[b.axis])
                b.axis = a;
        b.range = b.end - b.begin > 1 ? hi[b.axis] - lo[b.axis] : 0;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes[0]);
    // Each pass splits the box with the largest range, and ties go to the earliest box. The loop
    // stops at maxColours boxes or when no box has any spread left.
    while (boxes.size() < maxColours) {
        size_t widest = 0;
        for (size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].range > boxes[widest].range)
                widest = i;
        Box box = boxes[widest];
        if (box.range == 0)
            break;
        // Sorts along the chosen channel and breaks ties with the whole colour value, so the same
        // input always gives the same order and the same palette.
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [&](const ColourCount& x, const ColourCount& y) {
                      const int cx = channel(x.rgb, box.axis), cy = channel(y.rgb, box.axis);
                      return cx != cy ? cx < cy : x.rgb < y.rgb;
                  });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colours[i].count;
        uint64_t seen = 0;
        // The cut is the first index at which the pixels seen so far reach half of the box's
        // pixels. Example: counts 5, 1, 1, 3 (total 10) give 2*5 >= 10 after the first colour, so
        // cut = begin+1 and each half holds 5 pixels. The loop stops one short of end, so each
        // half keeps at least one colour.
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            seen += colours[i].count;
            cut = i + 1;
            if (2 * seen >= total)
                break;
        }
        Box low{box.begin, cut}, high{cut, box.end};
        measure(low);
        measure(high);
        // The low half takes the split box's place and the high half goes to the end, so the box
        // count grows by exactly one per pass.
        boxes[widest] = low;
        boxes.push_back(high);
    }
    std::vector<QRgb> palette;
    // Each palette entry is the pixel-weighted mean of its box's colours. n is never zero, because
    // every box holds at least one colour with a count of one or more.
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            r += qRed(colours[i].rgb) * double(colours[i].count);
            g += qGreen(colours[i].rgb) * double(colours[i].count);
            bl += qBlue(colours[i].rgb) * double(colours[i].count);
            n += colours[i].count;
        }
        palette.push_back(qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(bl / n))));
    }
    return palette;
}

// Packs codes of varying width into bytes, least significant bit first, as GIF's LZW stream
// requires.
class BitWriter {
public:
    void put(int code, int size)
    {
        // bits_ holds at most 7 leftover bits plus one code of up to 12 bits, so 64 bits are
        // ample. Example: put(256, 9) then put(257, 9) emit 0x00 and 0x03 and leave 0x2 in 2 bits;
        // finish then emits 0x02.
        bits_ |= uint64_t(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Flushes the partial last byte, with its unused high bits set to zero.
    QByteArray finish()
    {
        if (count_ > 0)
            bytes_.append(char(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
        return bytes_;
    }

private:
    QByteArray bytes_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

// LZW codes of 8-bit colour indices, as GIF wants them (variable code size from 9 to 12 bits,
// least significant bit first, a clear code when the table is full).
QByteArray lzw(const std::vector<uint8_t>& indices)
{
    // Codes 0-255 stand for single indices. 256 and 257 are the clear and end codes that GIF
    // defines for a minimum code size of 8, and new strings are numbered from 258.
    constexpr int kClear = 256, kEnd = 257, kFirst = 258, kMaxCode = 4095;
    // One slot for every pair of existing code and following index, 4096 x 256 in all, where -1
    // means not seen yet. A lookup is a single multiply-and-add instead of a hash.
    std::vector<int16_t> table(size_t(4096) * 256, -1);  // (prefix code, next index) -> code
    BitWriter out;
    int codeSize = 9;
    int next = kFirst;
    out.put(kClear, codeSize);
    // Holds the code of the longest string matched so far; it starts as the first index, whose
    // code is the index itself. Empty input leaves -1, and then only the clear and end codes are
    // written.
    int current = indices.empty() ? -1 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int c = indices[i];
        const size_t key = size_t(current) * 256 + size_t(c);
        // The current string plus this index is already in the table, so the match is extended and
        // reading goes on.
        if (table[key] >= 0) {
            current = table[key];
            continue;
        }
        // No match: the current string's code is written, current plus c becomes the next new
        // code, and a new match starts at c.
        out.put(current, codeSize);
        const int added = next++;
        table[key] = int16_t(added);
        // The reader adds its entries one code later, so it widens its codes when it adds the
        // entry before this one: the next code we write is read with the wider size.
        if (added >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
        // When code 4095 has just been assigned the table is full. A clear code written at the
        // current width (12 bits by then) tells the reader to start over, and both sides return to
        // 9-bit codes and code 258.
        if (added == kMaxCode) {
            out.put(kClear, codeSize);
            // Resetting rewrites all 1,048,576 slots, so a reset costs the same however few of
            // them were used.
            std::fill(table.begin(), table.end(), int16_t(-1));
            codeSize = 9;
            next = kFirst;
        }
        current = c;
    }
    // Writes the match still pending at the end; current is -1 only for empty input.
    if (current >= 0) {
        out.put(current, codeSize);
        // Reading this last code makes the reader add one more entry, which may widen its codes.
        if (next >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }
    // The end code closes the stream, and finish pads the final byte.
    out.put(kEnd, codeSize);
    return out.finish();
}

// quantise fills it, and encodeGif and writeGif read it. Each index points into palette or equals
// transparent.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<QRgb> palette;          // up to 256 entries
    int transparent = -1;               // palette index of the transparent colour, -1 for none
    std::vector<uint8_t> indices;       // one per pixel, row by row
};

IndexedImage quantise(const QImage& source)
{
    // Converting first gives every source format the same 32-bit layout, so each scan line can be
    // read as an array of QRgb.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    out.width = img.width();
    out.height = img.height();
    std::map<QRgb, uint32_t> histogram;
    bool anyTransparent = false;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Alpha below 128 counts as transparent. Any other pixel counts as opaque with its
            // alpha forced to 255, so colours that differ only in alpha share one histogram entry.
            if (qAlpha(line[x]) < 128)
                anyTransparent = true;
            else
                ++histogram[line[x] | 0xFF000000u];
        }
    }
    std::vector<ColourCount> colours;
    for (const auto& [rgb, count] : histogram)
        colours.push_back({rgb, count});
    // One slot is held back when transparency is needed. The opaque palette plus the transparent
    // entry then never exceeds 256, and the transparent index fits in a byte.
    out.palette = medianCut(colours, anyTransparent ? 255 : 256);
    if (anyTransparent) {
        // The transparent entry goes after the opaque colours, and its black value is never shown.
        // An image with no opaque pixels gets an empty opaque palette and transparent index 0.
        out.transparent = int(out.palette.size());
        out.palette.push_back(qRgb(0, 0, 0));
    }
    // An image with no pixels at all still gets one entry, so encodeGif writes a real palette and
    // writeGif has something to index.
    if (out.palette.empty())
        out.palette.push_back(qRgb(0, 0, 0));

    // The nearest entry is found once per distinct colour rather than once per pixel, then looked
    // up for every pixel below.
    std::map<QRgb, uint8_t> nearest;
    for (const auto& [rgb, count] : histogram) {
        int best = 0;
        long bestDistance = -1;
        const int opaqueColours = int(out.palette.size()) - (anyTransparent ? 1 : 0);
        // Only the opaque entries are searched, so no opaque pixel can map onto the transparent
        // index.
        for (int i = 0; i < opaqueColours; ++i) {
            const long dr = qRed(rgb) - qRed(out.palette[size_t(i)]);
            const long dg = qGreen(rgb) - qGreen(out.palette[size_t(i)]);
            const long db = qBlue(rgb) - qBlue(out.palette[size_t(i)]);
            // Uses squared distance weighted 3 for red, 4 for green and 2 for blue; on a tie the
            // earlier entry is kept.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest[rgb] = uint8_t(best);
    }
    out.indices.reserve(size_t(img.width()) * size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.indices.push_back(qAlpha(line[x]) < 128 ? uint8_t(out.transparent)
                                                        : nearest[line[x] | 0xFF000000u]);
    }
    return out;
}

// Builds the whole file in memory: header, logical screen, a colour table of exactly 256 entries,
// the optional transparency extension, one image, and the trailer.
QByteArray encodeGif(const IndexedImage& img)
{
    QByteArray out("GIF89a");
    putLe(out, uint32_t(img.width), 2);
    putLe(out, uint32_t(img.height), 2);
    // The packed byte means: a global colour table is present, colour resolution is 8 bits, and
    // the table holds 2^(7+1) = 256 entries.
    out.append(char(0xF7));             // a global colour table of 256 entries, 8 bits per primary
    // The background colour is the transparent entry when there is one, and index 0 otherwise.
    out.append(char(img.transparent >= 0 ? img.transparent : 0));   // background colour
    out.append(char(0));                // square pixels
    // Entries past the end of the palette are written as black, because the table size is fixed at
    // 256.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(img.palette.size()) ? img.palette[size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (img.transparent >= 0) {
        // Graphic control extension: no animation, one transparent colour.
        out.append("\x21\xF9\x04\x01\x00\x00", 6);
        out.append(char(img.transparent));
        out.append(char(0));
    }
    out.append(char(0x2C));             // image descriptor: the whole screen, not interlaced
    putLe(out, 0, 2);
    putLe(out, 0, 2);
    putLe(out, uint32_t(img.width), 2);
    putLe(out, uint32_t(img.height), 2);
    // Writes a zero flags byte: no local colour table and no interlacing.
    out.append(char(0));
    // Minimum code size 8 matches lzw's clear code of 256 and its starting code width of 9.
    out.append(char(8));                // LZW minimum code size
    const QByteArray data = lzw(img.indices);
    // GIF splits image data into sub-blocks of at most 255 bytes, each preceded by its length. For
    // example, 600 bytes go out as blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(char(n));
        out.append(data.mid(at, n));
    }
    out.append(char(0));                // end of the image data
    out.append(char(0x3B));             // trailer
    return out;
}

// ---- the base layout ------------------------------------------------------------------------

// Rows of counter k's texts (j = 0 number, 1 counter name, 2 operator name, 3 state) and photo.
int counterTextRow(int k, int j) { return k <= 8 ? 4 * (k - 1) + j : 75 + 4 * (k - 9) + j; }
// With counterTextRow, counters 1-8 use text rows 0-31 and photo rows 32-39, while counters 9 and
// 10 use text rows 75-82 and photo rows 83-84. Example: counter 9's operator name is row 75 + 0 +
// 2 = 77.
int counterPhotoRow(int k) { return k <= 8 ? 31 + k : 74 + k; }

// Draws four shadow layers, each shifted 3 px down and grown by i px, from the widest to the
// narrowest. Their alpha of 16 stacks, so the shadow is darkest close to the panel, where all four
// overlap.
void panel(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom, QColor edge)
{
    // A soft shadow under the panel, then the panel with a faint top light and a thin edge.
    for (int i = 4; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 16));
        p.drawRoundedRect(r.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setBrush(g);
    // The gradient fills the panel from top to bottom, and the pen outlines it with a 1 px edge.
    p.setPen(QPen(edge, 1));
    p.drawRoundedRect(r, radius, radius);
}

// The editor's background of the base layout: a grey screen with a panel under every card and
// box of the base layout, so that the elements stand on their panels.
QImage editorBackground(const std::vector<LayoutRow>& rows)
{
    constexpr int w = 1920, h = 1080;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, h);
    base.setColorAt(0.0, QColor(0x35, 0x39, 0x3F));
    base.setColorAt(1.0, QColor(0x26, 0x29, 0x2D));
    p.fillRect(img.rect(), base);
    // Fine diagonal hatching, barely visible, so the grey does not look flat.
    p.setPen(QPen(QColor(255, 255, 255, 6), 1));
    for (int x = -h; x < w; x += 14)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    softCircle(p, QPointF(0.30 * w, 0.45 * h), 0.55 * w, QColor(255, 255, 255, 14));

    // Indexes in this function go up to 87, so rows must hold at least 88 entries.
    const auto& title = rows[40];
    const auto& subtitle = rows[41];
    // The dark band spans the full width down to 8 px below the lower of the two rows. A 3 px gold
    // line and a 6 px shadow follow beneath it.
    if (title.visible || subtitle.visible) {
        const double bottom = std::max(title.rect.bottom(), subtitle.rect.bottom()) + 8;
        QLinearGradient band(0, 0, 0, bottom);
        band.setColorAt(0.0, QColor(0x15, 0x1C, 0x20));
        band.setColorAt(1.0, QColor(0x1E, 0x25, 0x2A));
        p.fillRect(QRectF(0, 0, w, bottom), band);
        p.fillRect(QRectF(0, bottom, w, 3), QColor(0xFF, 0xC8, 0x3C));
        p.fillRect(QRectF(0, bottom + 3, w, 6), QColor(0, 0, 0, 50));
    }

    const QColor card(0x4A, 0x4F, 0x57), cardTop(0x55, 0x5A, 0x63), cardEdge(255, 255, 255, 38);
    // Each counter's card surrounds the union of its visible texts and photo, padded by 10 px. A
    // counter with nothing visible gets no card.
    for (int k = 1; k <= 10; ++k) {
        QRectF all;
        bool any = false;
        for (int j = 0; j < 4; ++j)
            if (rows[size_t(counterTextRow(k, j))].visible) {
                all = any ? all.united(rows[size_t(counterTextRow(k, j))].rect) : rows[size_t(counterTextRow(k, j))].rect;
                any = true;
            }
        const auto& photo = rows[size_t(counterPhotoRow(k))];
        if (photo.visible) {
            all = any ? all.united(photo.rect) : photo.rect;
            any = true;
        }
        if (!any)
            continue;
        const QRectF cardRect = all.adjusted(-10, -10, 10, 10);
        panel(p, cardRect, 12, cardTop, card, cardEdge);
        // The counter's accent on the card's left edge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xC8, 0x3C, 200));
        // Draws a 4 px bar along the card's left edge, inset 14 px from the top and the bottom.
        p.drawRoundedRect(QRectF(cardRect.left(), cardRect.top() + 14, 4, cardRect.height() - 28), 2, 2);

        const auto& number = rows[size_t(counterTextRow(k, 0))];
        // The number's dark plate is drawn after the card, so it sits on top of it.
        if (number.visible) {
            p.setBrush(QColor(0x1B, 0x1D, 0x21));
            p.setPen(QPen(QColor(0, 0, 0, 120), 1));
            p.drawRoundedRect(number.rect.adjusted(-2, -2, 2, 2), 8, 8);
        }
        if (photo.visible) {
            p.setBrush(QColor(0x30, 0x32, 0x37));
            p.setPen(QPen(QColor(0x22, 0x24, 0x28), 2));
            p.drawRoundedRect(photo.rect.adjusted(-2, -2, 2, 2), 6, 6);
            // A faint figure where no photo is shown.
            const QRectF r = photo.rect;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 22));
            // The head's radius is a fifth of the photo's width, centred at 36% of its height. The
            // body is a curve from 15% to 85% of the width that bulges up toward 62% of the height
            // and ends 4 px above the bottom.
            p.drawEllipse(QPointF(r.center().x(), r.top() + 0.36 * r.height()), 0.2 * r.width(), 0.2 * r.width());
            QPainterPath body;
            body.moveTo(r.left() + 0.15 * r.width(), r.bottom() - 4);
            body.cubicTo(r.left() + 0.15 * r.width(), r.top() + 0.62 * r.height(), r.right() - 0.15 * r.width(),
                         r.top() + 0.62 * r.height(), r.right() - 0.15 * r.width(), r.bottom() - 4);
            body.closeSubpath();
            p.drawPath(body);
        }
        // A thin rule under the counter name.
        const auto& name = rows[size_t(counterTextRow(k, 1))];
        if (name.visible) {
            p.setPen(QPen(QColor(255, 255, 255, 40), 1));
            // Offsetting by half a pixel centres the 1 px line on a pixel row when the rect's
            // bottom is a whole number.
            p.drawLine(QPointF(name.rect.left(), name.rect.bottom() + 0.5), QPointF(name.rect.right(), name.rect.bottom() + 0.5));
        }
    }

    const QColor box(0x30, 0x32, 0x37);
    // Each of these four rows gets a panel padded by 10 px and a plain dark box filling the row's
    // own rect.
    for (size_t row : {size_t(44), size_t(46), size_t(85), size_t(87)}) {
        if (!rows[row].visible)
            continue;
        panel(p, rows[row].rect.adjusted(-10, -10, 10, 10), 12, cardTop, card, cardEdge);
        p.setPen(Qt::NoPen);
        p.setBrush(box);
        p.drawRect(rows[row].rect);
    }
    // Row 45's panel uses a fixed size of 6760 x 5055 divided by 15 (about 450.7 x 337 px) from
    // the row's top-left corner, not the row's own size. The same 15-to-1 ratio links the news
    // box's twips to its pixels in EditorPictures.h.
    if (rows[45].visible)
        panel(p, QRectF(rows[45].rect.topLeft(), QSizeF(6760 / 15.0, 5055 / 15.0)).adjusted(-10, -10, 10, 10), 12,
              cardTop, card, cardEdge);
    // Rows 42 and 43 share one panel when both are visible, with a faint rule halfway between
    // them, inset 40 px from each side.
    if (rows[42].visible || rows[43].visible) {
        const QRectF r = rows[42].visible && rows[43].visible ? rows[42].rect.united(rows[43].rect)
                                                              : (rows[42].visible ? rows[42].rect : rows[43].rect);
        panel(p, r.adjusted(-10, -10, 10, 10), 12, cardTop, card, cardEdge);
        if (rows[42].visible && rows[43].visible) {
            p.setPen(QPen(QColor(255, 255, 255, 40), 1));
            const double y = (rows[42].rect.bottom() + rows[43].rect.top()) / 2;
            p.drawLine(QPointF(r.left() + 40, y), QPointF(r.right() - 40, y));
        }
    }
    // Row 48 is drawn flat rather than as a panel: a dark strip with a 3 px gold line along its
    // top.
    if (rows[48].visible) {
        const QRectF r = rows[48].rect;
        p.fillRect(r, QColor(0x18, 0x1A, 0x1E));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 3), QColor(0xFF, 0xC8, 0x3C));
    }
    return img;
}

// ---- decorations ----------------------------------------------------------------------------

// A frame around a transparent middle: `band` wide, drawn with a light-to-dark gradient across
// the band so that it looks raised, with a dark outline.
QImage frame(int w, int h, double radius, double band, QColor light, QColor dark, QColor outline, bool rounded)
{
    QImage img = transparentImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The 3 px margin keeps the 2.5 px outline and its antialiasing inside the image.
    const QRectF outer(3, 3, w - 6, h - 6);
    const QRectF inner = outer.adjusted(band, band, -band, -band);
    const double r = rounded ? radius : 2;
    QPainterPath ring;
    ring.addRoundedRect(outer, r, r);
    QPainterPath hole;
    // The inner corners get the outer radius minus the band, clamped at 0 so square frames keep
    // square holes. Example for roundedFrame: the outer rect is 374 x 254 at (3,3) with radius 46,
    // and with a band of 20 the hole is 334 x 214 at (23,23) with radius 26.
    hole.addRoundedRect(inner, std::max(0.0, r - band), std::max(0.0, r - band));
    ring = ring.subtracted(hole);
    // Along the diagonal the band runs light to dark, jumps back to light between 0.45 and 0.55,
    // then darkens again. This gives two highlights across the frame.
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setColorAt(0.0, light);
    g.setColorAt(0.45, dark);
    g.setColorAt(0.55, light);
    g.setColorAt(1.0, dark);
    p.setBrush(g);
    p.setPen(QPen(outline, 2.5));
    p.drawPath(ring);
    return img;
}

QImage roundedFrame()
{
    // The frame a decoration shows until a picture is chosen: silver, with round corners.
    return frame(380, 260, 46, 20, QColor(0xF2, 0xF4, 0xF7), QColor(0x8C, 0x93, 0x9C), QColor(0x3A, 0x3F, 0x46), true);
}

QImage goldFrame()
{
    // The frame has square corners (radius 2) and a 24 px band. The inner line sits 12 px in from
    // the outer edge, along the middle of the band.
    QImage img = frame(380, 260, 0, 24, QColor(0xFF, 0xE3, 0x8A), QColor(0xB0, 0x7A, 0x1C), QColor(0x5A, 0x3C, 0x08), false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fine inner line and a round boss at each corner.
    p.setPen(QPen(QColor(0x7A, 0x52, 0x0E), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3 + 12, 3 + 12, 380 - 6 - 24, 260 - 6 - 24));
    // The bosses are centred 12 px in from each outer corner, at the inner line's corners. Each
    // gradient's centre sits 3 px up and left of its boss.
    for (QPointF c : {QPointF(15, 15), QPointF(365, 15), QPointF(15, 245), QPointF(365, 245)}) {
        QRadialGradient g(c - QPointF(3, 3), 12);
        g.setColorAt(0, QColor(0xFF, 0xF4, 0xC8));
        g.setColorAt(1, QColor(0xB8, 0x84, 0x24));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x5A, 0x3C, 0x08), 1.5));
        p.drawEllipse(c, 11, 11);
    }
    return img;
}

QImage woodFrame()
{
    QImage img = frame(380, 260, 0, 26, QColor(0xB8, 0x83, 0x4E), QColor(0x6B, 0x41, 0x1E), QColor(0x3B, 0x22, 0x0E), false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Grain: thin darker strokes along each side of the band.
    p.setPen(QPen(QColor(0x4A, 0x2A, 0x10, 110), 1.2));
    for (int i = 0; i < 4; ++i) {
        // d takes the values 8, 13, 18 and 23, giving four grain lines per side, all inside the 26
        // px band that starts at 3.
        const double d = 8 + 5 * i;
        p.drawLine(QPointF(3 + d, 3 + d), QPointF(377 - d, 3 + d));
        p.drawLine(QPointF(3 + d, 257 - d), QPointF(377 - d, 257 - d));
        p.drawLine(QPointF(3 + d, 3 + d), QPointF(3 + d, 257 - d));
        p.drawLine(QPointF(377 - d, 3 + d), QPointF(377 - d, 257 - d));
    }
    // Mitred corners.
    p.setPen(QPen(QColor(0x3B, 0x22, 0x0E), 1.5));
    // Each mitre line runs from an outer corner such as (3,3) to the matching inner corner 26 px
    // in, such as (29,29).
    p.drawLine(QPointF(3, 3), QPointF(29, 29));
    p.drawLine(QPointF(377, 3), QPointF(351, 29));
    p.drawLine(QPointF(3, 257), QPointF(29, 231));
    p.drawLine(QPointF(377, 257), QPointF(351, 231));
    return img;
}

QImage doubleFrame()
{
    // Draws three nested rounded outlines with no fill: blue at 10 px, white at 5 px and a thin
    // blue line at 2 px.
    QImage img = transparentImage(380, 260);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x5A, 0xA8), 10));
    p.drawRoundedRect(QRectF(8, 8, 364, 244), 30, 30);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 5));
    p.drawRoundedRect(QRectF(22, 22, 336, 216), 20, 20);
    p.setPen(QPen(QColor(0x1E, 0x5A, 0xA8), 2));
    p.drawRoundedRect(QRectF(28, 28, 324, 204), 16, 16);
    return img;
}

QImage silverFrame()
{
    // Drawn like roundedFrame but with square corners and a narrower 18 px band.
    return frame(380, 260, 0, 18, QColor(0xFA, 0xFB, 0xFC), QColor(0x9A, 0xA1, 0xAA), QColor(0x44, 0x49, 0x50), false);
}

// A banner: a ribbon with folded ends carrying a text, and an optional round icon at its left.
QImage banner(const QString& text, QColor colour, QChar icon)
{
    constexpr int w = 800, h = 170;
    QImage img = transparentImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The tails use a darker shade than the ribbon, so they read as lying behind it.
    const QColor darker = colour.darker(160);
    // The folded tails behind the ribbon.
    for (int side = 0; side < 2; ++side) {
        QPolygonF tail;
        // Side 0 is the left tail with dir 1 and side 1 the right with dir -1. Each tail is 90 px
        // wide and spans y 46 to 150, with a notch cutting 30 px in at y 98.
        const double x0 = side == 0 ? 6 : w - 6, dir = side == 0 ? 1 : -1;
        tail << QPointF(x0, 46) << QPointF(x0 + dir * 90, 46) << QPointF(x0 + dir * 90, 150)
             << QPointF(x0, 150) << QPointF(x0 + dir * 30, 98);
        p.setBrush(darker);
        p.setPen(QPen(colour.darker(220), 2));
        p.drawPolygon(tail);
    }
    // The ribbon body spans x 60 to 740 and overlaps the tails' inner ends at 96 and 704.
    const QRectF body(60, 18, w - 120, 112);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, colour.lighter(135));
    g.setColorAt(0.5, colour);
    g.setColorAt(1.0, colour.darker(125));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(220), 2.5));
    p.drawRoundedRect(body, 10, 10);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(8, 8, -8, -8), 6, 6);

    // The text box starts 24 px inside the body on each side. With an icon, a white disc of radius
    // 38 is centred at x 130 and the text box then starts at x 180.
    QRectF textBox = body.adjusted(24, 10, -24, -10);
    if (!icon.isNull()) {
        const QPointF c(body.left() + 70, body.center().y());
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(colour.darker(180), 3));
        p.drawEllipse(c, 38, 38);
        p.setPen(colour.darker(150));
        p.setFont(sans(50, true));
        p.drawText(QRectF(c.x() - 38, c.y() - 38, 76, 76), Qt::AlignCenter, QString(icon));
        textBox.setLeft(c.x() + 50);
    }
    // fitted starts at 58 px and shrinks until the text fits the box width. The shadow copy, 2 px
    // right and 3 px down, is drawn first so the white text lies on top.
    const QFont f = fitted(text, 58, true, textBox.width());
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(textBox.translated(2, 3), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, text);
    return img;
}

QImage arrow()
{
    QImage img = transparentImage(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    // The seven points outline a shaft from x 20 to 140 between y 92 and 164, and a head from y 30
    // to 226 that meets at the tip (240,128).
    shape << QPointF(20, 92) << QPointF(140, 92) << QPointF(140, 30) << QPointF(240, 128)
          << QPointF(140, 226) << QPointF(140, 164) << QPointF(20, 164);
    QLinearGradient g(0, 30, 0, 226);
    g.setColorAt(0, QColor(0x7E, 0xE0, 0x7A));
    g.setColorAt(1, QColor(0x1E, 0x8A, 0x2E));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x10, 0x50, 0x18), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(shape);
    return img;
}

QImage star()
{
    QImage img = transparentImage(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    // Ten points alternate between radius 118 and 50, 36 degrees apart, starting straight up. With
    // the centre at (128,136), the star spans y 18 to about 231.5.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 118 : 50;
        const double a = -kPi / 2 + i * kPi / 5;
        shape << QPointF(128 + r * std::cos(a), 136 + r * std::sin(a));
    }
    QRadialGradient g(QPointF(110, 100), 150);
    g.setColorAt(0, QColor(0xFF, 0xF6, 0xB0));
    g.setColorAt(0.5, QColor(0xFF, 0xCC, 0x22));
    g.setColorAt(1, QColor(0xD0, 0x84, 0x00));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x8A, 0x52, 0x00), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(shape);
    return img;
}

QImage clockFace()
{
    QImage img = transparentImage(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(128, 128);
    QRadialGradient rim(c, 124);
    rim.setColorAt(0.85, QColor(0x5A, 0x62, 0x6E));
    rim.setColorAt(1.0, QColor(0x2A, 0x30, 0x38));
    p.setBrush(rim);
    p.setPen(QPen(QColor(0x1A, 0x1E, 0x24), 3));
    p.drawEllipse(c, 122, 122);
    p.setBrush(QColor(0xFA, 0xFA, 0xF6));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 104, 104);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 5, Qt::SolidLine, Qt::RoundCap));
    // Angles run clockwise from twelve, since x uses sin and y uses minus cos. The ticks at 12, 3,
    // 6 and 9 (i divisible by 3) start at radius 78, the others at 88, and all end at 98.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double r0 = i % 3 == 0 ? 78 : 88;
        p.drawLine(c + QPointF(r0 * std::sin(a), -r0 * std::cos(a)), c + QPointF(98 * std::sin(a), -98 * std::cos(a)));
    }
    // Ten past ten.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 9, Qt::SolidLine, Qt::RoundCap));
    // The hour hand is 55 px long at -65 degrees from twelve. The minute hand below is 84 px long
    // at 60 degrees, pointing at the 2.
    p.drawLine(c, c + QPointF(55 * std::sin(-kPi / 3 - kPi / 36), -55 * std::cos(-kPi / 3 - kPi / 36)));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(84 * std::sin(kPi / 3), -84 * std::cos(kPi / 3)));
    p.setBrush(QColor(0xD0, 0x30, 0x30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 8, 8);
    return img;
}

QImage information()
{
    QImage img = transparentImage(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(100, 90), 170);
    g.setColorAt(0, QColor(0x6C, 0xB4, 0xFF));
    g.setColorAt(1, QColor(0x0E, 0x4C, 0xA8));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x08, 0x2C, 0x66), 4));
    p.drawEllipse(QPointF(128, 128), 118, 118);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white dot and the rounded bar below it form the letter on the blue disc.
    p.drawEllipse(QPointF(128, 68), 18, 18);
    p.drawRoundedRect(QRectF(110, 104, 36, 104), 10, 10);
    return img;
}

QImage flower()
{
    QImage img = transparentImage(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(128, 128);
    // Each petal is an ellipse with radii 28 x 50 centred 70 px above the centre, so it spans 20
    // to 120 px out, close to its gradient's 20 to 118. The painter is rotated 45 degrees per
    // petal and restored after each one.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        QLinearGradient g(0, -20, 0, -118);
        g.setColorAt(0, QColor(0xFF, 0x9E, 0xC4));
        g.setColorAt(1, QColor(0xE0, 0x3C, 0x82));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x9A, 0x1A, 0x52), 2.5));
        p.drawEllipse(QPointF(0, -70), 28, 50);
        p.restore();
    }
    QRadialGradient centre(c - QPointF(8, 8), 40);
    centre.setColorAt(0, QColor(0xFF, 0xF0, 0x80));
    centre.setColorAt(1, QColor(0xE0, 0x9A, 0x10));
    p.setBrush(centre);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x00), 2.5));
    p.drawEllipse(c, 34, 34);
    return img;
}

// ---- call-panel backgrounds -----------------------------------------------------------------

QImage callPanelBackground(int w, int h, QColor from, QColor to, QColor light, bool sun)
{
    // RGB32 has no alpha, and the gradient below paints every pixel, so the image has no unset
    // areas.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, from);
    g.setColorAt(1.0, to);
    p.fillRect(img.rect(), g);
    // One u is a hundredth of the height, so every radius and line width scales with the screen.
    // Example: a height of 768 gives u = 7.68 and a sun of radius 11u ≈ 84.5 px.
    const double u = h / 100.0;
    if (sun) {
        softCircle(p, QPointF(0.5 * w, 0.78 * h), 60 * u, QColor(0xFF, 0xD2, 0x7A, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xE4, 0xA8, 160));
        p.drawEllipse(QPointF(0.5 * w, 0.78 * h), 11 * u, 11 * u);
        // Low hills in front of the sun.
        QPainterPath hills;
        // The hills start on the left at 82% of the height, below the sun's centre at 78%. They
        // are drawn after the sun, so they cover its lower part.
        hills.moveTo(0, h);
        hills.lineTo(0, 0.82 * h);
        hills.cubicTo(0.25 * w, 0.74 * h, 0.45 * w, 0.90 * h, 0.7 * w, 0.80 * h);
        hills.cubicTo(0.85 * w, 0.75 * h, 0.95 * w, 0.80 * h, w, 0.78 * h);
        hills.lineTo(w, h);
        hills.closeSubpath();
        p.setBrush(QColor(0x3A, 0x1C, 0x3C, 230));
        p.drawPath(hills);
    } else {
        softCircle(p, QPointF(0.15 * w, 0.2 * h), 55 * u, light);
        softCircle(p, QPointF(0.85 * w, 0.85 * h), 65 * u, light);
        p.setBrush(Qt::NoBrush);
        // Draws seven concentric rings with radii from 20u to 74u, each slightly more opaque than
        // the one inside it.
        for (int i = 0; i < 7; ++i) {
            p.setPen(QPen(QColor(255, 255, 255, 12 + 3 * i), 0.4 * u));
            p.drawEllipse(QPointF(0.5 * w, 0.5 * h), (20 + 9 * i) * u, (20 + 9 * i) * u);
        }
    }
    // A calm, lighter middle, where the panel shows the number.
    QRadialGradient middle(QPointF(0.5 * w, 0.45 * h), 0.45 * w);
    middle.setColorAt(0.0, QColor(255, 255, 255, 36));
    middle.setColorAt(1.0, QColor(255, 255, 255, 0));
    // Applied last over both styles, fading from alpha 36 at the centre to nothing at 0.45 of the
    // width.
    p.fillRect(img.rect(), middle);
    return img;
}

// ---- logo -----------------------------------------------------------------------------------

QImage logo()
{
    constexpr int w = 640, h = 280;
    QImage img = transparentImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A ticket with a notched edge, showing the number 3.
    const QRectF ticket(20, 40, 200, 200);
    QPainterPath shape;
    shape.addRoundedRect(ticket, 26, 26);
    // Cuts five notches of radius 9 into the ticket's right edge, at y 70, 105, 140, 175 and 210.
    for (int i = 0; i < 5; ++i) {
        QPainterPath notch;
        notch.addEllipse(QPointF(ticket.right(), ticket.top() + 30 + 35 * i), 9, 9);
        shape = shape.subtracted(notch);
    }
    QLinearGradient g(ticket.topLeft(), ticket.bottomRight());
    g.setColorAt(0.0, QColor(0x2F, 0x8C, 0xE8));
    g.setColorAt(1.0, QColor(0x13, 0x3F, 0x8C));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x0C, 0x2A, 0x5E), 3));
    p.drawPath(shape);
    p.setPen(QColor(0xFF, 0xC8, 0x3C));
    p.setFont(sans(150, true));
    // The text rect is trimmed 14 px on the right and raised 6 px, so the digit sits away from the
    // notched edge.
    p.drawText(ticket.adjusted(0, -6, -14, 0), Qt::AlignCenter, QStringLiteral("3"));

    const QRectF name(250, 50, 380, 120);
    // The name is fitted into the 380 px box starting from 104 px; the motto below is fitted into
    // 370 px starting from 30 px.
    p.setFont(fitted(QStringLiteral("Quevora"), 104, true, name.width()));
    p.setPen(QColor(0x13, 0x3F, 0x8C));
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quevora"));
    p.fillRect(QRectF(254, 176, 360, 5), QColor(0xFF, 0xC8, 0x3C));
    const QString motto = QStringLiteral("Gestione code e sale d'attesa");
    p.setFont(fitted(motto, 30, false, 370));
    p.setPen(QColor(0x44, 0x4A, 0x55));
    p.drawText(QRectF(254, 188, 380, 50), Qt::AlignLeft | Qt::AlignVCenter, motto);
    return img;
}

} // namespace

// Quantises, encodes and writes the file, then reads it back with Qt's GIF reader. Every pixel is
// compared with the intended palette colour, and the first mismatch fails with its coordinates.
bool writeGif(const QImage& image, const QString& path)
{
    const IndexedImage indexed = quantise(image);
    QFile f(path);
    const QByteArray bytes = encodeGif(indexed);
    // The || chain runs in order, so the folder exists before the file is opened. A short write
    // also counts as failure.
    if (!makeFolderFor(path) || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return fail(path + ": cannot be written");
    f.close();
    // Read it back: every pixel must be the palette colour, or transparent, that was meant.
    const QImage back = QImage(path, "GIF").convertToFormat(QImage::Format_ARGB32);
    if (back.size() != image.size())
        return fail(path + ": does not read back as a GIF of its size");
    for (int y = 0; y < back.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(back.constScanLine(y));
        for (int x = 0; x < back.width(); ++x) {
            // The indices are row-major at the indexed width, and that width equals the read-back
            // width because the sizes already matched.
            const int index = indexed.indices[size_t(y) * size_t(indexed.width) + size_t(x)];
            const bool clear = index == indexed.transparent;
            // A transparent pixel only needs alpha 0. An opaque one must equal its palette entry
            // exactly, with alpha 255.
            if (clear ? qAlpha(line[x]) != 0 : line[x] != (indexed.palette[size_t(index)] | 0xFF000000u))
                return fail(path + QStringLiteral(": reads back wrong at %1,%2").arg(x).arg(y));
        }
    }
    return true;
}

// Every output is attempted even after a failure, because each result is folded into ok with &=
// instead of returning early. The return value is false if any file failed.
bool writeAll(const QString& outDir, const QString& qv3Database)
{
    const QDir dir(outDir);
    bool ok = true;

    for (const ChimeFile& c : chimes())
        ok &= sound::writeWav(dir.filePath(QStringLiteral("QV3DinDon/") + QLatin1String(c.file)), sound::synthesise(c.chime));

    std::vector<LayoutRow> rows;
    // editorBackground indexes rows up to 87, so it needs the 88 rows requested here. If the
    // layout cannot be read, the background is skipped and the run reports failure.
    if (drawing::readBaseLayout(qv3Database, 88, rows))
        ok &= saveJpg(editorBackground(rows), dir.filePath(QStringLiteral("QV3SfondiHD/FH_grigio_8post_.jpg")));
    else
        ok = false;

    const QString frames = QStringLiteral("QV3Decorazioni/Cornici/");
    ok &= writeGif(roundedFrame(), dir.filePath(frames + QStringLiteral("stondata.gif")));
    ok &= writeGif(silverFrame(), dir.filePath(frames + QStringLiteral("cornice_argento.gif")));
    ok &= writeGif(goldFrame(), dir.filePath(frames + QStringLiteral("cornice_oro.gif")));
    ok &= writeGif(woodFrame(), dir.filePath(frames + QStringLiteral("cornice_legno.gif")));
    ok &= writeGif(doubleFrame(), dir.filePath(frames + QStringLiteral("cornice_doppia.gif")));

    const QString banners = QStringLiteral("QV3Decorazioni/Banner/");
    ok &= writeGif(banner(QStringLiteral("Benvenuti"), QColor(0x1E, 0x6E, 0xC8), QChar()),
                   dir.filePath(banners + QStringLiteral("banner_benvenuti.gif")));
    ok &= writeGif(banner(QStringLiteral("Orari di apertura"), QColor(0x2E, 0x9A, 0x4E), QChar()),
                   dir.filePath(banners + QStringLiteral("banner_orari.gif")));
    ok &= writeGif(banner(QStringLiteral("Attendere il proprio turno"), QColor(0xD8, 0x82, 0x10), QChar()),
                   dir.filePath(banners + QStringLiteral("banner_attesa.gif")));
    ok &= writeGif(banner(QStringLiteral("Informazioni"), QColor(0x16, 0x8C, 0x96), QLatin1Char('i')),
                   dir.filePath(banners + QStringLiteral("banner_informazioni.gif")));

    const QString elements = QStringLiteral("QV3Decorazioni/Elementi/");
    ok &= writeGif(arrow(), dir.filePath(elements + QStringLiteral("freccia.gif")));
    ok &= writeGif(star(), dir.filePath(elements + QStringLiteral("stella.gif")));
    ok &= writeGif(clockFace(), dir.filePath(elements + QStringLiteral("orologio.gif")));
    ok &= writeGif(information(), dir.filePath(elements + QStringLiteral("informazioni.gif")));
    ok &= writeGif(flower(), dir.filePath(elements + QStringLiteral("fiore.gif")));

    // Each screen size gets two call-panel backgrounds, blue and sunset, named by width, for
    // example chiamata_blu_1366.jpg.
    const struct { int w, h; } screens[] = {{1024, 768}, {1366, 768}, {1920, 1080}};
    for (const auto& s : screens) {
        ok &= saveJpg(callPanelBackground(s.w, s.h, QColor(0x0C, 0x2C, 0x5E), QColor(0x06, 0x14, 0x30),
                                          QColor(0x3C, 0x8C, 0xE0, 60), false),
                      dir.filePath(QStringLiteral("QV3Immagini/chiamata_blu_%1.jpg").arg(s.w)));
        ok &= saveJpg(callPanelBackground(s.w, s.h, QColor(0x3A, 0x2A, 0x6E), QColor(0xE0, 0x6A, 0x3A),
                                          QColor(0xFF, 0xB0, 0x60, 60), true),
                      dir.filePath(QStringLiteral("QV3Immagini/tramonto_%1.jpg").arg(s.w)));
    }

    // The logo is saved as PNG, which keeps its soft antialiased alpha instead of GIF's single
    // transparent index.
    ok &= savePng(logo(), dir.filePath(QStringLiteral("QV3Logo.png")));
    return ok;
}

} // namespace gen3media
