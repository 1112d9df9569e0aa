/*
 * Asks for the number the console's counter restarts from and hands the typed text to
 * Form1::SetTypedNumber, which writes it and refreshes the console's labels. A single event
 * filter, installed on the box, both buttons and the tab widget, lets F12 close the window from
 * any of them. It also keeps the box to digits and Backspace, and clears the clipboard whenever
 * the box gains focus. Confirm closes the window only when the number was written; every other
 * outcome leaves it open, with a message for the known failures.
 */
#include "operator_console/boxinputta.h"

#include "operator_console/Form1.h"
#include "shared_windows/MsgForm.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "records/CallFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quevdesk {

// The flags ask for no system menu and no close button, so Chiudi and F12 are the ways to reject
// the window.
boxinputta::boxinputta(DeskProgram& program, Form1& console, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program), console_(console)
{
    setObjectName(QStringLiteral("boxinputta"));
    setWindowTitle(QStringLiteral("Richiesta Numero"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setBackColor(this, ui::fromBgr(0x00EDD8C7));
    // The design size is the room the controls are laid out in: taken as the outer size, a title
    // bar would cut off the lowest controls. It is the client area, fixed.
    ui::setFixedClientSize(this, 3105, 2760);

    TabControl1 = new QTabWidget(this);
    ui::name(TabControl1, QStringLiteral("TabControl1"));
    ui::place(TabControl1, 0, 0, 3015, 2655);
    // The page is created without a parent; addTab makes the tab widget its owner.
    TabControlPage1 = new QWidget;
    ui::name(TabControlPage1, QStringLiteral("TabControlPage1"));
    TabControl1->addTab(TabControlPage1, QStringLiteral("Nr. da impostare"));

    Label = ui::label(TabControlPage1, QStringLiteral("Label"), -1, QStringLiteral("Inserire il numero da cui ripartire"));
    ui::place(Label, 240, 360, 2535, 255);
    Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label->setFont(ui::designFont(8.25));
    Label->setAttribute(Qt::WA_TranslucentBackground);

    f = new QLineEdit(TabControlPage1);
    ui::name(f, QStringLiteral("f"));
    ui::place(f, 840, 720, 1455, 495);
    // Only typed digits reach the box: no pasting from a menu, no dropped text.
    f->setContextMenuPolicy(Qt::NoContextMenu);
    f->setAcceptDrops(false);
    f->installEventFilter(this);

    Command1[0] = ui::button(TabControlPage1, QStringLiteral("Command1"), 0, QStringLiteral(" Con&ferma"));
    ui::place(Command1[0], 120, 1560, 1455, 495);
    Command1[1] = ui::button(TabControlPage1, QStringLiteral("Command1"), 1, QStringLiteral("C&hiudi"));
    ui::place(Command1[1], 1560, 1560, 1215, 495);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    TabControl1->installEventFilter(this);

    ui::centreOnScreen(this);
}

bool boxinputta::f_KeyPress(QChar c)
{
    return c.unicode() == ui::keys::Backspace || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

void boxinputta::f_GotFocus()
{
    // Emptying the clipboard on focus means a paste that slips past the key checks has nothing to
    // insert. selectAll makes the first digit typed replace the whole number.
    if (QClipboard* clip = QGuiApplication::clipboard())
        clip->clear();
    f->selectAll();
}

bool boxinputta::Form_KeyDown(int keyCode)
{
    if (keyCode != Qt::Key_F12)
        return false;
    reject();
    return true;
}

bool boxinputta::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // F12 is checked before the box's own rules, so it closes the window even while the box
        // has focus.
        if (Form_KeyDown(key->key()))
            return true;
        if (watched == f) {
            // Backspace and the digits pass; every other character (Enter, Ctrl+V, letters) is
            // dropped. Keys that type nothing (arrows, Delete, Home) keep their editing role.
            if (key->key() == Qt::Key_Backspace)
                return false;
            // Each character of the key's text is tested: "7" passes, while "a", or any text
            // holding a character other than a digit, drops the whole key.
            const QString text = key->text();
            if (!text.isEmpty()) {
                for (QChar c : text)
                    if (!f_KeyPress(c))
                        return true;
                return false;
            }
            // Paste and cut shortcuts that carry no text are still dropped, because QLineEdit
            // would act on them.
            if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
                return true;
        }
    } else if (e->type() == QEvent::FocusIn && watched == f) {
        f_GotFocus();
    }
    return QDialog::eventFilter(watched, e);
}

// Keys that no control took: F12 closes; Escape does not (the window has no cancel button).
void boxinputta::keyPressEvent(QKeyEvent* e)
{
    if (Form_KeyDown(e->key()))
        return;
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void boxinputta::Command1_Click(int index)
{
    if (index == 0)
        Confirm();
    else
        reject();
}

void boxinputta::Confirm()
{
    // SetTypedNumber has already refreshed the console's labels before the outcome is checked
    // here, whatever that outcome is.
    const ConsolePress press = console_.SetTypedNumber(f->text());
    switch (press.outcome) {
    case ConsolePress::Outcome::Written:
        accept();
        return;
    case ConsolePress::Outcome::NumberOutOfRange:
        Message({QStringLiteral("Numero troppo grande !"), QStringLiteral("Il numero più alto è 2147483647.")});
        return;
    case ConsolePress::Outcome::NoCounter:
        Message({QStringLiteral("Postazione non impostata !"),
                 QStringLiteral("Impostare percorso e postazione con \"Imposta percorso\".")});
        return;
    case ConsolePress::Outcome::NotWritten:
        Message({QStringLiteral("Numero non scritto !"), QStringLiteral("Impossibile scrivere il file:"), press.path});
        return;
    default:
        return;   // 0 or an empty box: the window stays open
    }
}

void boxinputta::Message(const QStringList& lines)
{
    showMsgForm(*p_.dialogs, lines, false, this);
}

} // namespace quevdesk
