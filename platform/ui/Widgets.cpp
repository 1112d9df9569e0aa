/*
 * Builds named labels and command buttons, optionally placed in twips, and sets colours, tool tips
 * and lazily drawn pictures. Each placed overload builds through its unplaced one and then calls
 * place(). The colour setters copy the widget's palette, change one role and set it back.
 * setPixmapWhenShown either draws at once or leaves a one-shot event filter, owned by the label,
 * that draws at its first Show.
 */
#include "platform/ui/Widgets.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTextDocument>

namespace ui {

QLabel* label(QWidget* parent, const QString& name, int index, const QString& text)
{
    auto* l = new QLabel(parent);
    // Qt guesses markup in a label's text by default; what a label shows is text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    ui::name(l, name, index);
    return l;
}

QLabel* label(QWidget* parent, const QString& name, int index, const QString& text, const TwipsRect& at)
{
    QLabel* l = label(parent, name, index, text);
    place(l, at);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, int index, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    ui::name(b, name, index);
    // With autoDefault on, a button in a dialog becomes the default button while it has focus, so
    // Enter would press it.
    b->setAutoDefault(false);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, int index, const QString& text, const TwipsRect& at)
{
    QPushButton* b = button(parent, name, index, text);
    place(b, at);
    return b;
}

void setPlainToolTip(QWidget* w, const QString& text)
{
    // Only text that Qt would take for markup is escaped, with blanks and line breaks kept.
    // "a<b>c" is shown as those five characters, and "Save" is passed on unchanged.
    w->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text);
}

void setBackColor(QWidget* w, const QColor& colour)
{
    // Without auto-fill, a child widget does not paint its Window colour, so the new back colour
    // would not show.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

void setForeColor(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

void setLabelColors(QLabel* label, const QColor& fore, const std::optional<QColor>& back)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fore);
    if (back)
        pal.setColor(QPalette::Window, *back);
    // With no back colour, auto-fill is off, so whatever Window colour the palette holds is never
    // painted and the label stays transparent.
    label->setAutoFillBackground(back.has_value());
    label->setPalette(pal);
}

namespace {

// Waits on its label for the first Show, gives it the drawn picture and goes.
class PixmapOnShow final : public QObject {
public:
    // Parented to the label, the filter is deleted with it even if the label is never shown.
    PixmapOnShow(QLabel* label, std::function<QPixmap()> draw) : QObject(label), draw_(std::move(draw))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            // The filter is removed before drawing, so a second Show never draws again.
            label->removeEventFilter(this);
            label->setPixmap(draw_());
            // The object is deleted later rather than at once, because this is still inside its
            // own eventFilter call; returning false lets the Show event go on to the label.
            deleteLater();
        }
        return false;
    }

private:
    std::function<QPixmap()> draw_;
};

} // namespace

void setPixmapWhenShown(QLabel* label, std::function<QPixmap()> draw)
{
    // A visible label gets no Show event until it is hidden and shown again, so it is drawn now.
    if (label->isVisible()) {
        label->setPixmap(draw());
        return;
    }
    new PixmapOnShow(label, std::move(draw));
}

} // namespace ui
