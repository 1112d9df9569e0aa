/*
 * Performs one chosen way of ticking a button and names each way for a test table's rows. The key
 * ways first go through focus(), which shows and activates the window and then places the focus.
 * The accessible way goes through the button's accessibility interface. A way that cannot reach
 * the button warns and returns false rather than failing a check, so the caller decides how to
 * fail.
 */
#include "support/Ticks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

namespace testsupport {

QString tickName(Tick way)
{
    switch (way) {
    case Tick::Mouse: return QStringLiteral("mouse click");
    case Tick::SpaceBar: return QStringLiteral("space bar");
    case Tick::ArrowKey: return QStringLiteral("arrow key");
    case Tick::AccessibleAction: return QStringLiteral("accessible action");
    case Tick::Code: return QStringLiteral("setChecked");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

namespace {

bool focus(QAbstractButton* b)
{
    QWidget* window = b->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("the window of %s cannot be activated", qPrintable(b->objectName()));
        return false;
    }
    b->setFocus(Qt::TabFocusReason);
    // setFocus reports nothing, so whether the focus really moved is read back from the
    // application.
    if (QApplication::focusWidget() != b) {
        qWarning("%s cannot take the focus", qPrintable(b->objectName()));
        return false;
    }
    return true;
}

// The arrow key that leads from `from` to `to`, by where they stand.
Qt::Key arrowTowards(const QAbstractButton* from, const QAbstractButton* to)
{
    // Both centres are taken in their window's coordinates, so buttons with different parents
    // still compare.
    const QPoint a = from->mapTo(from->window(), from->rect().center());
    const QPoint b = to->mapTo(to->window(), to->rect().center());
    const QPoint d = b - a;
    // A tie goes to the vertical key: a step of (10, 10) gives Key_Down, and (10, -10) gives
    // Key_Up.
    if (qAbs(d.y()) >= qAbs(d.x()))
        return d.y() > 0 ? Qt::Key_Down : Qt::Key_Up;
    return d.x() > 0 ? Qt::Key_Right : Qt::Key_Left;
}

} // namespace

bool tick(QAbstractButton* button, Tick way, QAbstractButton* from)
{
    switch (way) {
    case Tick::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    case Tick::SpaceBar:
        if (!focus(button))
            return false;
        QTest::keyClick(button, Qt::Key_Space);
        return true;
    case Tick::ArrowKey:
        if (!from || !focus(from))
            return false;
        // The key is sent to from, where the focus is; button itself receives no event.
        QTest::keyClick(from, arrowTowards(from, button));
        return true;
    case Tick::AccessibleAction: {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
        if (!actions) {
            qWarning("%s has no accessible actions", qPrintable(button->objectName()));
            return false;
        }
        const QStringList names = actions->actionNames();
        // Toggle is tried before Press, so a button offering both is toggled, and no press
        // animation is waited for.
        for (const QString& name : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()})
            if (names.contains(name)) {
                actions->doAction(name);
                // A press is animated: the click comes when the button is shown up again.
                if (name == QAccessibleActionInterface::pressAction())
                    return QTest::qWaitFor([button] { return !button->isDown(); });
                return true;
            }
        qWarning("%s offers neither Toggle nor Press: %s", qPrintable(button->objectName()),
                 qPrintable(names.join(u',')));
        return false;
    }
    case Tick::Code:
        // setChecked only ever ticks here; it emits toggled but not clicked.
        button->setChecked(true);
        return true;
    }
    return false;
}

} // namespace testsupport
