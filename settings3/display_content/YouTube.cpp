/*
 * Runs the YouTube playlists window and its video preview. The grid lists the stored playlists by
 * title, each row keeping its address under kUrlRole. A new playlist is entered in GB1:
 * ExtractEmbedUrl reduces the pasted embed code to an address, which is stored with the title.
 * Entry mode is marked only by Label2 reading "Nuovo": BTN 0 enters it, a successful store or a
 * cancel leaves it, and Delete refuses to run while it lasts. The preview opens P1 on the current
 * row's address, Predefinito stores that address as the default, and the GB2 help is moved into
 * view and back out.
 */
#include "settings3/display_content/YouTube.h"
#include "shared_windows/MsgForm.h"
#include "settings3/display_content/GridRows.h"

#include "settings_common/SettingsProgram.h"
#include "platform/dao/Dao.h"
#include "settings_data/YouTubeLists.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/web/BrowserBox.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace quevset3 {

namespace {
constexpr int kUrlRole = Qt::UserRole;

// Helper for captions: an unnamed, word-wrapping label placed in the parent's coordinates, bold on
// request.
QLabel* text(QWidget* parent, const QString& caption, double l, double t, double w, double h, bool bold = false)
{
    auto* lb = ui::label(parent, QString(), -1, caption);
    ui::place(lb, l, t, w, h);
    lb->setWordWrap(true);
    if (bold) {
        QFont f = lb->font();
        f.setBold(true);
        lb->setFont(f);
    }
    return lb;
}
}  // namespace

// Takes the address after the first "src=", matched in any case, skipping blanks after the equals
// sign. A quoted address runs up to the matching quote; an unquoted one runs up to a blank or '>'.
// Example: src='A' gives "A&autoplay=1&autohide=1". Code with no "src=" gives no result.
std::optional<QString> ExtractEmbedUrl(const QString& code)
{
    const qsizetype p1 = code.indexOf(QLatin1String("src="), 0, Qt::CaseInsensitive);
    if (p1 < 0)
        return std::nullopt;
    // 4 is the length of "src=".
    qsizetype i = p1 + 4;
    while (i < code.size() && code.at(i).isSpace())
        ++i;
    if (i >= code.size())
        return std::nullopt;
    QString address;
    const QChar q = code.at(i);
    if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
        const qsizetype end = code.indexOf(q, i + 1);
        if (end < 0)
            return std::nullopt;   // an address whose quote is never closed
        address = code.mid(i + 1, end - i - 1);
    } else {
        qsizetype end = i;
        while (end < code.size() && !code.at(end).isSpace() && code.at(end) != QLatin1Char('>'))
            ++end;
        address = code.mid(i, end - i);
    }
    address = address.trimmed();
    // A blank address gives no result, rather than the play options alone.
    if (address.isEmpty())
        return std::nullopt;
    return address + QStringLiteral("&autoplay=1&autohide=1");
}

// ---- P1 ---------------------------------------------------------------------------------------

P1::P1(settings_common::SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("P1"));
    setWindowTitle(QStringLiteral("Anteprima Video YT"));
    setModal(true);
    ui::setFixedClientSize(this, 7560, 5640);
    // Uses the program's own browser factory when one is set, otherwise a WebBrowserBox.
    wb1 = program.makeBrowserBox ? program.makeBrowserBox(this) : new web::WebBrowserBox(this);
    ui::name(wb1, QStringLiteral("wb1"));
    ui::place(wb1, 120, 120, 7320, 4680);
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, QStringLiteral("YouTube"), {120, 4980, 2400, 420});
    QFont f = Image1->font();
    f.setBold(true);
    f.setPointSizeF(14);
    Image1->setFont(f);
    Image1->setStyleSheet(QStringLiteral("color: #C00000;"));
    ok = ui::button(this, QStringLiteral("ok"), -1, QStringLiteral("Ok"), {6120, 4980, 1320, 420});
    connect(ok, &QPushButton::clicked, this, &P1::ok_Click);
}

void P1::ok_Click()
{
    accept();
}

void P1::done(int r)
{
    // Stops the browser on every close, so the video does not keep playing once the preview is
    // gone.
    wb1->stop();
    QDialog::done(r);
}

// ---- youtube ----------------------------------------------------------------------------------

