#include "display_server/ScrollingTextBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextOption>

namespace quevshow {

namespace {
// The line edit's margins around its text line, in pixels.
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;

// Characters the line edit shows as they are, laid out left to right one glyph each.
bool simpleText(const QString& text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= 0x0300)
            return false;
    }
    return true;
}
} // namespace

// The text laid out twice in a row, and what the line edit would measure on it.
struct ScrollingTextBox::Strip {
    QString text;                 // the text as first given (turn 0)
    QTextLayout layout;           // text + text, one line
    std::vector<qreal> x;         // x of each character of the first copy, and of the second's first
    int ascent = 0;               // the line's ascent, rounded as the line edit rounds it
    int boundingHeight = 0;       // the height of the text's bounding box (any turn: the same glyphs)
};

ScrollingTextBox::ScrollingTextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // A text given through QLineEdit's own setText is shown by the line edit.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (ownSet_)
            return;
        shown_ = t;
        strip_.reset();
    });
}

ScrollingTextBox::~ScrollingTextBox() = default;

qreal ScrollingTextBox::aloneAdvance(QChar c)
{
    // The last character of a line is not kerned with a next one.
    auto it = alone_.constFind(c);
    if (it != alone_.constEnd())
        return *it;
    QTextLayout one(QString(c), font());
    QTextOption o;
    o.setFlags(QTextOption::IncludeTrailingSpaces);
    one.setTextOption(o);
    one.beginLayout();
    QTextLine l = one.createLine();
    one.endLayout();
    const qreal w = l.cursorToX(1);
    alone_.insert(c, w);
    return w;
}

bool ScrollingTextBox::buildStrip(const QString& text)
{
    strip_.reset();
    if (text.isEmpty() || !simpleText(text) || layoutDirection() != Qt::LeftToRight)
        return false;
    auto s = std::make_unique<Strip>();
    s->text = text;
    s->layout.setText(text + text);
    s->layout.setFont(font());
    s->layout.setCacheEnabled(true);
    QTextOption o;
    o.setTextDirection(Qt::LeftToRight);
    o.setFlags(QTextOption::IncludeTrailingSpaces);
    s->layout.setTextOption(o);
    s->layout.beginLayout();
    QTextLine line = s->layout.createLine();
    s->layout.endLayout();
    const int n = int(text.size());
    int glyphs = 0;
    for (const QGlyphRun& run : s->layout.glyphRuns())
        glyphs += int(run.glyphIndexes().size());
    if (glyphs != 2 * n)
        return false;   // ligatures or split characters: not the same glyphs at every turn
    s->x.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        s->x[size_t(i)] = line.cursorToX(i);
    s->ascent = qRound(line.ascent());
    s->boundingHeight = QFontMetrics(font()).boundingRect(text).height();
    strip_ = std::move(s);
    return true;
}

void ScrollingTextBox::setText(const QString& text)
{
    if (strip_ && text.size() == strip_->text.size()) {
        // The usual step: the text shown turned by one more character.
        const int n = int(text.size());
        for (int step : {1, 0}) {
            const int k = (turn_ + step) % n;
            const QStringView s(strip_->text);
            if (QStringView(text).left(n - k) == s.mid(k) && QStringView(text).mid(n - k) == s.left(k)) {
                turn_ = k;
                shown_ = text;
                update();
                return;
            }
        }
    }
    shown_ = text;
    turn_ = 0;
    const bool fromLayout = buildStrip(text);
    // The line edit keeps the text as first given either way (what a screen reader reads).
    ownSet_ = true;
    QLineEdit::setText(text);
    ownSet_ = false;
    if (fromLayout)
        update();
}

void ScrollingTextBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange) {
        alone_.clear();
        if (strip_) {
            const QString text = strip_->text;
            const int turn = turn_;
            if (buildStrip(text))
                turn_ = turn;
            else {
                ownSet_ = true;
                QLineEdit::setText(shown_);
                ownSet_ = false;
            }
        }
    }
}

void ScrollingTextBox::paintEvent(QPaintEvent* e)
{
    if (!strip_) {
        QLineEdit::paintEvent(e);
        return;
    }
    // As QLineEdit paints a read-only box without focus, cursor or selection whose cursor stands
    // at the end of its text (where setting a text leaves it).
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    p.setClipRect(r);

    const QFontMetrics fm = fontMetrics();
    const int fmHeight = qMax(strip_->boundingHeight, fm.height());
    const Qt::Alignment va = QStyle::visualAlignment(layoutDirection(), alignment());
    int vscroll;
    switch (va & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom: vscroll = r.y() + r.height() - fmHeight - kVerticalMargin; break;
    case Qt::AlignTop: vscroll = r.y() + kVerticalMargin; break;
    default: vscroll = r.y() + (r.height() - fmHeight + 1) / 2; break;
    }
    const QRect lineRect(r.x() + kHorizontalMargin, vscroll, r.width() - 2 * kHorizontalMargin, fmHeight);

    // The width of the turned text: the places of its glyphs after the first, and the last one's
    // advance as the last of a line.
    const int n = int(strip_->text.size());
    const int k = turn_;
    const qreal start = strip_->x[size_t(k)];
    const int last = (k + n - 1) % n;
    const qreal lastX = k == 0 ? strip_->x[size_t(n - 1)] : strip_->x[size_t(n)] + strip_->x[size_t(last)];
    const qreal width = lastX - start + aloneAdvance(strip_->text.at(last));
    const int cix = qRound(width);
    const int widthUsed = qRound(width) + 1;
    if (widthUsed <= lineRect.width()) {
        switch (va & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight: hscroll_ = widthUsed - lineRect.width() + 1; break;
        case Qt::AlignHCenter: hscroll_ = (widthUsed - lineRect.width()) / 2; break;
        default: hscroll_ = 0; break;
        }
    } else if (cix - hscroll_ >= lineRect.width()) {
        hscroll_ = cix - lineRect.width() + 1;
    } else if (cix - hscroll_ < 0 && hscroll_ < widthUsed) {
        hscroll_ = cix;
    } else if (widthUsed - hscroll_ < lineRect.width()) {
        hscroll_ = widthUsed - lineRect.width() + 1;
    } else {
        hscroll_ = qMax(0, hscroll_);
    }
    const QPoint topLeft = lineRect.topLeft() - QPoint(hscroll_, strip_->ascent - fm.ascent());

    p.setPen(palette().text().color());
    const QPointF origin = QPointF(topLeft) - QPointF(start, 0);
    // Only the glyphs that can reach the box: a long text is mostly outside it. A glyph's ink
    // stays well within a maximal width of its place.
    auto xAt = [&](int j) { return j <= n ? strip_->x[size_t(j)] : strip_->x[size_t(n)] + strip_->x[size_t(j - n)]; };
    const qreal reach = fm.maxWidth() + font().pixelSize() + fm.height();
    const qreal from = r.left() - origin.x() - reach, to = r.right() + 1 - origin.x() + reach;
    int first = k, end = k + n;
    while (first < end && xAt(first + 1) < from)
        ++first;
    while (end > first && xAt(end - 1) > to)
        --end;
    if (end > first)
        for (const QGlyphRun& run : strip_->layout.glyphRuns(first, end - first))
            p.drawGlyphRun(origin, run);
}

} // namespace quevshow
