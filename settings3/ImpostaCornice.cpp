/*
 * Implements the modal decoration picker. The three kind options map to a folder name and a kind
 * code from 1 to 3. readKind lists that kind's files from the settings file, and choosing a row
 * builds the file's path under the program folder and shows the picture. Applica writes the chosen
 * path and the front/behind choice to the editor for the decoration number shown in Label1.
 * showImpostaCornice sets that label after construction, before running the dialog.
 */
#include "settings3/ImpostaCornice.h"

#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/EditorSurface.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/StartWindow.h"
#include "settings_data/Decorations.h"
#include "platform/ui/Pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace quevset3 {

namespace {
// Index i selects folder kKindFolders[i] and kind code i + 1. For example, "Banner" is kind 2.
const char* const kKindFolders[3] = {"Cornici", "Banner", "Elementi"};
// Applica looks only for decorations 1..25 in Label1. Any other number matches nothing, and the
// dialog simply accepts.
constexpr int kDecorations = 25;
}  // namespace

ImpostaCornice::ImpostaCornice(settings_common::SettingsProgram& program, settings_common::EditorSurface& editor,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program), editor_(editor)
{
    setObjectName(QStringLiteral("ImpostaCornice"));
    setWindowTitle(QStringLiteral("Imposta Cornice"));
    setModal(true);
    setFont(ui::designFont(8.25));
    // The client area is fixed at 8175x4575 twips. The controls below are all placed in that unit.
    ui::setFixedClientSize(this, 8175, 4575);

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Decorazione"), {120, 120, 3855, 315});
    Label1->setFont(ui::designFont(9.75, true));

    Frame1 = new QGroupBox(QStringLiteral("Categoria Decorazioni"), this);
    ui::name(Frame1, QStringLiteral("Frame1"));
    ui::place(Frame1, 120, 480, 3855, 735);
    const char* const captions[3] = {" Cornici", " Banner", " Elementi"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new ui::OptionButton(QString::fromUtf8(captions[i]), Frame1);
        ui::name(rb, QStringLiteral("RB1"), i);
        ui::place(rb, 240 + 1200 * i, 330, 1095, 255);
        // The kind is listed and applied however it is chosen: a click, the keys, an
        // accessibility client's action or code.
        connect(rb, &ui::OptionButton::Click, this, [this, i] { RB1_Click(i); });
        RB1[size_t(i)] = rb;
    }

    SecondoPiano = new QCheckBox(QStringLiteral(" Porta in secondo piano"), this);
    ui::name(SecondoPiano, QStringLiteral("SecondoPiano"));
    ui::place(SecondoPiano, 120, 1320, 3855, 255);

    grid = new QTableView(this);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 120, 1680, 3855, 2775);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(285));

    Label3 = ui::label(this, QStringLiteral("Label3"), -1, QStringLiteral("Immagini Decorazioni"),
                       {4200, 120, 3855, 255});
    Label3->setFont(ui::designFont(8.25, true));
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {4200, 420, 3855, 2895});
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);
    Label2 = ui::label(this, QStringLiteral("Label2"), -1, {}, {4200, 3375, 3855, 555});
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const char* const buttons[2] = {"&Applica", "C&hiudi"};
    for (int i = 0; i < 2; ++i) {
        auto* b = ui::button(this, QStringLiteral("BTN"), i, QString::fromUtf8(buttons[i]));
        ui::place(b, 5760 + 1200 * i, 4080, 1095, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
        BTN[size_t(i)] = b;
    }

    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({QStringLiteral("File")});
    grid->setModel(model_);
    // A click, or a move with the keyboard, previews the row.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    currentRow_ = current.row();
                    grid_RowChosen();
                }
            });
    // Needed besides currentRowChanged: clicking the row that is already current fires no change,
    // yet still previews it again.
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            currentRow_ = index.row();
            grid_RowChosen();
        }
    });

    ui::centreOnScreen(this);

    // Runs inside the constructor, so the first kind is already listed before the caller writes
    // Label1.
    Form_Load();
}

