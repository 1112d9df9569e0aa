/*
 * Builds three start-window panels, each moving one setting between its widgets and the settings
 * core. Each Open loads the stored value into the boxes, and each Salva button passes what the
 * boxes currently hold to the core's store function. The scrolling-text panel adds a preview:
 * PushButton3 fills Buffer from the typed text and starts Timer1. Each tick then puts the buffer's
 * next frame into the read-only Text1. Nothing in this file stops Timer1 once it has started.
 */
#include "settings3/panels/ContentPanels.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace quevset3 {

// ---- scrolling text ----------------------------------------------------------------------------

ScrollingTextBox::ScrollingTextBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 6, QString(), parent)
{
    Label1 = ui::label(this, QStringLiteral("Label1"), 6, QStringLiteral("Inserire testo"));
    ui::place(Label1, 120, 240, 3255, 255);
    Testo = new QPlainTextEdit(this);
    ui::name(Testo, QStringLiteral("Testo"));
    ui::place(Testo, 120, 540, 5295, 2535);
    PushButton3 = ui::button(this, QStringLiteral("PushButton3"), -1, QStringLiteral("Prova testo scorrevole"),
                             {120, 3240, 2175, 435});
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Click(); });
    Text1 = new QLineEdit(this);
    ui::name(Text1, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    ui::place(Text1, 120, 3780, 5295, 375);
    salva6 = ui::button(this, QStringLiteral("salva6"), -1, QStringLiteral("Salva Dati"), {3960, 4260, 1455, 435});
    connect(salva6, &QPushButton::clicked, this, [this] { salva6_Click(); });
    // The interval comes from ScrollBuffer::kTickMs, so the timer's pace is set in the same place
    // as the buffer's stepping.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(settings_common::ScrollBuffer::kTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void ScrollingTextBox::Open()
{
    // Clearing first drops the preview of an earlier run. Timer1 is not stopped here, so if it was
    // started it keeps ticking on the emptied buffer.
    Buffer.clear();
    if (const auto text = settings_common::LoadScrollingText(program_, this))
        Testo->setPlainText(*text);
}

void ScrollingTextBox::PushButton3_Click()
{
    // The preview uses the text as typed, not the stored text, so it can be tried before saving. A
    // second click restarts the buffer with the current text and restarts the timer.
    Buffer.start(Testo->toPlainText());
    Timer1->start();
}

void ScrollingTextBox::Timer1_Timer()
{
    // Each tick replaces the whole line with the buffer's current frame rather than appending to
    // it.
    Text1->setText(Buffer.tick());
}

void ScrollingTextBox::salva6_Click()
{
    // Stores Testo as typed; the preview buffer and timer are not involved.
    settings_common::StoreScrollingText(program_, Testo->toPlainText(), this);
}

// ---- MP3 folder ---------------------------------------------------------------------------------

MusicFolderBox::MusicFolderBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 5, QString(), parent)
{
    Label1 = ui::label(this, QStringLiteral("Label1"), 5, QStringLiteral("CARTELLA MP3"));
    ui::place(Label1, 120, 360, 3255, 255);
    // A copy of the label's own font is made bold, so the size and family stay as they are.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    FE1 = new QLineEdit(this);
    ui::name(FE1, QStringLiteral("FE1"), 1);
    ui::place(FE1, 120, 720, 5295, 375);
    CBT2 = ui::button(this, QStringLiteral("CBT(2)"), -1, QStringLiteral("Seleziona Percorso"), {120, 1260, 1935, 435});
    connect(CBT2, &QPushButton::clicked, this, [this] { PickMusicFolder(); });
    Salva5 = ui::button(this, QStringLiteral("Salva5"), -1, QStringLiteral("Salva Dati"), {3960, 4260, 1455, 435});
    connect(Salva5, &QPushButton::clicked, this, [this] { Salva5_Click(); });
}

void MusicFolderBox::Open()
{
    if (const auto folder = settings_common::LoadMusicFolder(program_, this))
        FE1->setText(*folder);
}

void MusicFolderBox::PickMusicFolder()
{
    // The picker starts from the folder shown in FE1. When no folder comes back, FE1 keeps its
    // text.
    if (const auto folder = settings_common::PickMusicFolder(program_, FE1->text(), this))
        FE1->setText(*folder);
}

void MusicFolderBox::Salva5_Click()
{
    // The folder is stored as FE1 holds it, whether it was typed or picked.
    settings_common::StoreMusicFolder(program_, FE1->text(), this);
}

// ---- TV-news page -------------------------------------------------------------------------------

TgPageBox::TgPageBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 7, QString(), parent)
{
    Label1 = ui::label(this, QStringLiteral("Label1"), 7, QStringLiteral("Nome TG online"));
    ui::place(Label1, 120, 360, 3255, 255);
    FE1_0 = new QLineEdit(this);
    ui::name(FE1_0, QStringLiteral("FE1"), 0);
    ui::place(FE1_0, 120, 660, 5295, 375);
    // The address caption and the note share the name Label1 with indices 8 and 9, after the name
    // caption's index 7.
    Label2 = ui::label(this, QStringLiteral("Label1"), 8, QStringLiteral("Indirizzo (URL) della pagina"));
    ui::place(Label2, 120, 1200, 3255, 255);
    FE1_2 = new QLineEdit(this);
    ui::name(FE1_2, QStringLiteral("FE1"), 2);
    ui::place(FE1_2, 120, 1500, 5295, 375);
    Nota = ui::label(this, QStringLiteral("Label1"), 9,
                     QStringLiteral("La pagina del TG online è mostrata nel riquadro TG dei layout che lo "
                                    "contengono. Copiare qui l'indirizzo completo della pagina, "
                                    "ad esempio https://www.esempio.it/diretta."));
    Nota->setWordWrap(true);
    ui::place(Nota, 120, 2160, 5295, 1335);
    Salva7 = ui::button(this, QStringLiteral("Salva7"), -1, QStringLiteral("Salva Dati"), {3960, 4260, 1455, 435});
    connect(Salva7, &QPushButton::clicked, this, [this] { Salva7_Click(); });
}

void TgPageBox::Open()
{
    // The name and address are filled together, and only when a row comes back.
    if (const auto page = settings_common::LoadTgPage(program_, this)) {
        FE1_0->setText(page->name);
        FE1_2->setText(page->address);
    }
}

void TgPageBox::Salva7_Click()
{
    // Both boxes go to StoreTgPage as one pair, name first and address second, even when one of
    // them is empty.
    settings_common::StoreTgPage(program_, {FE1_0->text(), FE1_2->text()}, this);
}

}  // namespace quevset3
