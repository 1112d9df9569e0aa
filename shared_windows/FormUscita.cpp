#include "shared_windows/FormUscita.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <cmath>

FormUscita::FormUscita(QWidget* parent, const Shape& shape)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , shape_(shape)
{
    setObjectName(QStringLiteral("FormUscita"));
    setWindowTitle(QStringLiteral("Chiusura applicazione"));
    setModal(true);
    ui::setBackColor(this, Qt::white);
    ui::setFixedOuterSize(this, shape.width, shape.height);

    Picture = ui::label(this, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(exitPicture(size(), shape));
    Picture->setScaledContents(true);

    CBT[0] = ui::button(this, QStringLiteral("CBT"), 0, QStringLiteral("&Si"));
    CBT[1] = ui::button(this, QStringLiteral("CBT"), 1, QStringLiteral("&No"));
    ui::place(CBT[0], shape.siLeft, shape.buttonsTop, 795, 345);
    ui::place(CBT[1], shape.noLeft, shape.buttonsTop, 795, 345);
    for (int i = 0; i < 2; ++i) {
        connect(CBT[i], &QPushButton::clicked, this, [this, i] { CBT_Click(i); });
    }

    ui::centreOnScreen(this, parent);
}

FormUscita::Shape FormUscita::settingsShape(const settings::Generation& generation)
{
    // Generation 2 places its buttons like the display server's, 120 twips further right; the
    // smaller generation-3 window keeps them at its right edge.
    if (generation.number == 2)
        return {generation.exitWidthTwips, generation.exitHeightTwips, 3960, 4800, 1320, "Modulo di Impostazione"};
    return {generation.exitWidthTwips, generation.exitHeightTwips, generation.exitWidthTwips - 1800,
            generation.exitWidthTwips - 960, generation.exitHeightTwips - 1080, "Modulo di Impostazione"};
}

QRect FormUscita::buttonRect(const Shape& shape, int index)
{
    // As ui::place puts them: each measure rounded to pixels on its own.
    return QRect(ui::toPixels(index == 0 ? shape.siLeft : shape.noLeft), ui::toPixels(shape.buttonsTop),
                 ui::toPixels(795), ui::toPixels(345));
}

void FormUscita::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Picture && Picture->size() != size()) {
        Picture->setGeometry(rect());
        Picture->setPixmap(exitPicture(size(), shape_));
    }
}

void FormUscita::CBT_Click(int index)
{
    answer_ = index == 0 ? kAnswerClose : kAnswerStay;
    if (index == 0)
        accept();
    else
        reject();
}

bool askExitQuestion(ui::Dialogs& dialogs, QWidget* parent, const FormUscita::Shape& shape)
{
    FormUscita question(parent, shape);
    dialogs.execModal(&question);
    return question.answer() != FormUscita::kAnswerStay;
}