ImpostaCornice::~ImpostaCornice() = default;

QStringList ImpostaCornice::listedFiles() const
{
    QStringList files;
    for (int r = 0; r < model_->rowCount(); ++r)
        files << model_->data(model_->index(r, 0)).toString();
    return files;
}

void ImpostaCornice::Form_Load()
{
    // The folder and kind code are set directly here rather than through RB1_Click.
    kindFolder_ = QString::fromLatin1(kKindFolders[0]);
    kind_ = 1;
    settings_common::selectOption({RB1[0], RB1[1], RB1[2]}, 0);
    SecondoPiano->setChecked(false);
    readKind();
}

void ImpostaCornice::RB1_Click(int index)
{
    // An index outside 0..2 leaves the current kind unchanged.
    if (index < 0 || index > 2)
        return;
    kindFolder_ = QString::fromLatin1(kKindFolders[index]);
    kind_ = index + 1;
    readKind();
}

// Reads the decorations of the chosen kind, by file name, and previews the first one.
void ImpostaCornice::readKind()
{
    const settings::DecorationList list = settings::readDecorations(p_.settingsFile(), kind_);
    model_->removeRows(0, model_->rowCount());
    // Reset so no row from the previous kind can be previewed or applied.
    currentRow_ = -1;
    for (const QString& file : list.files) {
        auto* item = new QStandardItem(file);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)), Qt::TextAlignmentRole);
        model_->appendRow(item);
    }
    // Rows read before a failure stay listed, but no row is selected or previewed.
    if (!list.ok()) {
        settings_common::showMessage(p_, {QStringLiteral("Impossibile leggere le decorazioni:"), list.outcome.text},
                                     false, this);
        return;
    }
    if (model_->rowCount() > 0) {
        grid->selectRow(0);
        currentRow_ = 0;
        // Called directly as well as through selectRow, so the first file is previewed whether or
        // not the selection signal fires.
        grid_RowChosen();
    }
}

void ImpostaCornice::grid_RowChosen()
{
    const int row = currentRow_;
    if (row < 0 || row >= model_->rowCount())
        return;
    const QString file = model_->item(row, 0)->text();
    // For kind "Banner" and file "a.png", the part joined to the program folder is
    // \QV3decorazioni\Banner\a.png.
    chosenPath_ = files::joinPath(p_.ProgramFolder,
                                  QStringLiteral("\\QV3decorazioni\\%1\\%2").arg(kindFolder_, file));
    Label2->setText(chosenPath_);
    const QImage picture = ui::readPicture(chosenPath_);
    // chosenPath_ remains set even when the picture cannot be read, so Applica still passes that
    // path to the editor.
    if (picture.isNull()) {
        Image1->setPixmap(QPixmap());
        Image1->setText(QStringLiteral("Immagine non disponibile"));
    } else {
        Image1->setPixmap(QPixmap::fromImage(picture));
    }
}

void ImpostaCornice::BTN_Click(int index)
{
    // Button 1 is "C&hiudi" and button 0 is "&Applica".
    if (index == 1) {
        reject();
        return;
    }
    if (index != 0)
        return;
    for (int n = 1; n <= kDecorations; ++n) {
        if (Label1->text() != QStringLiteral("Decorazione %1").arg(n))
            continue;
        editor_.setDecorationPicture(n, chosenPath_);
        const bool behind = SecondoPiano->isChecked();
        // Checked means behind, so the in-front flag is its negation.
        editor_.setDecorationInFront(n, !behind);
    }
    // Accepts whether or not a decoration number matched.
    accept();
}

void showImpostaCornice(settings_common::SettingsProgram& program, settings_common::EditorSurface& editor, int n,
                        QWidget* parent)
{
    // The window lives on the stack for the duration of the modal run. Label1 must carry the
    // number before exec, because Applica reads it.
    ImpostaCornice window(program, editor, parent);
    window.Label1->setText(QStringLiteral("Decorazione %1").arg(n));
    program.dialogs->execModal(&window);
}

}  // namespace quevset3
