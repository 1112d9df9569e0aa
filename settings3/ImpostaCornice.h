#pragma once
// "Imposta Cornice": the layout editor's decoration picker. It lists the shipped and added
// decoration pictures of one kind (frames, banners, elements) from the table Decorazioni, previews
// the chosen one, and applies it to one of the editor's 25 decorations, in front of or behind the
// other elements. It keeps the program-wide path and order word of that decoration, which the
// editor's save writes into the layout table. Loaded afresh for each showing.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace settings_common { struct SettingsProgram; class EditorSurface; }

namespace quevset3 {

class ImpostaCornice : public QDialog {
    Q_OBJECT
public:
    ImpostaCornice(settings_common::SettingsProgram& program, settings_common::EditorSurface& editor,
                   QWidget* parent = nullptr);
    ~ImpostaCornice() override;

    QLabel* Label1 = nullptr;              // "Decorazione n", set by the opener
    QGroupBox* Frame1 = nullptr;           // "Categoria Decorazioni"
    std::array<QRadioButton*, 3> RB1{};    // " Cornici", " Banner", " Elementi" (ui::OptionButton)
    QCheckBox* SecondoPiano = nullptr;     // " Porta in secondo piano"
    QTableView* grid = nullptr;            // column "File"
    QLabel* Label3 = nullptr;              // "Immagini Decorazioni"
    QLabel* Image1 = nullptr;              // the preview, stretched
    QLabel* Label2 = nullptr;              // the previewed picture's full path
    std::array<QPushButton*, 2> BTN{};     // "&Applica", "C&hiudi"

    // The kind folder ("Cornici", "Banner", "Elementi"), its number (1..3) and the path last
    // previewed ("" before any).
    QString kindFolder() const { return kindFolder_; }
    int kind() const { return kind_; }
    QString chosenPath() const { return chosenPath_; }
    // The files listed, in order.
    QStringList listedFiles() const;

    void Form_Load();
    void RB1_Click(int index);
    void grid_RowChosen();
    void BTN_Click(int index);

private:
    void readKind();
    settings_common::SettingsProgram& p_;
    settings_common::EditorSurface& editor_;
    QStandardItemModel* model_ = nullptr;   // the files of the kind, column "File"
    int currentRow_ = -1;
    QString kindFolder_ = QStringLiteral("Cornici");
    int kind_ = 1;
    QString chosenPath_;
};

// Shows the picker for decoration n (1..25) modally through the program's dialog facade.
void showImpostaCornice(settings_common::SettingsProgram& program, settings_common::EditorSurface& editor, int n,
                        QWidget* parent = nullptr);

}  // namespace quevset3