youtube::youtube(settings_common::SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("youtube"));
    setWindowTitle(QStringLiteral("Impostazione playlists di YouTube"));
    setModal(true);
    ui::setFixedClientSize(this, 9300, 5640);

    grid = new QTableWidget(0, 1, this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 120, 3855, 4680);
    grid->setHorizontalHeaderLabels({QStringLiteral("Titolo")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);

    GB1 = new QGroupBox(this);
    ui::name(GB1, QStringLiteral("GB1"));
    ui::place(GB1, 4080, 120, 5100, 3240);
    text(GB1, QStringLiteral("Inserire qui codice di incorporamento YouTube"), 120, 120, 4860, 255);
    Codice = new QPlainTextEdit(GB1);
    ui::name(Codice, QStringLiteral("Codice"));
    ui::place(Codice, 120, 400, 4860, 1335);
    text(GB1, QStringLiteral("Inserire qui titolo della Playlist YouTube"), 120, 1860, 4860, 255);
    Titolo = new QLineEdit(GB1);
    ui::name(Titolo, QStringLiteral("Titolo"));
    ui::place(Titolo, 120, 2140, 4860, 330);
    // The filter upper-cases typed letters and clears the clipboard when the title gets focus; see
    // eventFilter.
    Titolo->installEventFilter(this);
    Confermaannulla[0] = ui::button(GB1, QStringLiteral("Confermaannulla"), 0, QStringLiteral("&Ok"),
                                    {2280, 2640, 1275, 420});
    Confermaannulla[1] = ui::button(GB1, QStringLiteral("Confermaannulla"), 1, QStringLiteral("&Annulla"),
                                    {3660, 2640, 1320, 420});
    for (int i = 0; i < 2; ++i)
        connect(Confermaannulla[i], &QPushButton::clicked, this, [this, i] { Confermaannulla_Click(i); });
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, {}, {4200, 3420, 1200, 285});

    BTN[0] = ui::button(this, QStringLiteral("BTN"), 0, QStringLiteral("&Nuova Playlist"), {4080, 3780, 1635, 420});
    BTN[1] = ui::button(this, QStringLiteral("BTN"), 1, QStringLiteral("&Cancella"), {5790, 3780, 1635, 420});
    // BTN uses only the indices 0, 1, 2 and 5. Slots 3 and 4 are never created, so any loop over
    // BTN must skip them, as the connect loop below does.
    BTN[5] = ui::button(this, QStringLiteral("BTN"), 5, QStringLiteral("Anteprima filmato"), {7500, 3780, 1680, 420});
    BTN[2] = ui::button(this, QStringLiteral("BTN"), 2, QStringLiteral("&Informazione di incorporamento"),
                        {4080, 4320, 3345, 420});
    Predefinito = ui::button(this, QStringLiteral("Predefinito"), -1, QStringLiteral("Predef&inita"),
                             {7500, 4320, 1680, 420});
    chiudibtn = ui::button(this, QStringLiteral("chiudibtn"), -1, QStringLiteral("C&hiudi"), {7500, 4980, 1680, 420});
    for (int i : {0, 1, 2, 5})
        connect(BTN[i], &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
    connect(Predefinito, &QPushButton::clicked, this, &youtube::Predefinito_Click);
    connect(chiudibtn, &QPushButton::clicked, this, &youtube::chiudibtn_Click);

    // The help panel, below the visible client area until "&Informazione di incorporamento".
    GB2 = new QGroupBox(this);
    ui::name(GB2, QStringLiteral("GB2"));
    ui::place(GB2, 120, 5880, 9105, 5295);
    GB2->setAutoFillBackground(true);
    // y runs down the help panel. Each list line is placed 280 below the one before, through the y
    // += 280 inside the call.
    double y = 120;
    text(GB2, QStringLiteral("Le playlist di YouTube si creano sul sito di YouTube; qui si incolla il codice di "
                             "incorporamento che il sito offre per ogni playlist e le si dà un titolo."),
         120, y, 8865, 480);
    y += 560;
    text(GB2, QStringLiteral("CREARE PLAYLIST DA YOUTUBE:"), 120, y, 8865, 255, true);
    const QStringList create{QStringLiteral("1. Accedere al proprio account YouTube."),
                             QStringLiteral("2. Scegliere il video da inserire."),
                             QStringLiteral("3. Aggiungerlo a una playlist nuova o già esistente (Salva).")};
    for (const QString& s : create)
        text(GB2, s, 360, y += 280, 8625, 255);
    y += 400;
    text(GB2, QStringLiteral("SELEZIONARE CODICE INCORPORAMENTO PLAYLIST"), 120, y, 8865, 255, true);
    const QStringList embed{QStringLiteral("1. Accedere al proprio account YouTube."),
                            QStringLiteral("2. Fare clic sul nome della playlist."),
                            QStringLiteral("3. Fare clic su Condividi."),
                            QStringLiteral("4. Fare clic sul pulsante Incorpora (il codice di incorporamento)."),
                            QStringLiteral("5. Copiare il codice e incollarlo in questa finestra, poi scrivere il titolo.")};
    for (const QString& s : embed)
        text(GB2, s, 360, y += 280, 8625, 255);
    // The panel's own Ok button moves it back below the client area.
    PushButton1 = ui::button(GB2, QStringLiteral("PushButton1"), -1, QStringLiteral("Ok "), {7560, 4680, 1335, 420});
    connect(PushButton1, &QPushButton::clicked, this, &youtube::PushButton1_Click);

    ui::centreOnScreen(this, parent);
    Form_Load();
}

