/*
 * Builds the entry group for either list kind in twips. The captions and the extra photo buttons
 * depend on whether the kind is the operator list. Both boxes send their focus-in through the
 * group's event filter, which puts Text1_GotFocus off to the event loop. The photo buttons only
 * read or write the second box.
 */
#include "settings_common/NamedEntry.h"

#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace settings_common {

NamedEntry::NamedEntry(SettingsProgram& program, const NamedListKind& kind, bool clearClipboardOnFocus,
                       QWidget* parent)
    : QGroupBox(QStringLiteral("Aggiunge / Modifica"), parent), program_(program), clearClipboard_(clearClipboardOnFocus)
{
    // Identity, not content: only the kOperatorList object itself counts as operators, and every
    // other kind gets the radio captions.
    const bool operators = &kind == &kOperatorList;
    ui::name(this, QStringLiteral("GroupBox1"));
    const QString captions[2] = {
        operators ? QStringLiteral("Utente") : QStringLiteral("Nome della Radio"),
        operators ? QStringLiteral("Percorso della Foto") : QStringLiteral("URL della Radio"),
    };
    const double tops[2] = {300, 1020};
    for (int i = 0; i < 2; ++i) {
        Label2[i] = ui::label(this, QStringLiteral("Label2"), i, captions[i], {240, tops[i], 3255, 255});
        text1[i] = new QLineEdit(this);
        ui::name(text1[i], QStringLiteral("text1"), i);
        // The operators' second box ends at 240 + 6135 = 6375, short of the buttons at Left 6480.
        ui::place(text1[i], 240, tops[i] + 270, operators && i == 1 ? 6135 : 6855, 375);
        text1[i]->installEventFilter(this);
    }
    if (operators && program.generation.number >= 3) {
        // Quevset3's photo path box is several lines high, down to the foot of the button that
        // clears it, its text at the top.
        ui::place(text1[1], 240, tops[1] + 270, 6135, 1710 + 375 - (tops[1] + 270));
        text1[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (operators) {
        PB1 = new QPushButton(this);
        ui::name(PB1, QStringLiteral("PB1"));
        PB1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        PB1->setToolTip(QStringLiteral("Scegli la foto"));
        PB1->setAutoDefault(false);
        // PB1's top of 1290 matches the second box's top (1020 + 270).
        ui::place(PB1, 6480, 1290, 615, 375);
        connect(PB1, &QPushButton::clicked, this, [this] { PB1_Click(); });
        PushButton1 = new QPushButton(this);
        ui::name(PushButton1, QStringLiteral("PushButton1"));
        PushButton1->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        PushButton1->setToolTip(QStringLiteral("Nessuna foto"));
        PushButton1->setAutoDefault(false);
        ui::place(PushButton1, 6480, 1710, 615, 375);
        connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
    }
}

void NamedEntry::PB1_Click()
{
    // Without a dialog facade the press does nothing.
    if (!program_.dialogs)
        return;
    const QString shown = text1[1]->text();
    // This is the folder of the path shown. An empty or missing folder is passed as empty, so the
    // dialog picks its own start.
    const QString folder = shown.isEmpty() ? QString() : QFileInfo(shown).absolutePath();
    const auto chosen = program_.dialogs->openFileName(this, QString(), files::folderExists(folder) ? folder : QString(),
                                                       kPhotoFilter);
    if (chosen)
        text1[1]->setText(*chosen);
}

void NamedEntry::PushButton1_Click()
{
    text1[1]->clear();
}

void NamedEntry::Text1_GotFocus(int index)
{
    if (clearClipboard_)
        if (QClipboard* clip = QGuiApplication::clipboard())
            clip->clear();
    text1[index]->selectAll();
}

void NamedEntry::clear()
{
    text1[0]->clear();
    text1[1]->clear();
}

bool NamedEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i) {
            if (watched == text1[i]) {
                // After the line edit's own focus handling, which would undo the selection.
                QTimer::singleShot(0, text1[i], [this, i] { Text1_GotFocus(i); });
                break;
            }
        }
    }
    // The event is only observed: the base handler's answer is returned, so the box still gets its
    // focus.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace settings_common
