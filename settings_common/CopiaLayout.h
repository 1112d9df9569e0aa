#pragma once
// The layout library's two writing windows. CopiaLayout ("Funzione di Copia Layout") copies every
// row of one layout table (the base layout or a user layout) onto a user layout, field by field,
// Nulls included; CancellaLayout resets one user layout to the base layout's rows with every element
// hidden. Each runs in one transaction over all of its generation's rows: a copy or reset that fails
// leaves the target exactly as it was. Names, descriptions and the default layout are not touched.
#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace settings_common {

struct SettingsProgram;

class CopiaLayout : public QDialog {
    Q_OBJECT
public:
    explicit CopiaLayout(SettingsProgram& program, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;           // the sources
    QGroupBox* GroupBox2 = nullptr;           // the targets
    QGroupBox* GroupBox3 = nullptr;           // the summary line
    std::array<QRadioButton*, 11> L0{};       // 0..9 "Layout 1".."Layout 10", 10 "Layout Base"
    std::array<QRadioButton*, 10> L1{};       // 0..9 "Layout 1".."Layout 10"
    std::array<QLabel*, 2> Label1{};          // "Copia Layout ", "sul Layout"
    std::array<QLabel*, 2> Label2{};          // "Copia del Layout", "sul Layout"
    std::array<QLabel*, 2> Label3{};          // the chosen source and target
    std::array<QPushButton*, 2> BTN{};        // 0 "C&hiudi", 1 "Copia &Layout"

    // 0 the base layout, 1..10 a user layout; -1 while no option of the group is checked.
    int SourceLayoutNumber = -1;
    int TargetLayoutNumber = -1;

    void L0_Click(int index);
    void L1_Click(int index);
    void ReadSourceChoice();
    void ReadTargetChoice();
    void BTN_Click(int index);
    void CopyLayoutRows();

private:
    void tell(const QStringList& lines);
    SettingsProgram& p_;
    QButtonGroup* sources_ = nullptr;
    QButtonGroup* targets_ = nullptr;
};

class CancellaLayout : public QDialog {
    Q_OBJECT
public:
    explicit CancellaLayout(SettingsProgram& program, QWidget* parent = nullptr);

    QFrame* Shape1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;     // "Intendi realmente annullare il Layout selezionato ?"
    QLabel* Label2 = nullptr;     // "Layout nr"
    QLabel* Label3 = nullptr;     // the number of the layout to reset, "1".."10", set by the opener
    std::array<QPushButton*, 2> PB1{};   // 0 "C&hiudi", 1 "&Conferma"

    void PB1_Click(int index);
    void ResetLayoutRows();

private:
    void tell(const QStringList& lines);
    SettingsProgram& p_;
};

// Builds each window, shows it modally through the program's dialog facade and destroys it. The
// reset window is told the layout number (1..10) first.
void showCopiaLayout(SettingsProgram& program, QWidget* parent = nullptr);
void showCancellaLayout(SettingsProgram& program, int layoutNumber, QWidget* parent = nullptr);

}  // namespace settings_common
