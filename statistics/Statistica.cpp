/*
 * The main statistics window. Picking a counter imports that counter's call log into its table and
 * lists the calls in a grid. From there the user can narrow the list to one day, read the average
 * minutes between calls, print the listed calls through the report control, or open the folder and
 * log-deletion windows. Data2 holds the listed rows, read-only and page by page, and feeds the
 * grid's model; Data9 holds the print table, which the report reads one record at a time in
 * ListLabel1_SupplyRecord. listedTable_ and ListedDay record what Data2 shows, so ListAgain can
 * repeat that listing, while ChosenCounter and CounterTable record the counter picked. Form_Load
 * must fill the counter list before any pick.
 */
#include "statistics/Statistica.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WarmUp.h"
#include "platform/ui/Widgets.h"
#include "statistics/CallLog.h"
#include "statistics/CancellaCronologia.h"
#include "statistics/Percorsi.h"
#include "statistics/ReportDeclarations.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <cmath>

namespace quevstat {

namespace {

const QString kDataTitle = QStringLiteral("QV2");
const QString kDayFormat = QStringLiteral("dd/MM/yyyy");
// The blue of the window's headings and of the grid's caption bar.
const QColor kHeadingBlue(0x1F, 0x4E, 0x79);

// The banner in the top left corner, drawn at build time (tools/mkmedia) and built into the program.
QPixmap bannerPicture(const QSize& size)
{
    const QPixmap pm = QPixmap::fromImage(ui::warmedPicture(kBannerPicture));
    // The built-in picture is scaled only when its size differs from the label's; a null picture
    // is returned unchanged.
    return pm.isNull() || pm.size() == size ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The caption and the view are children of the frame, and resizeEvent lays them out whenever the
// frame is resized.
CaptionGrid::CaptionGrid(const QString& text, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    caption = ui::label(this, QStringLiteral("gridCaption"), -1, text);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(ui::designFont(8.25, true));
    ui::setLabelColors(caption, Qt::white, kHeadingBlue);
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("gridRows"));
    view->setFrameShape(QFrame::NoFrame);
}

void CaptionGrid::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    const QRect r = contentsRect();
    // The caption takes a 285-twip strip at the top, and the view fills the rest of the frame's
    // contents.
    const int h = ui::toPixels(285);
    caption->setGeometry(r.left(), r.top(), r.width(), h);
    view->setGeometry(r.left(), r.top() + h, r.width(), r.height() - h);
}

Statistica::Statistica(StatProgram& program, QWidget* parent) : QWidget(parent), p_(program)
{
    setObjectName(QStringLiteral("Statistica"));
    setWindowTitle(QStringLiteral("Modulo Statistico  versione 3.1.0"));
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 11520, 8100);

    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {120, 120, 5400, 1080});
    Image1->setPixmap(bannerPicture(Image1->size()));

    const char* titles[] = {"Statistica", "delle Chiamate"};
    const double titleTop[] = {60, 660};
    const double titleHeight[] = {660, 480};
    const double titlePoints[] = {24, 15};
    for (int i = 0; i < 2; ++i) {
        // Both heading labels share the objectName "Label13" and are told apart by index i.
        Label13[i] = ui::label(this, QStringLiteral("Label13"), i, QString::fromUtf8(titles[i]),
                               {5760, titleTop[i], 5640, titleHeight[i]});
        Label13[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label13[i]->setFont(ui::designFont(titlePoints[i], true));
        ui::setForeColor(Label13[i], kHeadingBlue);
    }

    GroupBox1 = new QGroupBox(this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 1320, 11280, 1200);

    Label1 = ui::label(GroupBox1, QStringLiteral("Label1"), -1, QStringLiteral("Seleziona Postazione :"),
                       {240, 270, 1935, 315});
    Label1->setFont(ui::designFont(8.25, true));

    Postazione = new QComboBox(GroupBox1);
    ui::name(Postazione, QStringLiteral("Postazione"));
    ui::place(Postazione, 2220, 240, 855, 375);

    Importa = ui::button(GroupBox1, QStringLiteral("Importa"), -1, QStringLiteral("&Importa ed Elabora"),
                         {3300, 225, 2175, 405});
    PercorsiPostazioni = ui::button(GroupBox1, QStringLiteral("PercorsiPostazioni"), -1,
                                    QStringLiteral("Imposta Percorsi Postazioni"), {5580, 225, 2655, 405});
    Btn = ui::button(GroupBox1, QStringLiteral("Btn"), -1, QStringLiteral("C&hiudi"), {10080, 225, 1035, 405});

    Line1 = new QFrame(GroupBox1);
    ui::name(Line1, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    ui::place(Line1, 240, 735, 10875, 30);

    Label2 = ui::label(GroupBox1, QStringLiteral("Label2"), -1, {}, {240, 810, 10875, 300});
    ui::setForeColor(Label2, kHeadingBlue);

    grid = new CaptionGrid(QStringLiteral("Dati in Elaborazione"), this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 2640, 7560, 4740);

    // Label3 and Label4 occupy the same rectangle: Label3 paints the blue background, and Label4,
    // created later and so stacked above it, draws the white heading on top.
    Label3 = ui::label(this, QStringLiteral("Label3"), -1, {}, {7800, 2640, 3600, 375});
    ui::setBackColor(Label3, kHeadingBlue);
    Label4 = ui::label(this, QStringLiteral("Label4"), -1, QStringLiteral("Selezione Giorno"), {7800, 2640, 3600, 375});
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(ui::designFont(8.25, true));
    ui::setLabelColors(Label4, Qt::white, std::nullopt);

    DP1 = new QCalendarWidget(this);
    ui::name(DP1, QStringLiteral("DP1"));
    ui::place(DP1, 7800, 3075, 3600, 3300);
    DP1->setLocale(QLocale(QLocale::Italian));
    DP1->setFirstDayOfWeek(Qt::Monday);
    DP1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DP1->setGridVisible(true);

    Text2 = new QLineEdit(this);
    ui::name(Text2, QStringLiteral("Text2"));
    ui::place(Text2, 7800, 6480, 1875, 375);
    // Ten characters fit a day written as dd/MM/yyyy.
    Text2->setMaxLength(10);
    PushButton1 = ui::button(this, QStringLiteral("PushButton1"), -1, QStringLiteral("...."), {9735, 6480, 555, 375});
    PushButton2 = ui::button(this, QStringLiteral("PushButton2"), -1, QStringLiteral("Tutti"),
                             {10380, 6480, 1020, 375});

    PushButton3 = ui::button(this, QStringLiteral("PushButton3"), -1,
                             QStringLiteral("Tempo medio fra due chiamate minuti :"), {120, 7560, 3495, 405});
    Text3 = new QLineEdit(QStringLiteral("0"), this);
    ui::name(Text3, QStringLiteral("Text3"));
    ui::place(Text3, 3675, 7560, 855, 405);
    Text3->setFont(ui::designFont(9.75, true));
    Text3->setAlignment(Qt::AlignCenter);
    // Only the code writes the average.
    Text3->setReadOnly(true);
    PushButton5 = ui::button(this, QStringLiteral("PushButton5"), -1, QStringLiteral("Modella Modulo di Stampa"),
                             {4800, 7560, 2115, 405});
    PushButton4 = ui::button(this, QStringLiteral("PushButton4"), -1, QStringLiteral("Stampa i dati Selezionati"),
                             {7020, 7560, 2115, 405});
    PushButton6 = ui::button(this, QStringLiteral("PushButton6"), -1, QStringLiteral("Elimina dati cronologia"),
                             {9240, 7560, 2160, 405});

    auto data = [this](const char* name) {
        auto* d = new dao::DataControl(this);
        d->setObjectName(QString::fromUtf8(name));
        return d;
    };
    Data2 = data("Data2");
    Data9 = data("Data9");
    // The list and the print read their rows a page at a time: a counter may have millions of calls.
    // The list also notes a digest of each page of calls it lists: the print checks the listed calls
    // against the table with them.
    Data2->setReadOnly(true);
    Data2->setPageDigests(true);
    Data9->setReadOnly(true);

    ListLabel1 = new report::ReportControl(*p_.dialogs, this);
    ListLabel1->setObjectName(QStringLiteral("ListLabel1"));
    ListLabel1->setWorkingDirectory(p_.WorkingDirectory);
    // The report control asks for its rows through this signal, one record per call, while it
    // prints.
    connect(ListLabel1, &report::ReportControl::supplyRecord, this, &Statistica::ListLabel1_SupplyRecord);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // Each entry pairs a table field with its header text and its alignment in the grid.
    model_ = new dao::RecordsetModel(Data2,
                                     {{QStringLiteral("NumeroChiamato"), QStringLiteral("Numero Chiamato"), right},
                                      {QStringLiteral("OraChiamata"), QStringLiteral("Ora Chiamata"), centre},
                                      {QStringLiteral("DataChiamata"), QStringLiteral("Data Chiamata"), centre},
                                      {QStringLiteral("TempoIntercorso"), QStringLiteral("Tempo Intercorso"), right}},
                                     this);
    grid->view->setModel(model_);
    grid->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->view->verticalHeader()->setDefaultSectionSize(ui::toPixels(285));
    grid->view->verticalHeader()->setMinimumWidth(ui::toPixels(300));
    grid->view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->view->setAlternatingRowColors(true);

    connect(Postazione, &QComboBox::activated, this, &Statistica::Postazione_ItemChosen);
    connect(Importa, &QPushButton::clicked, this, &Statistica::Importa_Click);
    // Both clicking a day and moving with the keys refill Text2; picking a day only fills the box,
    // and PushButton1 filters the list.
    connect(DP1, &QCalendarWidget::clicked, this, [this] { DP1_DayPicked(); });
    connect(DP1, &QCalendarWidget::selectionChanged, this, [this] { DP1_DayPicked(); });
    connect(PushButton1, &QPushButton::clicked, this, &Statistica::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Statistica::PushButton2_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Statistica::PushButton3_Click);
    connect(Btn, &QPushButton::clicked, this, &Statistica::Btn_Click);
    connect(PercorsiPostazioni, &QPushButton::clicked, this, &Statistica::PercorsiPostazioni_Click);
    connect(PushButton6, &QPushButton::clicked, this, &Statistica::PushButton6_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Statistica::PushButton4_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Statistica::PushButton5_Click);
}

Statistica::~Statistica() = default;

void Statistica::closeEvent(QCloseEvent* e)
{
    // The data controls are closed with the window.
    Data2->close();
    Data9->close();
    QWidget::closeEvent(e);
}

// ---- helpers ----

void Statistica::message(const QString& text, const QString& title, int icon)
{
    ui::MessageBoxRequest m;
    m.text = text;
    m.title = title.isEmpty() ? kProgramTitle : title;
    m.icon = ui::Icon(icon);
    p_.dialogs->messageBox(this, m);
}

void Statistica::databaseFailed(const QString& what, const QString& description)
{
    message(QStringLiteral("%1\n%2").arg(what, description), kProgramTitle, int(ui::Icon::Exclamation));
}

bool Statistica::showList(const QString& table, std::optional<QDate> day)
{
    try {
        p_.archive().showListing(*Data2, {table, day});
        // listedTable_ and ListedDay change only on success, so after a failed read ListAgain and
        // the average still refer to the last listing that worked.
        listedTable_ = table;
        ListedDay = day;
        return true;
    } catch (const dao::Error& e) {
        databaseFailed(QStringLiteral("Impossibile leggere le chiamate dall'archivio statistico."), e.description());
        return false;
    }
}

void Statistica::ListAgain()
{
    // Nothing has been listed yet, so there is nothing to repeat.
    if (listedTable_.isEmpty())
        return;
    Text3->setText(QStringLiteral("0"));
    // The average is recomputed only when the listing succeeded; otherwise the box keeps "0".
    if (showList(listedTable_, ListedDay))
        PushButton3_Click();
}

int Statistica::listedRows() const
{
    return Data2->hasRecordset() ? Data2->recordset().recordCount() : 0;
}

// ---- handlers ----

void Statistica::Form_Load()
{
    for (int k = 1; k <= kCounters; ++k)
        Postazione->addItem(QString::number(k));
    // No counter is selected at first: currentText is empty, which the handlers check before
    // acting.
    Postazione->setCurrentIndex(-1);
}

void Statistica::Postazione_ItemChosen(int index)
{
    // The item text is the counter's number; any text outside the counter range is ignored.
    const int counter = Postazione->itemText(index).toInt();
    if (counter < 1 || counter > kCounters)
        return;
    ChosenCounter = counter;
    QString folder;
    try {
        folder = p_.archive().folder(counter);
    } catch (const dao::Error& e) {
        databaseFailed(QStringLiteral("Impossibile leggere i percorsi delle postazioni."), e.description());
        return;
    }
    // Label2 holds the counter's folder, which Importa_Click reads when it imports.
    Label2->setText(folder);
    // The list, the day filter and "Tutti" act on the counter shown.
    CounterTable = counterTable(counter);
    Text3->setText(QStringLiteral("0"));
    showList(CounterTable);
    // With a folder set, the import lists the table again after it runs; without one, only the
    // average is recomputed.
    if (!Label2->text().isEmpty())
        Importa_Click();
    else
        PushButton3_Click();   // the average of the rows the last import left
}

void Statistica::Importa_Click()
{
    // ChosenCounter is still 0 before the first pick, so the button does nothing until then.
    if (Postazione->currentText().isEmpty() || ChosenCounter < 1)
        return;
    Text3->setText(QStringLiteral("0"));
    CounterTable = counterTable(ChosenCounter);
    const QString folder = Label2->text();
    if (folder.isEmpty()) {
        // Without a folder the log would be looked for at the root of the file system.
        message(QStringLiteral("Percorso della Postazione %1 non impostato!\n"
                               "Impostarlo con \"Imposta Percorsi Postazioni\".").arg(ChosenCounter),
                kDataTitle, int(ui::Icon::Exclamation));
        return;
    }
    importDone(p_.archive().importLog(ChosenCounter, folder));
}

void Statistica::importDone(const ImportResult& r)
{
    auto badLinesText = [&r]() {
        QStringList lines;
        // At most five bad lines are shown, and "..." follows when there are more; a badCount of
        // 12 gives five lines plus "...".
        for (size_t i = 0; i < r.badLines.size() && i < 5; ++i)
            lines << QStringLiteral("riga %1: %2").arg(r.badLines[i].line).arg(lineFaultText(r.badLines[i].fault));
        if (r.badCount > qint64(lines.size()))
            lines << QStringLiteral("...");
        return lines.join(u'\n');
    };
    const QString kept = QStringLiteral("I dati importati in precedenza sono stati mantenuti.");
    switch (r.status) {
    case ImportResult::Imported:
        break;
    case ImportResult::NoFolder:
        // Importa_Click already refuses an empty folder, so this result gets no message.
        return;
    case ImportResult::Missing:
        message(QStringLiteral("File dati Chiamate non presente!"), kDataTitle, int(ui::Icon::Information));
        break;
    case ImportResult::NotRegular:
        message(QStringLiteral("Il file dati Chiamate non è un file regolare!\n%1\n%2").arg(r.path, kept), kDataTitle,
                int(ui::Icon::Exclamation));
        break;
    case ImportResult::TooLarge:
        message(QStringLiteral("Il file dati Chiamate è troppo grande (oltre %1 MB)!\n%2\n%3")
                    .arg(kMaxLogBytes / (1024 * 1024)).arg(r.path, kept),
                kDataTitle, int(ui::Icon::Exclamation));
        break;
    case ImportResult::Unreadable:
        message(QStringLiteral("Il file dati Chiamate non è leggibile!\n%1\n%2\n%3").arg(r.path, r.error, kept),
                kDataTitle, int(ui::Icon::Exclamation));
        break;
    case ImportResult::NoGoodLine:
        message(QStringLiteral("Il file dati Chiamate non contiene chiamate valide!\n%1\n%2\n%3")
                    .arg(r.path, badLinesText(), kept),
                kDataTitle, int(ui::Icon::Exclamation));
        break;
    case ImportResult::DatabaseFailed:
        message(QStringLiteral("Importazione non riuscita: %1\n%2").arg(r.error, kept), kProgramTitle,
                int(ui::Icon::Exclamation));
        break;
    }
    // After a failed import the list is not read again and keeps the rows it showed.
    if (r.status != ImportResult::Imported) {
        PushButton3_Click();   // the average of what the list still shows
        return;
    }
    if (showList(CounterTable)) {
        dao::Recordset& rs = Data2->recordset();
        if (rs.recordCount() > 0) {
            // The calendar opens on the month of the last call.
            const QVariant last = rs.valueAt(rs.recordCount() - 1, rs.fieldIndex(QStringLiteral("DataChiamata")));
            if (last.typeId() == QMetaType::QDateTime) {
                const QDate day = last.toDateTime().date();
                DP1->setCurrentPage(day.year(), day.month());
            }
        }
    }
    PushButton3_Click();
    if (r.badCount > 0)
        message(QStringLiteral("Importate %1 chiamate; %2 righe non valide del file dati Chiamate sono state "
                               "ignorate:\n%3").arg(r.rows).arg(r.badCount).arg(badLinesText()),
                kDataTitle, int(ui::Icon::Exclamation));
}

void Statistica::DP1_DayPicked()
{
    // Fills Text2 in the same dd/MM/yyyy format that PushButton1_Click reads first.
    Text2->setText(DP1->selectedDate().toString(kDayFormat));
}

void Statistica::PushButton1_Click()
{
    Text3->setText(QStringLiteral("0"));
    const QString typed = Text2->text().trimmed();
    if (typed.isEmpty() || Postazione->currentText().isEmpty() || CounterTable.isEmpty())
        return;
    // A day typed in full, such as "12/03/2012", is tried first; the short form "1/3/2012" is the
    // fallback.
    QDate day = QDate::fromString(typed, kDayFormat);
    if (!day.isValid())
        day = QDate::fromString(typed, QStringLiteral("d/M/yyyy"));
    if (!day.isValid()) {
        message(QStringLiteral("Giorno non valido: scriverlo come gg/mm/aaaa (per esempio 12/03/2012)."),
                kProgramTitle, int(ui::Icon::Exclamation));
        return;
    }
    if (showList(CounterTable, day))
        Text2->setText(day.toString(kDayFormat));
}

void Statistica::PushButton2_Click()
{
    // Clears the day filter before the whole table is listed again.
    Text2->clear();
    Text3->setText(QStringLiteral("0"));
    if (Postazione->currentText().isEmpty() || CounterTable.isEmpty())
        return;
    showList(CounterTable);
}

void Statistica::PushButton3_Click()
{
    // There is nothing to average until a listing has succeeded.
    if (!Data2->hasRecordset() || listedTable_.isEmpty())
        return;
    std::optional<qint64> average;
    try {
        average = averageInterval(p_.archive().totals(listing()));
    } catch (const dao::Error& e) {
        // Overflow is the average's own failure: the calls were read, but their minutes' total goes
        // beyond 64 bits (minutes no log holds, written by another program). Any other error is a
        // failed read.
        databaseFailed(e.number() == dao::Error::Overflow
                           ? QStringLiteral("Impossibile calcolare il tempo medio fra due chiamate.")
                           : QStringLiteral("Impossibile leggere le chiamate dall'archivio statistico."),
                       e.description());
        return;
    }
    if (!average)
        return;   // nothing listed: the box keeps its text
    Text3->setText(QString::number(*average));
    Data2->recordset().moveFirst();
}

void Statistica::Btn_Click()
{
    close();
}

void Statistica::PercorsiPostazioni_Click()
{
    // The window lives on the stack for the length of its modal run; when Form_Load fails, it is
    // not shown.
    Percorsi window(p_, this);
    if (window.Form_Load())
        p_.dialogs->execModal(&window);
}

void Statistica::PushButton6_Click()
{
    CancellaCronologia window(p_, this);
    if (!window.Form_Load())
        return;
    p_.dialogs->execModal(&window);
    // The list reads its rows a page at a time: a list whose calls the window deleted is listed
    // again, so that it shows what the table now holds, not old rows beside emptied ones.
    for (int k : window.emptiedCounters())
        if (counterTable(k) == listedTable_) {
            ListAgain();
            break;
        }
}

// ---- report ----

void Statistica::PushButton4_Click()
{
    if (listedRows() == 0)
        return;
    // fillPrintTable starts from the first listed row.
    Data2->recordset().moveFirst();
    // The average printed is that of the calls printed, whatever the box showed before; the day
    // printed is the day listed.
    PrintFill fill;
    try {
        // The counter's number and folder, as shown, go with the listed calls into the print
        // table.
        fill = p_.archive().fillPrintTable(listing(), Data2->recordset(), {Postazione->currentText(), Label2->text()});
        if (fill.status == PrintFill::Filled)
            p_.archive().showPrintTable(*Data9);
    } catch (const dao::Error& e) {
        databaseFailed(QStringLiteral("Impossibile preparare la stampa."), e.description());
        return;
    }
    if (fill.status != PrintFill::Filled) {
        // The list showed calls that the table no longer holds as listed, some or all of them
        // (changed or deleted by another program): nothing is printed, and the list shows what the
        // table now holds.
        message(QStringLiteral("Impossibile preparare la stampa.\nLe chiamate elencate sono state modificate o non sono "
                               "più nell'archivio statistico: l'elenco è stato aggiornato."),
                kProgramTitle, int(ui::Icon::Exclamation));
        ListAgain();
        return;
    }
    // The box now shows the average of the calls printed.
    Text3->setText(QString::number(fill.average));
    // An empty print table opens no preview.
    if (Data9->recordset().recordCount() == 0)
        return;
    // The preview offers TempFolder as the place to save a PDF.
    ListLabel1->printToPreview(this, report::kProjectKindList, kProjectFile, report::ReportControl::kOutputPreview,
                               QStringLiteral("Anteprima di Stampa"), p_.TempFolder);
}

void Statistica::ListLabel1_SupplyRecord(int, int declarationsOnly, int* progress, int* lastRecord)
{
    if (!Data9->hasRecordset())
        return;
    dao::Recordset& rs = Data9->recordset();
    if (rs.eof() || rs.bof())
        return;   // no current record: nothing is declared, the print ends
    for (int c = 0; c < rs.fieldCount(); ++c) {
        // Every column of the current row is declared, typed by the column's database type.
        const report::Declaration d = printDeclaration(rs.fieldInfo(c), rs.value(c));
        ListLabel1->defineField(d.name, d.contents, d.type);
    }
    // When only declarations are asked for, the record is not consumed and stays current for the
    // next request.
    if (declarationsOnly != 0)
        return;
    if (progress)
        *progress = int(std::nearbyint(rs.percentPosition()));
    rs.moveNext();
    // lastRecord is set once moveNext passes the last row, so the report stops after this record.
    if (rs.eof() && lastRecord)
        *lastRecord = 1;
}

void Statistica::PushButton5_Click()
{
    try {
        // The previous declarations are cleared and Data9 is positioned on the first sample row
        // before anything is declared again.
        p_.archive().showDesignerSample(*Data9);
        ListLabel1->resetDeclarations();
        if (Data9->recordset().recordCount() > 0)
            Data9->recordset().moveFirst();
        // The variables must be declared first, because DeclareReportFields reopens Data9 on the
        // print table, and the sample row would then be gone.
        DeclareReportVariables();
        DeclareReportFields();
    } catch (const dao::Error& e) {
        databaseFailed(QStringLiteral("Impossibile leggere i dati di esempio del modulo di stampa."), e.description());
        return;
    }
    // The designer opens only after both declarations succeeded; a database error returns before
    // this line.
    ListLabel1->design(this, QStringLiteral("Impostazione Modulo"), report::kProjectKindList, kProjectFile);
}

void Statistica::DeclareReportVariables()
{
    dao::Recordset& rs = Data9->recordset();
    // An empty sample declares no variables.
    if (rs.eof() || rs.bof())
        return;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const report::Declaration d = designerVariableDeclaration(rs.fieldInfo(c), rs.value(c));
        ListLabel1->defineVariable(d.name, d.contents, d.type);
    }
}

void Statistica::DeclareReportFields()
{
    // This switches Data9 from the sample to the print table, whose first row, if there is one,
    // supplies the field values.
    p_.archive().showPrintTable(*Data9);
    dao::Recordset& rs = Data9->recordset();
    const bool hasRow = !rs.eof() && !rs.bof();
    for (int c = 0; c < rs.fieldCount(); ++c) {
        // With no printed row yet, every field is declared by its column's type without contents.
        const report::Declaration d = hasRow ? designerFieldDeclaration(rs.fieldInfo(c), rs.value(c))
                                             : printDeclaration(rs.fieldInfo(c), QVariant());
        ListLabel1->defineField(d.name, d.contents, d.type);
    }
}

} // namespace quevstat
