/*
 * Base of the start window's panels: it names each box, parks it below the client area, and turns
 * a left-button release on its caption into captionClicked with the caption's index.
 */
#include "settings3/panels/StartPanel.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QMouseEvent>

namespace quevset3 {

StartPanel::StartPanel(SettingsProgram& program, const QString& name, int index, const QString& heading,
                       QWidget* parent)
    : QGroupBox(heading, parent), program_(program)
{
    ui::name(this, name, index);
    ui::place(this, kLeft, kParkedTop, kWidth, kHeight);
    setAutoFillBackground(true);   // it covers the work area's logo
}

QLabel* StartPanel::makeCaption(int index, const QString& text, const ui::TwipsRect& at)
{
    caption_ = ui::label(this, QStringLiteral("Label1"), index, text, at);
    captionIndex_ = index;
    caption_->setWordWrap(true);
    // The panel filters the caption's events, so the panel itself sees clicks on the label.
    caption_->installEventFilter(this);
    return caption_;
}

bool StartPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == caption_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        emit captionClicked(captionIndex_);
        // The release is consumed. Every other event goes on to QGroupBox's filter.
        return true;
    }
    return QGroupBox::eventFilter(watched, e);
}

}  // namespace quevset3
