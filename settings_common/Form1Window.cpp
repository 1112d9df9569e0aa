// The editor window on the desktop: its place (the display's, stored in Configurazione), its first
// activation, the second-screen button and Esc, the window's grip, and the keys and mouse events
// it hands on.
#include "settings_common/Form1.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "settings_common/BandOverlay.h"
#include "settings_common/ToolPanel.h"
#include "settings_data/Configurazione.h"
#include "settings_data/TgPage.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace settings_common {

// ---- place -----------------------------------------------------------------------------------

void Form1::MoveTwips(double left, double top)
{
    movingWindow_ = false;
    leftTwips_ = left;
    topTwips_ = top;
    placeWindow();
}

void Form1::placeWindow()
{
    const QPoint given(ui::toPixels(leftTwips_), ui::toPixels(topTwips_));
    settledPos_ = given;
    placedAt_.start();
    move(given);
}

bool Form1::PlacementSettling() const
{
    return !placedAfterMapping_ || (placedAt_.isValid() && placedAt_.elapsed() < kPlacementSettleMs);
}

void Form1::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    const QPoint given(ui::toPixels(leftTwips_), ui::toPixels(topTwips_));
    if (pos() == given)
        return;
    if (!movingWindow_) {
        // Where the window system keeps a place the program gave (a window manager that keeps the
        // window on the screen when the second screen is not there), the place in twips stays the
        // one given: that is what the position store saves. The window system answers a moment
        // after the place is given, and maps the window before its first activation.
        if (PlacementSettling()) {
            settledPos_ = pos();
            return;
        }
        if (pos() == settledPos_)
            return;
    }
    // Moved since by the user (a title bar, the grip, the keyboard) or by any other means: the place
    // in twips follows the window's own place.
    if (x() != given.x())
        leftTwips_ = ui::toTwips(x());
    if (y() != given.y())
        topTwips_ = ui::toTwips(y());
    settledPos_ = pos();
}

void Form1::setSizeTwips(double width, double height)
{
    ui::setOuterSize(this, width, height);
    dragLayer_.band->setGeometry(rect());
}

double Form1::WidthTwips() const { return ui::toTwips(width()); }
double Form1::HeightTwips() const { return ui::toTwips(height()); }

void Form1::MoveToDisplayScreen()
{
    MoveTwips(leftTwips_, 0);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int widthTwips = primary ? int(ui::toTwips(primary->geometry().width())) : 0;
    MoveTwips(widthTwips + 20, 0);
}

// ---- activation ------------------------------------------------------------------------------

void Form1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    raiseFloating();
    if (!FirstActivationDone)
        Form_Activate();
}

bool Form1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        Form_Activate();
        // A window manager may have placed the window on its own while mapping it: once, the
        // place of the first activation is given again.
        if (!placedAfterMapping_) {
            placedAfterMapping_ = true;
            if (!movingWindow_ && pos() != QPoint(ui::toPixels(leftTwips_), ui::toPixels(topTwips_)))
                placeWindow();
            else
                placedAt_.start();   // the window system may still answer the first place
        }
    }
    return QDialog::event(e);
}

void Form1::Form_Activate()
{
    if (FirstActivationDone)
        return;
    // The display's place; a missing record or a Null place puts the window at 0, 0.
    const settings::ConfigurazioneRead config = settings::readConfigurazione(program.settingsFile());
    MoveTwips(config.values.misuraFormLeft.value_or(0), config.values.misuraFormTop.value_or(0));
    // The TV-news page; none to show when it cannot be read (the preview opens on an empty address).
    if (design.secondSettingsFile)
        program.TgPageAddress = settings::tgPageAddress(program.secondSettingsFile());
    FirstActivationDone = true;
    SavedCaption = windowTitle();
}

// ---- keys and the mouse ----------------------------------------------------------------------

void Form1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        Form_KeyDown(ui::keys::Escape);
    else if (e->key() == Qt::Key_Delete)
        Form_KeyDown(ui::keys::Delete);
    e->accept();   // every other key does nothing (no default button, Esc does not close)
}

void Form1::mousePressEvent(QMouseEvent* e)
{
    Form_MouseDown(vbButtons(e->buttons()), e->globalPosition().toPoint());
    e->accept();
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    drag_.Form_MouseMove(e->globalPosition().toPoint());
    e->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent* e)
{
    drag_.Form_MouseUp(vbButton(e->button()));
    e->accept();
}

// ---- the window's grip -----------------------------------------------------------------------

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    if (!SSPanel1 || watched != SSPanel1->Image3)
        return QDialog::eventFilter(watched, e);
    // The grip sees every event (polish, paint, ...): only a mouse event is taken as one.
    if (e->type() == QEvent::MouseButtonPress) {
        windowGrab_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - pos();
        movingWindow_ = false;
        systemMove_ = false;
        return true;
    }
    if (e->type() == QEvent::MouseMove) {
        const auto* me = static_cast<QMouseEvent*>(e);
        Image3_MouseMove(vbButtons(me->buttons()), me->globalPosition().toPoint());
        return true;
    }
    // The move by the window manager ends without a release reaching the grip: the window's
    // place keeps following until the next press on the grip or a place the program gives.
    return e->type() == QEvent::MouseButtonRelease || QDialog::eventFilter(watched, e);
}

void Form1::Image3_MouseMove(int button, QPoint global)
{
    if (button != 1)
        return;
    // The window manager moves the window with the pointer, as a press on a title bar would;
    // where it cannot (no window manager), the window follows the pointer from here.
    if (systemMove_)
        return;
    movingWindow_ = true;
    if (windowHandle() && windowHandle()->startSystemMove()) {
        systemMove_ = true;
        return;
    }
    move(global - windowGrab_);
}

} // namespace settings_common
