/*
 * A modal dialog for the spoken call phrase kept in FraseTTS.txt in the program folder: the
 * phrase, whether the server module uses it, the voice source and, for the program voices, the
 * voice's gender. The placeholder buttons insert @var...@ tokens at the cursor; the test reading
 * swaps them for the sample values of the hidden Label2 captions through SampleText and reads the
 * result on the speech box. The constructor ends with Form_Load, which reads the phrase file and
 * the help page; Save writes the record back. done stops the voice and emits closing, which
 * showBoccuccia hands to the caller.
 */
#include "settings3/display_content/Boccuccia.h"

#include "settings_common/SettingsProgram.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/speech/SpeechBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

namespace quevset3 {

namespace {
// Letters, digits and underscore count as word characters, so a placeholder glued to one of them
// is not replaced.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
}  // namespace

// The order is shared by index with the PB1 buttons and with the Label2 samples: 0 number, 1 seat,
// 2 user.
const QStringList& Boccuccia::placeholders()
{
    static const QStringList p{QStringLiteral("@varnum@"), QStringLiteral("@varpos@"), QStringLiteral("@varute@")};
    return p;
}

Boccuccia::Boccuccia(settings_common::SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("Boccuccia"));
    setWindowTitle(QStringLiteral("Modulo Vocale (Text-to-Speech)"));
    setModal(true);
    // The dialog opens at the height without help; ctButton2[2] switches between the two heights.
    ui::setFixedClientSize(this, 9240, kHeightWithoutHelp);

    GroupBox1 = new QGroupBox(QStringLiteral("Frase da pronunciare da parte del modulo vocale"), this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 60, 6255, 1815);
    Frase = new QTextEdit(GroupBox1);
    ui::name(Frase, QStringLiteral("Frase"));
    ui::place(Frase, 120, 300, 6015, 1395);
    Frase->setAcceptRichText(false);

    const QString pb[3] = {QStringLiteral("Variabile Numero"), QStringLiteral("Variabile Postazione"), QStringLiteral("Variabile Utente")};
    for (int i = 0; i < 3; ++i) {
        PB1[i] = ui::button(this, QStringLiteral("PB1"), i, pb[i], {6480, 120 + 480.0 * i, 2640, 375});
        connect(PB1[i], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });
    }

    Check1 = new QCheckBox(QStringLiteral(" Utilizza la frase nel Modulo Server"), this);
    ui::name(Check1, QStringLiteral("Check1"));
    ui::place(Check1, 120, 1980, 4095, 285);

    GroupBox2 = new QGroupBox(this);
    ui::name(GroupBox2, QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 120, 2340, 2535, 735);
    GroupBox3 = new QGroupBox(this);
    ui::name(GroupBox3, QStringLiteral("GroupBox3"));
    ui::place(GroupBox3, 2760, 2340, 2535, 735);
    const QString rb[2] = {QStringLiteral("Voce Femminile"), QStringLiteral("Voce Maschile")};
    const QString vp[2] = {QStringLiteral("Voci programma"), QStringLiteral("Voce sistema")};
    // The two button groups keep the gender options and the source options each exclusive on their
    // own.
    auto* g2 = new QButtonGroup(this);
    auto* g3 = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        RB1[i] = new QRadioButton(rb[i], GroupBox2);
        ui::name(RB1[i], QStringLiteral("RB1"), i);
        ui::place(RB1[i], 120, 120 + 300 * i, 2295, 285);
        g2->addButton(RB1[i]);
        auto* source = new ui::OptionButton(vp[i], GroupBox3);
        ui::name(source, QStringLiteral("VociPS"), i);
        ui::place(source, 120, 120 + 300 * i, 2295, 285);
        g3->addButton(source);
        // The gender options follow the voice source however it is chosen: a click, the keys, an
        // accessibility client's action or code. Form_Load shows the stored source without it.
        connect(source, &ui::OptionButton::Click, this, [this, i] { VociPS_Click(i); });
        VociPS[i] = source;
    }

    // Testo stays hidden and serves as the working copy from which the sample text is built.
    Testo = new QTextEdit(this);
    ui::name(Testo, QStringLiteral("Testo"));
    Testo->setAcceptRichText(false);
    Testo->setVisible(false);
    FE1 = new QLineEdit(this);
    ui::name(FE1, QStringLiteral("FE1"));
    ui::place(FE1, 120, 3240, 6255, 315);
    FE1->setReadOnly(true);
    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("Prova lettura"),
                             {6480, 3210, 2640, 375});
    connect(PushButton1, &QPushButton::clicked, this, &Boccuccia::PushButton1_Click);

    // These hidden captions are the values put in place of the placeholders in the test reading,
    // in placeholders() order.
    const QString samples[3] = {QStringLiteral("152"), QStringLiteral("Postazione 5"), QStringLiteral("Dottor Mario Rossi")};
    for (int i = 0; i < 3; ++i) {
        Label2[i] = ui::label(this, QStringLiteral("Label2"), i, samples[i], {5400, 2400 + 240.0 * i, 2000, 240});
        Label2[i]->setVisible(false);
    }

    ctButton2[2] = ui::button(this, QStringLiteral("ctButton2"), 2, QStringLiteral("Apri Info"),
                              {120, 3720, 1575, 420});
    ctButton2[1] = ui::button(this, QStringLiteral("ctButton2"), 1, QStringLiteral("&Salva "), {5880, 3720, 1575, 420});
    ctButton2[0] = ui::button(this, QStringLiteral("ctButton2"), 0, QStringLiteral("C&hiudi"), {7560, 3720, 1575, 420});
    for (int i = 0; i < 3; ++i)
        connect(ctButton2[i], &QPushButton::clicked, this, [this, i] { ctButton2_Click(i); });

    RT2 = new QTextBrowser(this);
    ui::name(RT2, QStringLiteral("RT2"));
    ui::place(RT2, 120, 4320, 9015, 2760);
    RT2->setOpenExternalLinks(false);

    // The program's speech-box factory is used when one is set; otherwise a QtSpeechBox is made.
    Bocca = program_.makeSpeechBox ? program_.makeSpeechBox(this) : new speech::QtSpeechBox(this);
    Bocca->setObjectName(QStringLiteral("Bocca"));
    // A voice that cannot read (no engine, a speech service that does not answer) says so once in
    // the message window; the test reading itself never waits for the voice.
    connect(Bocca, &speech::SpeechBox::cannotSpeak, this,
            [this](const QStringList& lines) { settings_common::showMessage(program_, lines, false, this); });

    // Centred as it stands with its help shown.
    ui::centreOnScreen(this, QPoint(width() / 2, ui::toPixels(kHeightWithHelp) / 2), parent);
    Form_Load();
}