youtube::~youtube() = default;

void youtube::message(const QStringList& lines)
{
    settings_common::showMessage(program_, lines, false, this);
}

void youtube::Form_Load()
{
    Label2->clear();
    // Starts outside entry mode, with GB1 disabled, its buttons hidden and its fields empty.
    LeaveEntryMode();
    ReadList();
}

void youtube::ReadList(const QString& select)
{
    // No signals are blocked here, because nothing is connected to the grid's current row; the
    // buttons read it when pressed.
    grid->setRowCount(0);
    try {
        std::vector<GridRow> rows;
        for (const settings::YouTubeList& list : settings::YouTubeLists(program_.settingsFile()).read())
            rows.emplace_back(list.title, list.url);
        fillGridRows(grid, rows);
    } catch (const dao::Error& e) {
        grid->setRowCount(0);
        message({QStringLiteral("Elenco playlist non leggibile !"), e.description()});
    }
    // select, a title, becomes current when it is listed; otherwise the first row does.
    chooseGridRow(grid, select);
}

bool youtube::entryMode() const
{
    // Entry mode has no flag of its own. It is read from Label2, which BTN 0 sets to "Nuovo" and
    // LeaveEntryMode clears.
    return Label2->text() == QLatin1String("Nuovo");
}

QString youtube::currentUrl() const
{
    const int r = grid->currentRow();
    if (r < 0 || r >= grid->rowCount() || !grid->item(r, 0))
        return {};
    return grid->item(r, 0)->data(kUrlRole).toString();
}

// Clearing the fields here is why a cancel discards the code and the title typed so far.
void youtube::LeaveEntryMode()
{
    Confermaannulla[0]->hide();
    Confermaannulla[1]->hide();
    Label2->clear();
    Titolo->clear();
    Codice->clear();
    GB1->setEnabled(false);
}

void youtube::BTN_Click(int index)
{
    switch (index) {
    case 0:
        GB1->setEnabled(true);
        Codice->setEnabled(true);
        Titolo->setEnabled(true);
        Confermaannulla[0]->show();
        Confermaannulla[1]->show();
        // This text is the entry-mode mark that Delete checks.
        Label2->setText(QStringLiteral("Nuovo"));
        break;
    case 1:
        Delete();
        break;
    case 2:
        // Shows the help by moving GB2 to the top of the window and raising it over the other
        // controls.
        ui::move(GB2, 120, 0);
        GB2->raise();
        break;
    case 5: {
        const QString url = currentUrl();
        // No preview without a current row that has an address.
        if (grid->rowCount() == 0 || url.isEmpty())
            return;
        // A modal preview on the stack, navigated before it runs. Closing it stops the browser in
        // P1::done.
        P1 preview(program_, this);
        preview.wb1->navigate(url);
        program_.dialogs->execModal(&preview);
        break;
    }
    default:
        break;
    }
}

void youtube::PushButton1_Click()
{
    // Moves the help back below the client area, out of sight.
    ui::move(GB2, 120, 6120);
}

void youtube::Confermaannulla_Click(int index)
{
    if (index == 0)
        Store();
    else if (index == 1)
        LeaveEntryMode();
}

