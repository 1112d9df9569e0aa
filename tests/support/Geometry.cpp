/*
 * Walks a window's widget tree without a screen and collects text lines for three kinds of
 * problem: a child outside its parent's rectangle, two siblings sharing more than an edge pixel,
 * and a caption wider or taller than its room. check gathers a parent's visible children, tests
 * each against the parent and against every later sibling, then recurses into it unless it is a
 * scroll area, combo box, line edit or button. Check boxes and radio buttons count only as wide as
 * their mark, gap and caption, so their empty right side neither overlaps nor is cut off.
 */
#include "support/Geometry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <QWidget>

namespace testsupport {

namespace {

// The object name, or the class name when the widget has none, so every problem line names
// something.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a control leaves for its caption beside its frame and margins, pixels.
int captionRoom(const QWidget* w)
{
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(b);
        // The size the style gives a push button with empty contents is its frame and margins; the
        // width left after subtracting it is the caption's room.
        const int margins = w->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), w).width();
        return w->width() - margins;
    }
    return w->contentsRect().width();
}

// What a tick box or an option button covers: its mark, the gap and its caption.
int boxWidth(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    QString text = b->text();
    // Mnemonic ampersands are not drawn, so they are removed before measuring.
    text.remove(QLatin1Char('&'));
    const bool radio = w->inherits("QRadioButton");
    const int mark = w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
    const int gap = w->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    return mark + gap + QFontMetrics(w->font()).horizontalAdvance(text);
}

// The part of a control that shows: a tick box or an option button only as far as its caption.
QRect shownRect(const QWidget* w)
{
    QRect r = w->geometry();
    if (w->inherits("QCheckBox") || w->inherits("QRadioButton"))
        r.setWidth(std::min(r.width(), boxWidth(w)));
    return r;
}

QString captionProblem(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // A button showing an icon is passed without a caption check.
        if (!b->icon().isNull())
            return {};
        text = b->text();
        text.remove(QLatin1Char('&'));
        if (w->inherits("QCheckBox") || w->inherits("QRadioButton"))
            return boxWidth(w) > w->width() ? QStringLiteral("%1 \"%2\" is cut off").arg(nameOf(w), text) : QString();
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        // Wrapped, picture and rich-text labels are passed, as their text is not one measured
        // line.
        if (l->wordWrap() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
            return {};
        text = l->text();
    } else {
        return {};
    }
    // Empty and multi-line captions are passed; the height test below measures one line.
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return {};
    const QFontMetrics fm(w->font());
    // Example: a caption 58 px wide on a button 80 px wide whose frame and margins take 30 px has
    // 50 px of room and is reported cut off.
    if (fm.horizontalAdvance(text) > captionRoom(w) || fm.height() > w->height())
        return QStringLiteral("%1 \"%2\" is cut off (%3 x %4 for %5 x %6)")
            .arg(nameOf(w), text)
            .arg(w->width()).arg(w->height())
            .arg(fm.horizontalAdvance(text)).arg(fm.height());
    return {};
}

void check(const QWidget* parent, const QStringList& leftOut, QStringList& problems)
{
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        // Top-level windows, children hidden under the parent, zero-sized ones and those named in
        // leftOut take no part in any check.
        if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->width() <= 0 || w->height() <= 0
            || leftOut.contains(w->objectName()))
            continue;
        shown << w;
    }
    const QRect area = parent->rect();
    // Each pair of siblings is compared once, j always starting after i.
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* w = shown[i];
        if (!area.contains(w->geometry()))
            problems << QStringLiteral("%1 (%2,%3 %4 x %5) lies outside %6 (%7 x %8)")
                            .arg(nameOf(w)).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                            .arg(nameOf(parent)).arg(area.width()).arg(area.height());
        const QString caption = captionProblem(w);
        if (!caption.isEmpty())
            problems << caption;
        // Controls that share their edge pixel touch; more than that covers.
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect common = shownRect(w).intersected(shownRect(shown[j]));
            // Example: a rectangle at x 0 width 100 and one at x 99 share one column, width 1, so
            // they only touch; a common width of 2 is an overlap.
            if (common.width() > 1 && common.height() > 1)
                problems << QStringLiteral("%1 overlaps %2").arg(nameOf(w), nameOf(shown[j]));
        }
        // Inside a list, a scroll area or a line edit the parts are the control's own.
        if (!qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QComboBox*>(w)
            && !qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QAbstractButton*>(w))
            check(w, leftOut, problems);
    }
}

}  // namespace

// Problems from the whole recursion gather in one list, in the order the tree is walked.
QStringList layoutProblems(const QWidget* window, const QStringList& leftOut)
{
    QStringList problems;
    check(window, leftOut, problems);
    return problems;
}

}  // namespace testsupport