Boccuccia::~Boccuccia() = default;

QString Boccuccia::phraseFile() const
{
    return files::joinPath(program_.ProgramFolder, QStringLiteral("\\FraseTTS.txt"));
}

QString Boccuccia::helpFile() const
{
    return files::joinPath(program_.ProgramFolder, QStringLiteral("\\th19.html"));
}

void Boccuccia::Form_Load()
{
    const std::optional<records::VoicePhrase> v = records::VoicePhraseRecord::read(phraseFile());
    if (v) {
        Frase->setPlainText(v->phrase);
        // Any stored value other than 0 or 1 leaves the check box, gender and source controls as
        // they were.
        if (v->usePhrase == 0)
            Check1->setChecked(false);
        else if (v->usePhrase == 1)
            Check1->setChecked(true);
        if (v->female == 0)
            RB1[1]->setChecked(true);
        else if (v->female == 1)
            RB1[0]->setChecked(true);
        if (v->systemVoice == 0 || v->systemVoice == 1) {
            // The signal blocker keeps VociPS_Click from running here, so the gender options are
            // enabled directly below instead.
            const QSignalBlocker shownOnly(VociPS[size_t(v->systemVoice)]);
            VociPS[size_t(v->systemVoice)]->setChecked(true);
        }
    } else {
        // The window goes on with an empty phrase; "&Salva " writes the file anew.
        settings_common::showMessage(program_, {QStringLiteral("File FraseTTS.txt non presente o non leggibile !"),
                                                QStringLiteral("Verrà scritto con il salvataggio.")},
                                     false, this);
    }
    // With no source selected this is false, and both gender options end up disabled.
    const bool program = VociPS[0]->isChecked();
    RB1[0]->setEnabled(program);
    RB1[1]->setEnabled(program);

    // A missing or unreadable help page leaves a one-line notice in its place.
    const std::optional<QByteArray> help = files::readAll(helpFile());
    if (help)
        RT2->setHtml(QString::fromUtf8(*help));
    else
        RT2->setPlainText(QStringLiteral("Guida non presente (th19.html)."));
}

void Boccuccia::PB1_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const QString& p = placeholders().at(index);
    QTextCursor c = Frase->textCursor();
    // A selection is replaced by the placeholder with a space on each side; otherwise the
    // placeholder and one trailing space go in at the cursor. Setting the cursor back leaves the
    // caret after the insertion.
    if (c.hasSelection())
        c.insertText(QLatin1Char(' ') + p + QLatin1Char(' '));
    else
        c.insertText(p + QLatin1Char(' '));
    Frase->setTextCursor(c);
}

void Boccuccia::VociPS_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    if (!VociPS[index]->isChecked()) {
        // Called from code: the option is shown selected without running its Click again.
        const QSignalBlocker shownOnly(VociPS[index]);
        VociPS[index]->setChecked(true);
    }
    RB1[0]->setEnabled(index == 0);
    RB1[1]->setEnabled(index == 0);
}

