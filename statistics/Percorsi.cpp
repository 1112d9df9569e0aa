/*
 * Builds a modal, fixed-size window with one row per counter: a browse button, a heading and a
 * folder box. Form_Load fills the boxes from the archive's folder row, and "&Salva" writes every
 * box back in one save. Form_Load must run before the window is shown; when it returns false, the
 * caller does not show it. Esc is handled in two places: inside a box the event filter empties
 * that box, and elsewhere keyPressEvent swallows it so the dialog does not close. A browse button
 * stores its counter in BrowseTarget, and PickCounterFolder reads it back.
 */
#include "statistics/Percorsi.h"

#include "platform/dao/Dao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "statistics/CallLog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quevstat {

Percorsi::Percorsi(StatProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program)
{
    setObjectName(QStringLiteral("Percorsi"));
    setWindowTitle(QStringLiteral("Imposta Percorsi Postazioni"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 9375, 6780);

    for (int k = 1; k <= kCounters; ++k) {
        // Each row sits 600 twips below the previous one: counter 1 at 120, counter 3 at 1320; its
        // box sits 240 twips lower than its button.
        const double top = 120 + 600 * (k - 1);
        QPushButton* b = ui::button(this, QStringLiteral("PushButton%1").arg(k), -1, QStringLiteral("...."));
        ui::place(b, 240, top, 375, 495);
        // k is captured by value, so each button passes its own counter rather than the loop's
        // last value.
        connect(b, &QPushButton::clicked, this, [this, k] { PushButton_Click(k); });
        PushButton[size_t(k - 1)] = b;

        QLabel* l = ui::label(this, QStringLiteral("Label%1").arg(k), -1, QStringLiteral("Postazione %1").arg(k));
        ui::place(l, 720, top, 1455, 255);
        l->setFont(ui::designFont(8.25, true));
        Label[size_t(k - 1)] = l;

        auto* box = new QLineEdit(this);
        ui::name(box, QStringLiteral("Percorso%1").arg(k));
        ui::place(box, 720, 360 + 600 * (k - 1), 8415, 255);
        // QLineEdit also cuts text given by setText to this length, so a loaded or browsed folder
        // longer than 255 characters is shortened too.
        box->setMaxLength(kMaxFolderLength);
        // Routes this box's key presses through eventFilter before the box sees them.
        box->installEventFilter(this);
        Percorso[size_t(k - 1)] = box;
    }
    PushButton11 = ui::button(this, QStringLiteral("PushButton11"), -1, QStringLiteral("&Salva"),
                              {6960, 6240, 1095, 330});
    Btn = ui::button(this, QStringLiteral("Btn"), -1, QStringLiteral("C&hiudi"), {8040, 6240, 1095, 330});
    connect(PushButton11, &QPushButton::clicked, this, &Percorsi::PushButton11_Click);
    connect(Btn, &QPushButton::clicked, this, &Percorsi::Btn_Click);

    // Tab order: the browse buttons, "&Salva", "C&hiudi", then the boxes.
    QList<QWidget*> order;
    for (auto* b : PushButton)
        order << b;
    order << PushButton11 << Btn;
    for (auto* box : Percorso)
        order << box;
    // Links each widget to the next in the list, so Tab runs through them in the order built
    // above.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void Percorsi::failed(const QString& what, const QString& description)
{
    ui::MessageBoxRequest m;
    m.text = QStringLiteral("%1\n%2").arg(what, description);
    m.title = kProgramTitle;
    m.icon = ui::Icon::Exclamation;
    p_.dialogs->messageBox(this, m);
}

bool Percorsi::Form_Load()
{
    try {
        const CounterFolders folders = p_.archive().folders();   // Null reads as empty
        for (int k = 1; k <= kCounters; ++k)
            Percorso[size_t(k - 1)]->setText(folders[size_t(k - 1)]);
    } catch (const dao::Error& e) {
        failed(QStringLiteral("Impossibile leggere i percorsi delle postazioni."), e.description());
        // Returning false keeps the caller from showing a window with empty boxes.
        return false;
    }
    return true;
}

bool Percorsi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (int k = 1; k <= kCounters; ++k)
            if (watched == Percorso[size_t(k - 1)]) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                Percorso_KeyPress(k, key);
                // Percorso_KeyPress is called for every key but acts only on Esc; any other key
                // returns false, so the box still receives it.
                return key == Qt::Key_Escape;   // Esc stays in the box: it does not close the window
            }
    return QDialog::eventFilter(watched, event);
}

void Percorsi::keyPressEvent(QKeyEvent* e)
{
    // The window has no cancel button: Esc does not close it.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key and returning keeps QDialog::keyPressEvent, which rejects the dialog
        // on Esc, from running.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Percorsi::Percorso_KeyPress(int k, int keyCode)
{
    if (keyCode == Qt::Key_Escape && k >= 1 && k <= kCounters)
        Percorso[size_t(k - 1)]->clear();
}

void Percorsi::PushButton_Click(int k)
{
    BrowseTarget = k;
    PickCounterFolder();
}

void Percorsi::PickCounterFolder()
{
    // BrowseTarget starts at 0, so browsing before any button is clicked does nothing.
    if (BrowseTarget < 1 || BrowseTarget > kCounters)
        return;
    QLineEdit* box = Percorso[size_t(BrowseTarget - 1)];
    const std::optional<QString> folder =
        p_.dialogs->browseForFolder(this, QStringLiteral("Selezionare la cartella"), box->text());
    // A cancelled choice (no value) or an empty one leaves the box as it was.
    if (!folder || folder->isEmpty())
        return;
    box->setText(*folder);
}

void Percorsi::PushButton11_Click()
{
    CounterFolders folders;
    for (int k = 1; k <= kCounters; ++k)
        folders[size_t(k - 1)] = Percorso[size_t(k - 1)]->text();   // an empty box is an empty text
    try {
        // All boxes are saved together, empty ones included, so clearing a box removes that
        // counter's folder.
        p_.archive().saveFolders(folders);
    } catch (const dao::Error& e) {
        failed(QStringLiteral("Percorsi non salvati."), e.description());
        // The window stays open with the typed folders, so the user can try "&Salva" again.
        return;
    }
    accept();
}

void Percorsi::Btn_Click()
{
    reject();
}

} // namespace quevstat
