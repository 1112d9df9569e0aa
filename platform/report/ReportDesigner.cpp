/*
 * A modal dialog that edits a list project and previews its first page. The constructor builds a
 * sample record once, fills the column table from the project and the declared fields, and
 * connects the title, orientation and table signals after that. Every later edit calls
 * refreshSample, which rebuilds a Project from the widgets through project() and hands it to
 * SamplePage to repaint. filling_ silences the table's change signals while code fills or swaps
 * rows. Saving writes project() to the given path and accepts the dialog; a failed write leaves it
 * open.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/ReportRenderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace report {

// The first page of the report drawn to scale on an A4 sheet.
class SamplePage : public QWidget {
public:
    explicit SamplePage(QWidget* parent) : QWidget(parent) { setMinimumSize(300, 300); }
    Project project;
    std::vector<Record> records;
    std::vector<Declaration> variables;

protected:
    // The scale is the number of pixels per millimetre that fits the A4 sheet with 8 pixels spare
    // on each side. A portrait page in a 316 by 313 widget takes min(300/210, 297/297) = 1, giving
    // a 210 by 297 pixel sheet. A widget no wider or taller than 16 pixels gets no sheet.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const double pageW = project.landscape ? 297 : 210, pageH = project.landscape ? 210 : 297;
        const double scale = std::min((width() - 16) / pageW, (height() - 16) / pageH);   // pixels per mm
        if (scale <= 0)
            return;
        const QRectF sheet((width() - pageW * scale) / 2, (height() - pageH * scale) / 2, pageW * scale, pageH * scale);
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        Renderer r(project, records, variables);
        // The 15 mm margin is the one printToPreview sets on the printer, so the sample matches
        // the printed page.
        const double margin = 15 * scale;
        // The renderer lays out the area inside the margins at scale * 25.4 pixels per inch. It
        // paints page 0 only, with the painter moved to the margin's corner.
        r.layout(QRectF(0, 0, sheet.width() - 2 * margin, sheet.height() - 2 * margin), scale * 25.4);
        p.translate(sheet.topLeft() + QPointF(margin, margin));
        r.paintPage(p, 0);
    }
};

namespace {

// The order matters: a row's combo index is cast straight to Align and back, so entry i must name
// Align value i.
const char* const kAlignNames[] = {"Sinistra", "Centro", "Destra"};

QString typeName(int32_t type)
{
    switch (type) {
    case TypeNumber: return QStringLiteral("numero");
    case TypeYesNo: return QStringLiteral("sì/no");
    case TypeDate: return QStringLiteral("data");
    default: return QStringLiteral("testo");
    }
}

} // namespace

ReportDesigner::ReportDesigner(ui::Dialogs& dialogs, const QString& title, const QString& projectPath,
                               const Project& project, std::vector<Declaration> fields,
                               std::vector<Declaration> variables, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), path_(projectPath), fields_(std::move(fields)), variables_(std::move(variables))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(title);
    setModal(true);
    resize(ui::toPixels(15600), ui::toPixels(9600));

    // The sample record: each field's contents, or the variable of the same name for a field
    // declared without contents (the designer opened before any print).
    for (const Declaration& f : fields_) {
        Declaration d = f;
        // Only a field with empty contents borrows from the variable, and then it takes the
        // variable's type too; a field with contents keeps its own.
        if (d.contents.isEmpty())
            if (const Declaration* v = report::find(variables_, f.name)) {
                d.contents = v->contents;
                d.type = v->type;
            }
        sample_.push_back(d);
    }

    auto* top = new QGridLayout;
    auto label = [this](const char* text) { return ui::label(this, QString(), -1, QString::fromUtf8(text)); };
    Titolo = new QLineEdit(project.title, this);
    Titolo->setObjectName(QStringLiteral("Titolo"));
    Sottotitolo = new QLineEdit(project.subtitle, this);
    Sottotitolo->setObjectName(QStringLiteral("Sottotitolo"));
    Riepilogo = new QLineEdit(project.summary, this);
    Riepilogo->setObjectName(QStringLiteral("Riepilogo"));
    top->addWidget(label("Titolo"), 0, 0);
    top->addWidget(Titolo, 0, 1);
    top->addWidget(label("Sottotitolo"), 1, 0);
    top->addWidget(Sottotitolo, 1, 1);
    top->addWidget(label("Riepilogo finale"), 2, 0);
    top->addWidget(Riepilogo, 2, 1);
    auto* orient = new QHBoxLayout;
    Verticale = new QRadioButton(QStringLiteral("Verticale"), this);
    Verticale->setObjectName(QStringLiteral("Verticale"));
    Orizzontale = new QRadioButton(QStringLiteral("Orizzontale"), this);
    Orizzontale->setObjectName(QStringLiteral("Orizzontale"));
    (project.landscape ? Orizzontale : Verticale)->setChecked(true);
    orient->addWidget(Verticale);
    orient->addWidget(Orizzontale);
    orient->addStretch();
    top->addWidget(label("Pagina"), 3, 0);
    top->addLayout(orient, 3, 1);
    auto* hint = ui::label(this, QString(), -1,
                           QStringLiteral("{NomeCampo} nel titolo, nel sottotitolo e nel riepilogo è sostituito "
                                          "dal valore del campo."));
    hint->setWordWrap(true);
    ui::setForeColor(hint, QColor(0x60, 0x60, 0x60));
    top->addWidget(hint, 4, 0, 1, 2);

    auto* colsBox = new QGroupBox(QStringLiteral("Colonne (campi dichiarati)"), this);
    Colonne = new QTableWidget(0, 5, colsBox);
    Colonne->setObjectName(QStringLiteral("Colonne"));
    Colonne->setHorizontalHeaderLabels({QStringLiteral("Stampa"), QStringLiteral("Campo"), QStringLiteral("Intestazione"),
                                        QStringLiteral("Larghezza mm"), QStringLiteral("Allineamento")});
    Colonne->verticalHeader()->hide();
    Colonne->setSelectionBehavior(QAbstractItemView::SelectRows);
    Colonne->setSelectionMode(QAbstractItemView::SingleSelection);
    Colonne->horizontalHeader()->setSectionResizeMode(ColHeading, QHeaderView::Stretch);
    Su = new QPushButton(QStringLiteral("S&u"), colsBox);
    Su->setObjectName(QStringLiteral("Su"));
    Giu = new QPushButton(QStringLiteral("&Giù"), colsBox);
    Giu->setObjectName(QStringLiteral("Giu"));
    auto* colsLayout = new QGridLayout(colsBox);
    colsLayout->addWidget(Colonne, 0, 0, 3, 1);
    colsLayout->addWidget(Su, 0, 1);
    colsLayout->addWidget(Giu, 1, 1);
    colsLayout->setRowStretch(2, 1);

    auto* varsBox = new QGroupBox(QStringLiteral("Variabili dichiarate"), this);
    // The table is read-only. The Esempio column shows displayText, so a date variable appears as
    // dd/MM/yyyy rather than as its serial.
    Variabili = new QTableWidget(int(variables_.size()), 3, varsBox);
    Variabili->setObjectName(QStringLiteral("Variabili"));
    Variabili->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Esempio")});
    Variabili->verticalHeader()->hide();
    Variabili->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Variabili->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (size_t i = 0; i < variables_.size(); ++i) {
        Variabili->setItem(int(i), 0, new QTableWidgetItem(variables_[i].name));
        Variabili->setItem(int(i), 1, new QTableWidgetItem(typeName(variables_[i].type)));
        Variabili->setItem(int(i), 2, new QTableWidgetItem(displayText(variables_[i])));
    }
    (new QVBoxLayout(varsBox))->addWidget(Variabili);

    auto* previewBox = new QGroupBox(QStringLiteral("Anteprima della prima pagina"), this);
    Anteprima = new SamplePage(previewBox);
    Anteprima->setObjectName(QStringLiteral("Anteprima"));
    (new QVBoxLayout(previewBox))->addWidget(Anteprima);

    Salva = ui::button(this, QStringLiteral("Salva"), -1, QStringLiteral("&Salva"));
    Annulla = ui::button(this, QStringLiteral("Annulla"), -1, QStringLiteral("&Annulla"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Salva);
    buttons->addWidget(Annulla);

    auto* leftSide = new QVBoxLayout;
    leftSide->addLayout(top);
    leftSide->addWidget(colsBox, 3);
    leftSide->addWidget(varsBox, 2);
    auto* main = new QHBoxLayout;
    main->addLayout(leftSide, 3);
    main->addWidget(previewBox, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(main);
    outer->addLayout(buttons);

    // The table is filled before its itemChanged and the text signals are connected, and filling_
    // silences the combos added meanwhile. The single refreshSample at the end draws the first
    // sample.
    fillColumns(project);
    Colonne->resizeColumnsToContents();
    // The heading column is set to stretch again after the others are sized to their contents, so
    // it takes the width left over.
    Colonne->horizontalHeader()->setSectionResizeMode(ColHeading, QHeaderView::Stretch);

    connect(Titolo, &QLineEdit::textChanged, this, &ReportDesigner::refreshSample);
    connect(Sottotitolo, &QLineEdit::textChanged, this, &ReportDesigner::refreshSample);
    connect(Riepilogo, &QLineEdit::textChanged, this, &ReportDesigner::refreshSample);
    // Radio buttons that share a parent are exclusive, so this one toggles on every change of
    // orientation; project() reads only Orizzontale.
    connect(Orizzontale, &QRadioButton::toggled, this, &ReportDesigner::refreshSample);
    // itemChanged also fires for each text and check state set by code, so filling_ keeps
    // fillColumns and moveSelected from repainting once per cell.
    connect(Colonne, &QTableWidget::itemChanged, this, [this] {
        if (!filling_)
            refreshSample();
    });
    connect(Su, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(Giu, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    connect(Salva, &QPushButton::clicked, this, [this] { save(); });
    connect(Annulla, &QPushButton::clicked, this, &QDialog::reject);
    refreshSample();
}

ReportDesigner::~ReportDesigner() = default;

// The print box can only be checked and the field name cannot be edited, because the name ties the
// row to a declaration; the heading and width stay editable. The width is shown in the Italian
// form with four significant digits, so 12.5 appears as "12,5". The alignment is a combo set as a
// cell widget, and its changes refresh the sample unless filling_ is set.
void ReportDesigner::addColumnRow(const QString& field, const QString& heading, double width, Align align, bool printed)
{
    const int row = Colonne->rowCount();
    Colonne->insertRow(row);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(printed ? Qt::Checked : Qt::Unchecked);
    Colonne->setItem(row, ColPrint, check);
    auto* name = new QTableWidgetItem(field);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Colonne->setItem(row, ColField, name);
    Colonne->setItem(row, ColHeading, new QTableWidgetItem(heading));
    Colonne->setItem(row, ColWidth, new QTableWidgetItem(QLocale(QLocale::Italian).toString(width, 'g', 4)));
    auto* combo = new QComboBox(Colonne);
    for (const char* a : kAlignNames)
        combo->addItem(QString::fromUtf8(a));
    combo->setCurrentIndex(int(align));
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            refreshSample();
    });
    Colonne->setCellWidget(row, ColAlign, combo);
}

// Matching ignores case, and a project column keeps its own field spelling even when no field of
// that name is declared. With columns [Totale] and fields [Nome, totale], the rows are Totale
// (checked), then Nome (unchecked, 30 mm, aligned by its type).
void ReportDesigner::fillColumns(const Project& project)
{
    filling_ = true;
    Colonne->setRowCount(0);
    // The project's columns first, in their order; then the declared fields it does not print.
    for (const Column& c : project.columns)
        addColumnRow(c.field, c.heading, c.widthMm, c.align, true);
    for (const Declaration& f : fields_) {
        bool used = false;
        for (const Column& c : project.columns)
            used = used || c.field.compare(f.name, Qt::CaseInsensitive) == 0;
        if (!used)
            addColumnRow(f.name, f.name, 30, f.type == TypeNumber ? Align::Right : Align::Left, false);
    }
    filling_ = false;
}

Project ReportDesigner::project() const
{
    Project p;
    p.title = Titolo->text();
    p.subtitle = Sottotitolo->text();
    p.summary = Riepilogo->text();
    p.landscape = Orizzontale->isChecked();
    for (int row = 0; row < Colonne->rowCount(); ++row) {
        // Only checked rows become columns, and they keep their table order.
        if (Colonne->item(row, ColPrint)->checkState() != Qt::Checked)
            continue;
        Column c;
        c.field = Colonne->item(row, ColField)->text();
        c.heading = Colonne->item(row, ColHeading)->text();
        const QString w = Colonne->item(row, ColWidth)->text().trimmed();
        bool ok = false;
        // A width that the Italian form rejects is read again in the C form, with a decimal point.
        double width = QLocale(QLocale::Italian).toDouble(w, &ok);
        if (!ok)
            width = QLocale::c().toDouble(w, &ok);
        // A width that was read is clamped to kMinColumnMm..kMaxColumnMm. Text read in neither
        // form, or an infinite or NaN result, gives 30 mm.
        c.widthMm = ok && std::isfinite(width) ? std::clamp(width, kMinColumnMm, kMaxColumnMm) : 30;
        // The clamp turns a combo with no selection (-1) into Align value 0, the one shown as
        // Sinistra.
        if (auto* combo = qobject_cast<QComboBox*>(Colonne->cellWidget(row, ColAlign)))
            c.align = Align(std::clamp(combo->currentIndex(), 0, 2));
        p.columns.push_back(c);
    }
    return p;
}

// Swaps the contents of the selected row and its neighbour (step -1 up, +1 down) rather than
// moving items; both rows are read before either is written. Nothing happens with no selection or
// at the table's edge. With filling_ set, the cell edits trigger no refresh, and a single refresh
// follows. The selection follows the moved row, so row 2 moved up becomes row 1 and stays selected
// for another click.
void ReportDesigner::moveSelected(int step)
{
    const int row = Colonne->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= Colonne->rowCount())
        return;
    struct RowData { QString field, heading, width; int align; bool printed; };
    auto take = [this](int r) {
        auto* combo = qobject_cast<QComboBox*>(Colonne->cellWidget(r, ColAlign));
        return RowData{Colonne->item(r, ColField)->text(), Colonne->item(r, ColHeading)->text(),
                       Colonne->item(r, ColWidth)->text(), combo ? combo->currentIndex() : 0,
                       Colonne->item(r, ColPrint)->checkState() == Qt::Checked};
    };
    auto put = [this](int r, const RowData& d) {
        Colonne->item(r, ColField)->setText(d.field);
        Colonne->item(r, ColHeading)->setText(d.heading);
        Colonne->item(r, ColWidth)->setText(d.width);
        if (auto* combo = qobject_cast<QComboBox*>(Colonne->cellWidget(r, ColAlign)))
            combo->setCurrentIndex(d.align);
        Colonne->item(r, ColPrint)->setCheckState(d.printed ? Qt::Checked : Qt::Unchecked);
    };
    filling_ = true;
    const RowData a = take(row), b = take(to);
    put(row, b);
    put(to, a);
    filling_ = false;
    Colonne->setCurrentCell(to, ColField);
    refreshSample();
}

// The sample is always the single record sample_, built once in the constructor, and the declared
// variables are passed along with it. update() only schedules the repaint.
void ReportDesigner::refreshSample()
{
    Anteprima->project = project();
    Anteprima->records = {sample_};
    Anteprima->variables = variables_;
    Anteprima->update();
}

// A failed write shows a message and keeps the dialog open for another try or for Annulla. Success
// accepts the dialog, which makes design return Done.
bool ReportDesigner::save()
{
    if (!saveProject(path_, project())) {
        ui::MessageBoxRequest m;
        m.text = QStringLiteral("Impossibile salvare il modulo di stampa '%1'.").arg(path_);
        m.icon = ui::Icon::Exclamation;
        dialogs_.messageBox(this, m);
        return false;
    }
    accept();
    return true;
}

} // namespace report