namespace {

// The box a line of text takes, its glyphs' ink included where it reaches past the font's advance,
// ascent or descent (a bold letter's overhang, an accent), and where its baseline starts in it.
struct TextBox {
    QSize size;
    QPoint origin;
};

TextBox textBox(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    const QRect ink = fm.boundingRect(text);   // from the origin on the baseline
    const int left = std::min(0, ink.left());
    const int right = std::max(fm.horizontalAdvance(text), ink.right() + 1);
    const int above = std::max(fm.ascent(), -ink.top());
    const int below = std::max(fm.descent(), ink.bottom() + 1);
    return {QSize(right - left, above + below), QPoint(-left, above)};
}

// The door and the texts at one text size: the lines measured (their rectangles at 0,0), the door's
// size and the block's whole size.
struct Block {
    std::vector<ExitPictureLayout::Line> lines;
    int spacing = 0;
    QSize text;                 // the lines one under the other
    QSize door;
    int doorGap = 0;
    QSize size(bool withDoor) const
    {
        return withDoor ? QSize(door.width() + doorGap + text.width(), std::max(door.height(), text.height()))
                        : text;
    }
};

// `px` is the question's pixel size; the product's name is half again as large, the part a little
// smaller than the question.
Block blockAt(int px, const QString& partName)
{
    Block b;
    auto add = [&](const QString& text, double scale, bool bold, QColor colour) {
        QFont font = ui::designFont(10, bold);
        font.setPixelSize(std::max(1, int(std::lround(px * scale))));
        b.lines.push_back({text, font, colour, QRect(QPoint(0, 0), textBox(font, text).size)});
    };
    add(QStringLiteral("Quevora"), 1.5, true, QColor(0x13, 0x3F, 0x8C));
    if (!partName.isEmpty())
        add(partName, 0.95, false, QColor(0x44, 0x4A, 0x55));
    add(QStringLiteral("Confermi la chiusura ?"), 1.0, true, QColor(0x1E, 0x1E, 0x1E));
    b.spacing = std::max(1, int(std::lround(px * 0.3)));
    int width = 0, height = 0;
    for (const auto& line : b.lines) {
        width = std::max(width, line.rect.width());
        height += line.rect.height();
    }
    height += b.spacing * int(b.lines.size() - 1);
    b.text = QSize(width, height);
    b.door = QSize(int(std::lround(height * 0.55)), height);
    b.doorGap = std::max(2, int(std::lround(px * 0.9)));
    return b;
}

// The rectangles of `area` that meet none of `obstacles` and reach from an edge of the area or of
// an obstacle to another: the rooms a block can take.
std::vector<QRect> freeRooms(const QRect& area, const std::vector<QRect>& obstacles)
{
    std::vector<int> lefts{area.left()}, rights{area.right()}, tops{area.top()}, bottoms{area.bottom()};
    for (const QRect& o : obstacles) {
        lefts.push_back(o.right() + 1);
        rights.push_back(o.left() - 1);
        tops.push_back(o.bottom() + 1);
        bottoms.push_back(o.top() - 1);
    }
    std::vector<QRect> rooms;
    for (int l : lefts)
        for (int r : rights)
            for (int t : tops)
                for (int btm : bottoms) {
                    if (l < area.left() || r > area.right() || t < area.top() || btm > area.bottom() || l > r
                        || t > btm)
                        continue;
                    const QRect room(QPoint(l, t), QPoint(r, btm));
                    if (std::none_of(obstacles.begin(), obstacles.end(),
                                     [&](const QRect& o) { return o.intersects(room); }))
                        rooms.push_back(room);
                }
    return rooms;
}

} // namespace

ExitPictureLayout exitPictureLayout(const QSize& size, const FormUscita::Shape& shape)
{
    ExitPictureLayout layout;
    const QRect client(QPoint(0, 0), size);
    const int margin = std::clamp(size.height() / 30, 4, 12);
    const QRect area = client.adjusted(margin, margin, -margin, -margin);
    if (area.isEmpty())
        return layout;

    // The buttons with a clear band around them: no text stands under or against them.
    const QRect buttons = FormUscita::buttonRect(shape, 0) | FormUscita::buttonRect(shape, 1);
    std::vector<QRect> obstacles{buttons.adjusted(-margin, -margin, margin, margin)};

    // The two small pictures in the bottom right corner, side by side; they may come closer to the
    // buttons than the texts do.
    const int o = std::clamp(size.height() / 14, 8, 20);
    const QRect right(area.right() + 1 - o, area.bottom() + 1 - o, o, o);
    const QRect left = right.translated(-(o + o / 2), 0);
    const QRect nearButtons = buttons.adjusted(-2, -2, 2, 2);
    if (!right.intersects(nearButtons) && !left.intersects(nearButtons) && area.contains(left)) {
        layout.ornaments = {left, right};
        obstacles.push_back((left | right).adjusted(-margin, -margin, margin, margin));
    }

    // The text sizes to try, largest first (so an earlier block has the larger text), each measured
    // once.
    const QString partName = QString::fromUtf8(shape.partName);
    const int smallest = 7;
    const int largest = std::max(smallest, size.height() / 8);
    std::vector<Block> blocks;
    for (int px = largest; px >= smallest; --px)
        blocks.push_back(blockAt(px, partName));

    // The room that takes the largest text with the door beside it; only when no room takes the
    // door, the texts alone.
    const std::vector<QRect> rooms = freeRooms(area, obstacles);
    for (bool withDoor : {true, false}) {
        const Block* best = nullptr;
        QRect bestRoom;
        auto roomArea = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        for (const QRect& room : rooms) {
            // The blocks run from the largest text down: the first that fits is this room's best.
            const auto fits = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
                const QSize need = b.size(withDoor);
                return need.width() <= room.width() && need.height() <= room.height();
            });
            if (fits == blocks.end())
                continue;
            // Of two rooms that take the same text, the larger.
            if (!best || &*fits < best || (&*fits == best && roomArea(room) > roomArea(bestRoom))) {
                best = &*fits;
                bestRoom = room;
            }
        }
        if (!best)
            continue;
        // The block in the middle of its room.
        const QSize need = best->size(withDoor);
        const QPoint at(bestRoom.left() + (bestRoom.width() - need.width()) / 2,
                        bestRoom.top() + (bestRoom.height() - need.height()) / 2);
        int x = at.x();
        if (withDoor) {
            layout.door = QRect(QPoint(x, at.y() + (need.height() - best->door.height()) / 2), best->door);
            x += best->door.width() + best->doorGap;
        }
        int y = at.y() + (need.height() - best->text.height()) / 2;
        for (const auto& line : best->lines) {
            layout.lines.push_back(line);
            layout.lines.back().rect.moveTopLeft(QPoint(x, y));
            y += line.rect.height() + best->spacing;
        }
        break;
    }
    return layout;
}

