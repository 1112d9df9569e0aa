#include "operator_console/Form1.h"

#include "operator_console/ImpoRete.h"
#include "operator_console/boxinputta.h"
#include "shared_windows/MsgForm.h"
#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SecondCopy.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/WarmUp.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "records/CallFiles.h"
#include "settings_data/Configurazione.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace quevdesk {

namespace {

constexpr uint32_t kNumberBack = 0x00703010;   // 0x00BBGGRR: a dark blue

} // namespace

Form1::Form1(DeskProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quevora 2.0 - Modulo Client"));
    setFont(ui::designFont(8.25));
    ui::setBackColor(this, ui::fromBgr(0x00D6AA88));
    // The design size is the room the controls are laid out in: taken as the outer size, a title
    // bar would cut off the lowest controls. It is the client area, fixed.
    ui::setFixedClientSize(this, 3930, 1650);

    Picture = new QLabel(this);
    ui::name(Picture, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(QPixmap::fromImage(ui::warmedPicture(kConsolePicture)));
    Picture->setScaledContents(true);

    for (int i = 0; i < 3; ++i) {
        Label1[i] = ui::label(this, QStringLiteral("Label1"), i, ConsoleCounter::kDesignText);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // Counter name: white on the window. Number and state: opaque labels; their back colour is a
    // dark blue of the window's hue, so the yellow number and the white state stay readable.
    ui::place(Label1[0], 2280, 120, 1455, 255);
    Label1[0]->setFont(ui::designFont(8.25));
    ui::setLabelColors(Label1[0], ui::fromBgr(0x00FFFFFF), std::nullopt);
    ui::place(Label1[1], 2280, 440, 1455, 255);
    Label1[1]->setFont(ui::designFont(9.75, true));
    ui::setLabelColors(Label1[1], ui::fromBgr(0x0000FFFF), ui::fromBgr(kNumberBack));
    ui::place(Label1[2], 2280, 720, 1455, 255);
    Label1[2]->setFont(ui::designFont(8.25));
    ui::setLabelColors(Label1[2], ui::fromBgr(0x00FFFFFF), ui::fromBgr(kNumberBack));

    Command1[0] = ui::button(this, QStringLiteral("Command1"), 0, QStringLiteral(" Avanti     "));
    ui::place(Command1[0], 120, 120, 1455, 615);
    Command1[1] = ui::button(this, QStringLiteral("Command1"), 1, QStringLiteral(" Attendere"));
    ui::place(Command1[1], 120, 780, 1455, 615);
    for (int i = 0; i < 2; ++i) {
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    Combo1 = new QComboBox(this);
    ui::name(Combo1, QStringLiteral("Combo1"));
    ui::place(Combo1, 1680, 1080, 2055, 315);
    // The list's own text ("selezione....", "Selezionare...") reads like the text of any list, not
    // in the pale colour of an empty field's hint.
    QPalette listPalette = Combo1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        listPalette.setColor(group, QPalette::PlaceholderText, listPalette.color(group, QPalette::ButtonText));
    Combo1->setPalette(listPalette);
    SetListText(QStringLiteral("selezione...."));
    connect(Combo1, &QComboBox::activated, this, &Form1::Combo1_ItemChosen);

}

Form1::~Form1() = default;

// ---- start-up -------------------------------------------------------------------------------

bool Form1::Form_Load()
{
    // 1. One copy per machine.
    singleCopy_ = std::make_unique<ui::SingleCopy>(QStringLiteral("Quevdesk"), p_.SingleCopyFolder);
    if (ui::refuseSecondCopy(*p_.dialogs, singleCopy_.get(),
                             QStringLiteral("QV2-Modulo Client  risulta già in esecuzione sulla macchina !"), this))
        return false;

    // 2. The shared folder and the counter from "percorsi.txt". A console without a readable
    //    record cannot reach anything: it asks for a folder like a console whose folder is gone.
    std::optional<records::ConsolePath> record;
    for (;;) {
        record = records::ConsolePathRecord::read(records::CallFolder(p_.WorkingDirectory).pathRecord());
        if (record)
            break;
        if (RunPathDialog())
            return false;
    }
    p_.SharedFolder = record->folderText;

    // 3, 4. The numbering mode from the settings database in the shared folder.
    for (;;) {
        if (!files::folderExists(p_.SharedFolder)) {
            if (RunPathDialog())
                return false;
            continue;
        }
        const QString dbPath = settings::settingsPath(p_.SharedFolder, settings::kGeneration2);
        const settings::NumberingRead numbering = settings::readNumbering(dao::DatabaseFile(dbPath));
        if (numbering.ok()) {
            p_.SingleNumbering = numbering.mode == settings::Numbering::Single;
            if (numbering.fieldMissing) {
                // The folder is right but the settings lack the field: carry on as the display
                // server does, in standard numbering, and say so.
                Message({QStringLiteral("Archivio impostazioni QV2.mdb incompleto !"),
                         QStringLiteral("Campo NumerazioneSingola non presente."),
                         QStringLiteral("Verrà usata la numerazione standard.")});
            }
            break;
        }
        if (numbering.outcome.held() || numbering.outcome.unfinishedWrite()) {
            // The folder is right: another program holds the file for a moment, or the file holds
            // a write left unfinished that completes once the file can be written. Confirmed, the
            // start-up reads it again; closed, the program ends and the folder stays as it is.
            if (Message({QStringLiteral("Archivio impostazioni non leggibile !"), dbPath, numbering.outcome.text,
                         QStringLiteral("Conferma per riprovare, Chiudi per uscire.")},
                        true) == MsgForm::kAnswerConfirm)
                continue;
            EndProgram();
            return false;
        }
        Message({QStringLiteral("Archivio impostazioni non leggibile !"), dbPath, numbering.outcome.text,
                 QStringLiteral("Verificare il percorso degli archivi.")});
        if (RunPathDialog())
            return false;
    }

    // 5. The command list.
    Combo1->addItem(QStringLiteral("Numero precedente"));
    if (!p_.SingleNumbering) {
        Combo1->addItem(QStringLiteral("Azzera numeri"));
        Combo1->addItem(QStringLiteral("Imposta nr"));
    }
    Combo1->addItem(QStringLiteral("Imposta percorso"));
    SetListText(QStringLiteral("selezione...."));

    // 6. The counter. The console never runs without one: it asks for folder and counter until
    //    they are saved (which ends the program).
    const int counter = record->counter();
    if (counter < 1 || counter > records::kCounters) {
        for (;;)
            if (RunPathDialog())
                return false;
    }
    p_.ConsoleCounter = counter;
    Label1[0]->setText(ConsoleCounter::counterCaption(counter));

    // 7, 8. The counter's own call file, read once.
    for (;;) {
        if (files::folderExists(p_.SharedFolder))
            break;
        if (RunPathDialog())
            return false;
    }
    counter_.StartUpRead(p_);
    ShowModel();
    return true;
}

bool Form1::RunPathDialog()
{
    ImpoRete dialog(p_, this);
    p_.dialogs->execModal(&dialog);
    if (!dialog.saved())
        return false;
    EndProgram();
    return true;
}

void Form1::EndProgram()
{
    ended_ = true;
    close();
}

// ---- window ---------------------------------------------------------------------------------

QPoint consoleCorner(const QRect& screen)
{
    return screen.topLeft() + QPoint(ui::toPixels(ui::toTwips(screen.width()) - 4200),
                                     ui::toPixels(ui::toTwips(screen.height()) - 2600));
}

void Form1::Form_Activate()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame goes there even when the window manager tells it only after this activation.
    ui::placeFrame(this, consoleCorner(screen->geometry()));
}

void Form1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Form_Activate();   // the first activation, also where no window manager activates windows
}

bool Form1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

void Form1::closeEvent(QCloseEvent* e)
{
    if (!ended_)
        Form_QueryUnload();
    e->accept();
}

void Form1::Form_QueryUnload()
{
    if (p_.SingleNumbering)
        return;
    ui::MessageBoxRequest box;
    box.text = QStringLiteral("Intendi azzerare il numero visite uscendo ?");
    box.title = QStringLiteral("Quevora");
    box.buttons = ui::Buttons::YesNo;
    box.icon = ui::Icon::Question;
    box.defaultButton = 1;
    if (p_.dialogs->messageBox(this, box) != ui::AnswerNo)
        ResetNumber();
}

int Form1::Message(const QStringList& lines, bool confirm)
{
    return showMsgForm(*p_.dialogs, lines, confirm, this);
}

void Form1::SetListText(const QString& text)
{
    Combo1->setPlaceholderText(text);
    Combo1->setCurrentIndex(-1);
}

// ---- calls ----------------------------------------------------------------------------------

void Form1::Command1_Click(int index)
{
    if (index == 0)
        p_.SingleNumbering ? NextSharedNumber() : NextCounterNumber();
    else if (index == 1)
        p_.SingleNumbering ? PauseSharedNumber() : PauseCounter();
}

void Form1::Combo1_ItemChosen(int index)
{
    const QString entry = Combo1->itemText(index);
    if (entry == QLatin1String("Numero precedente"))
        p_.SingleNumbering ? PreviousSharedNumber() : PreviousNumber();
    else if (entry == QLatin1String("Azzera numeri"))
        ResetNumber();
    else if (entry == QLatin1String("Imposta nr"))
        ShowNumberEntry();
    else if (entry == QLatin1String("Imposta percorso"))
        ShowPathDialog();
}

void Form1::ShowModel()
{
    Label1[1]->setText(counter_.numberText());
    Label1[2]->setText(counter_.stateText());
}

ConsolePress Form1::ShowPress(const ConsolePress& press, const QString& sharedFirstLine)
{
    ShowModel();
    switch (press.outcome) {
    case ConsolePress::Outcome::Written:
    case ConsolePress::Outcome::NothingToDo:
        break;
    case ConsolePress::Outcome::NoCounter:
        Message({QStringLiteral("Postazione non impostata !"),
                 QStringLiteral("Impostare percorso e postazione con \"Imposta percorso\".")});
        break;
    case ConsolePress::Outcome::NumberOutOfRange:
        Message({QStringLiteral("Numero non valido !"),
                 QStringLiteral("Il numero mostrato supera il massimo (2147483647).")});
        break;
    case ConsolePress::Outcome::AtLargest:
        Message({QStringLiteral("Numero non scritto !"),
                 QStringLiteral("Il numero ha raggiunto il massimo (2147483647)."),
                 QStringLiteral("Azzerare o impostare un nuovo numero.")});
        break;
    case ConsolePress::Outcome::NotWritten:
        Message({QStringLiteral("Numero non scritto !"), QStringLiteral("Impossibile scrivere il file:"), press.path});
        break;
    case ConsolePress::Outcome::SharedNotWritten:
        Message(SharedFailure(sharedFirstLine, press));
        break;
    }
    return press;
}

// A console that cannot write "Nr4All.txt" tells the operator why; its labels stay as they were.
QStringList Form1::SharedFailure(const QString& first, const ConsolePress& press) const
{
    const QString name = records::SharedCallFile::kFileName;
    switch (press.status) {
    case files::LockStatus::Busy:
        return {first, QStringLiteral("Il file %1 è occupato da un altro programma.").arg(name),
                QStringLiteral("Riprovare tra qualche istante.")};
    case files::LockStatus::Missing:
        return {first, QStringLiteral("File %1 non presente nella cartella:").arg(name), p_.SharedFolder};
    case files::LockStatus::Failed:
        return {first, QStringLiteral("Impossibile aggiornare il file:"), press.path};
    case files::LockStatus::Ok:
        break;
    }
    if (press.step == records::StepOutcome::OutOfRange)
        return {first, QStringLiteral("Il numero ha raggiunto il massimo (2147483647).")};
    return {first, QStringLiteral("Il file %1 non contiene un numero leggibile:").arg(name), press.path};
}

void Form1::NextCounterNumber()
{
    ShowPress(counter_.NextCounterNumber(p_));
}

void Form1::PauseCounter()
{
    ShowPress(counter_.PauseCounter(p_));
}

void Form1::PreviousNumber()
{
    ShowPress(counter_.PreviousNumber(p_));
}

void Form1::ResetNumber()
{
    if (ShowPress(counter_.ResetNumber(p_)).written())
        SetListText(QStringLiteral("Selezionare..."));
}

ConsolePress Form1::SetTypedNumber(const QString& typed)
{
    const ConsolePress press = counter_.SetTypedNumber(p_, typed);
    ShowModel();
    return press;
}

void Form1::ShowNumberEntry()
{
    {
        boxinputta dialog(p_, *this, this);
        p_.dialogs->execModal(&dialog);
    }
    SetListText(QStringLiteral("Selezionare..."));
}

void Form1::ShowPathDialog()
{
    RunPathDialog();
}

// ---- single numbering -----------------------------------------------------------------------

void Form1::NextSharedNumber()
{
    ShowPress(counter_.NextSharedNumber(p_), QStringLiteral("Numero non chiamato !"));
}

void Form1::PauseSharedNumber()
{
    ShowPress(counter_.PauseSharedNumber(p_), QStringLiteral("Attesa non registrata !"));
}

void Form1::PreviousSharedNumber()
{
    ShowPress(counter_.PreviousSharedNumber(p_), QStringLiteral("Numero non scritto !"));
}

} // namespace quevdesk