void youtube::Store()
{
    const QString code = Codice->toPlainText();
    const QString title = Titolo->text();
    // Code and title are checked in turn. The first empty one is reported, and nothing is stored.
    if (code.isEmpty()) {
        message({QStringLiteral("Incollare il Codice mancante ! ")});
        return;
    }
    if (title.isEmpty()) {
        message({QStringLiteral("Inserire un Titolo Video ! ")});
        return;
    }
    // One YouTubeLists object on the settings file serves both the title check and the add.
    const settings::YouTubeLists lists(program_.settingsFile());
    try {
        // Quotes, brackets and wildcards in the title are only characters.
        if (lists.titleTaken(title)) {
            message({QStringLiteral("Titolo già presente !")});
            return;
        }
    } catch (const dao::Error& e) {
        message({QStringLiteral("Playlist non memorizzata !"), e.description()});
        return;
    }
    // The address is extracted only after the title is known to be free.
    const std::optional<QString> url = ExtractEmbedUrl(code);
    if (!url) {
        ui::MessageBoxRequest box;
        box.text = QStringLiteral("Errore nel testo d incorporamento !");
        box.title = QStringLiteral("Controllare testo");
        box.icon = ui::Icon::Information;
        program_.dialogs->messageBox(this, box);
        return;   // entry mode stays, with the code and the title as typed
    }
    // extracted_ keeps the last extracted address even if the add below fails.
    extracted_ = *url;
    try {
        lists.add(title, *url);
    } catch (const dao::Error& e) {
        // A duplicate-value error from the add is reported with the same message as the earlier
        // title check.
        if (e.number() == dao::Error::DuplicateValue)
            message({QStringLiteral("Titolo già presente !")});
        else
            message({QStringLiteral("Playlist non memorizzata !"), e.description()});
        return;
    }
    // Only a stored playlist leaves entry mode; the list is then re-read with the new title
    // current.
    LeaveEntryMode();
    ReadList(title);
}

void youtube::Delete()
{
    const int r = grid->currentRow();
    // Deleting is refused during entry mode and when there is no current row. The stored row is
    // removed by its title, not by its address.
    if (grid->rowCount() == 0 || r < 0 || entryMode())
        return;
    const QString title = grid->item(r, 0)->text();
    if (settings_common::showMessage(program_, {QStringLiteral("Cancello voce selezionata ?")}, true, this)
        == MsgForm::kAnswerClose)
        return;
    try {
        settings::YouTubeLists(program_.settingsFile()).remove(title);
    } catch (const dao::Error& e) {
        message({QStringLiteral("Voce non cancellata !"), e.description()});
        return;
    }
    message({QStringLiteral("Voce cancellata !")});
    // Re-reads after the message, with the first row current.
    ReadList();
}

void youtube::Predefinito_Click()
{
    if (grid->rowCount() == 0 || grid->currentRow() < 0)
        return;
    // setDefault reports through an Outcome, not an exception. NoRecord gets its own message; any
    // other failure shows the outcome's text.
    const settings::Outcome stored = settings::YouTubeLists(program_.settingsFile()).setDefault(currentUrl());
    if (stored.kind == settings::Outcome::Kind::NoRecord) {
        message({QStringLiteral("Tabella Configurazione senza record !"), QStringLiteral("PlayList non memorizzata.")});
        return;
    }
    if (!stored.ok()) {
        message({QStringLiteral("PlayList non memorizzata !"), stored.text});
        return;
    }
    message({QStringLiteral("PlayList predefinita memorizzata !")});
}

void youtube::chiudibtn_Click()
{
    reject();
}

bool youtube::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Titolo) {
        if (event->type() == QEvent::FocusIn) {
            // The clipboard is cleared each time the title gains focus, so a paste into the title
            // just after entering it inserts nothing.
            QGuiApplication::clipboard()->clear();
        } else if (event->type() == QEvent::KeyPress) {
            // Typed small letters become capitals in the title (not in the code, whose address
            // must stay as pasted).
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Only a single plain letter a..z is replaced, so typing "r" inserts "R". Capitals,
            // digits, other keys and Ctrl or Alt shortcuts such as Ctrl+V reach the field
            // unchanged. Returning true drops the lower-case key.
            if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                Titolo->insert(t.toUpper());
                return true;
            }
        }
    }
    // Every other event, and every other watched object, goes on to the default handling.
    return QDialog::eventFilter(watched, event);
}

void youtube::done(int r)
{
    emit closing();
    QDialog::done(r);
}

void showYouTube(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing)
{
    // Runs the window modally on the stack. onClosing is connected with the window as its context,
    // so it is called from done while w still exists.
    youtube w(program, parent);
    if (onClosing)
        QObject::connect(&w, &youtube::closing, &w, onClosing);
    program.dialogs->execModal(&w);
}

}  // namespace quevset3