namespace {

// An open door in `r`: the way out.
void drawDoor(QPainter& p, const QRect& r)
{
    const double h = r.height();
    const double pen = std::max(1.5, h * 0.03);
    const QRectF frame(r.left() + pen / 2, r.top() + pen / 2, r.width() - pen, h * 0.9 - pen);
    p.setPen(QPen(QColor(0x44, 0x46, 0x50), pen));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(frame);
    QPainterPath door;
    door.moveTo(frame.topLeft());
    door.lineTo(frame.left() + frame.width() * 0.62, frame.top() + h * 0.06);
    door.lineTo(frame.left() + frame.width() * 0.62, frame.bottom() + h * 0.06);
    door.lineTo(frame.bottomLeft());
    door.closeSubpath();
    p.setBrush(QColor(0x2E, 0x5C, 0x8A));
    p.drawPath(door);
    p.setBrush(QColor(0xED, 0xD8, 0xC7));
    p.setPen(Qt::NoPen);
    const double knob = std::max(1.0, h * 0.03);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.5, frame.center().y()), knob, knob);
}

// The two small pictures: a called number's ticket and a chime's bell, each on a round tile.
void drawOrnaments(QPainter& p, const std::array<QRect, 2>& at)
{
    if (at[0].isEmpty())
        return;
    const std::array<QColor, 2> tiles{QColor(0x2E, 0x5C, 0x8A), QColor(0xD9, 0x8A, 0x2B)};
    for (int i = 0; i < 2; ++i) {
        const QRectF r = QRectF(at[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        const double u = r.width() / 10.0;
        p.setPen(Qt::NoPen);
        p.setBrush(tiles[i]);
        p.drawRoundedRect(r, u * 2.5, u * 2.5);
        p.setBrush(Qt::white);
        if (i == 0) {
            p.drawRect(QRectF(r.left() + u * 3, r.top() + u * 2, u * 4, u * 6));
            p.setBrush(tiles[i]);
            p.drawRect(QRectF(r.left() + u * 4, r.top() + u * 3.5, u * 2, u * 0.8));
            p.drawRect(QRectF(r.left() + u * 4, r.top() + u * 5.2, u * 2, u * 0.8));
        } else {
            QPainterPath bell;
            bell.moveTo(r.left() + u * 2.5, r.top() + u * 7);
            bell.cubicTo(r.left() + u * 3.5, r.top() + u * 6, r.left() + u * 3, r.top() + u * 2,
                         r.left() + u * 5, r.top() + u * 2);
            bell.cubicTo(r.left() + u * 7, r.top() + u * 2, r.left() + u * 6.5, r.top() + u * 6,
                         r.left() + u * 7.5, r.top() + u * 7);
            bell.closeSubpath();
            p.drawPath(bell);
            p.drawEllipse(QPointF(r.left() + u * 5, r.top() + u * 7.8), u * 0.8, u * 0.8);
        }
    }
}

} // namespace

QPixmap exitPicture(const QSize& size, const FormUscita::Shape& shape)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0.0, QColor(0xED, 0xF3, 0xF9));
    g.setColorAt(1.0, QColor(0xC7, 0xD8, 0xED));
    p.fillRect(pm.rect(), g);

    const ExitPictureLayout layout = exitPictureLayout(size, shape);
    if (!layout.door.isEmpty())
        drawDoor(p, layout.door);
    for (const auto& line : layout.lines) {
        p.setFont(line.font);
        p.setPen(line.colour);
        p.drawText(line.rect.topLeft() + textBox(line.font, line.text).origin, line.text);
    }
    drawOrnaments(p, layout.ornaments);
    return pm;
}