// Each placeholder is handled in turn, up to kMaxReplacements whole-word occurrences each: "Numero
// @varnum@ alla @varpos@" becomes "Numero 152 alla Postazione 5", while "x@varnum@" stays as it is
// because 'x' is a word character.
QString Boccuccia::SampleText(const QString& phrase, const QStringList& samples)
{
    QString t = phrase;
    for (int k = 0; k < placeholders().size() && k < samples.size(); ++k) {
        const QString& p = placeholders().at(k);
        qsizetype from = 0;
        for (int n = 0; n < kMaxReplacements; ++n) {
            qsizetype at = -1;
            // The next occurrence that stands as a whole word.
            for (qsizetype i = t.indexOf(p, from); i >= 0; i = t.indexOf(p, i + 1)) {
                const bool startOk = i == 0 || !isWordChar(t.at(i - 1));
                const qsizetype end = i + p.size();
                const bool endOk = end >= t.size() || !isWordChar(t.at(end));
                if (startOk && endOk) {
                    at = i;
                    break;
                }
            }
            if (at < 0)
                break;
            t.replace(at, p.size(), samples.at(k));
            // The next search starts one past the replaced position; the kMaxReplacements limit
            // bounds how many passes each placeholder gets.
            from = at + 1;
        }
    }
    return t;
}

void Boccuccia::PushButton1_Click()
{
    if (reading_)
        return;   // the sample is being built: no second reading starts inside it
    reading_ = true;
    FE1->clear();
    Testo->setPlainText(Frase->toPlainText());
    const QStringList samples{Label2[0]->text(), Label2[1]->text(), Label2[2]->text()};
    // Built in one step, without letting other events run: the phrase box and the buttons cannot
    // change the text half-way.
    Testo->setPlainText(SampleText(Testo->toPlainText(), samples));
    FE1->setText(Testo->toPlainText());
    // The male program voice is used only when RB1[1] is checked, otherwise the female one; with
    // no source selected nothing is spoken.
    if (VociPS[0]->isChecked()) {
        const speech::VoiceChoice v = RB1[1]->isChecked() ? speech::VoiceChoice::ProgramMale : speech::VoiceChoice::ProgramFemale;
        Bocca->speak(FE1->text(), v);
    } else if (VociPS[1]->isChecked()) {
        Bocca->speak(FE1->text(), speech::VoiceChoice::System);
    }
    reading_ = false;
}

void Boccuccia::ctButton2_Click(int index)
{
    switch (index) {
    case 0:
        reject();
        break;
    case 1:
        Save();
        break;
    case 2:
        // The button's own caption tells which height is current, so the caption and the height
        // always change together.
        if (ctButton2[2]->text() == QLatin1String("Apri Info")) {
            setFixedHeight(ui::toPixels(kHeightWithHelp));
            ctButton2[2]->setText(QStringLiteral("Chiudi Info"));
        } else {
            setFixedHeight(ui::toPixels(kHeightWithoutHelp));
            ctButton2[2]->setText(QStringLiteral("Apri Info"));
        }
        break;
    default:
        break;
    }
}

void Boccuccia::Save()
{
    records::VoicePhrase v;
    v.usePhrase = Check1->isChecked() ? 1 : 0;
    // The flags use the encoding Form_Load reads back: female is 1 for RB1[0], systemVoice is 0
    // for the program voices, so VociPS[systemVoice] finds the same option.
    v.female = RB1[0]->isChecked() ? 1 : 0;
    v.systemVoice = VociPS[0]->isChecked() ? 0 : 1;
    v.phrase = records::VoicePhraseRecord::storablePhrase(Frase->toPlainText());
    if (!records::VoicePhraseRecord::write(phraseFile(), v)) {
        settings_common::showMessage(program_, {QStringLiteral("Frase non salvata !"), QStringLiteral("Controllare la cartella del programma.")},
                                     false, this);
        return;
    }
    // The box shows what was stored (quotes and line breaks the file cannot hold are replaced).
    if (Frase->toPlainText() != v.phrase)
        Frase->setPlainText(v.phrase);
}

void Boccuccia::done(int r)
{
    // The voice is stopped and closing emitted before QDialog::done, so closing with the button,
    // Esc or the title bar, which all go through done, runs the same steps.
    Bocca->stop();
    emit closing();
    QDialog::done(r);
}

void showBoccuccia(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing)
{
    // The dialog lives only for the length of this call; the connection is made with the dialog as
    // its context, so it goes away with the dialog.
    Boccuccia w(program, parent);
    if (onClosing)
        QObject::connect(&w, &Boccuccia::closing, &w, onClosing);
    program.dialogs->execModal(&w);
}

}  // namespace quevset3
