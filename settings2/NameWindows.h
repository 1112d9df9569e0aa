#pragma once
// The operators' window GestioneUtenti ("Gestione Utenti") and the radio stations' window
// GestioneRadio ("Gestione Radio") of Quevset2: twins told once, a grid on the tab "Utenti
// presenti" and the entry on the tab "Immissione / Modifica". The rows, their checks, the duplicate
// test, the save and the delete are the settings core's NamedList; the entry group is its
// NamedEntry. What differs between the two windows is a NameWindowLook.
#include "settings_common/NamedList.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace settings_common { class NamedEntry; }

namespace quevset2 {

using settings_common::SettingsProgram;

struct NameWindowLook {
    const settings_common::NamedListKind& kind;
    const char* objectName;
    const char* caption;
    const char* heading;       // Label1
    bool clipboardOnFocus;     // a box getting the focus empties the clipboard (operators)
    bool radioPreview;         // ctButton2(4) "Prova la Radio"
};
extern const NameWindowLook kOperatorsWindow;
extern const NameWindowLook kRadioWindow;

class NameWindow : public QDialog {
    Q_OBJECT
public:
    NameWindow(SettingsProgram& program, const NameWindowLook& look, QWidget* parent = nullptr);
    ~NameWindow() override;

    QLabel* Label1 = nullptr;
    QTabWidget* TC1 = nullptr;                    // 0 "Utenti presenti", 1 "Immissione / Modifica"
    QTableView* grid = nullptr;
    settings_common::NamedEntry* Entry = nullptr; // Label2(0..1), Text1(0..1), the photo chooser
    std::array<QPushButton*, 2> CBT{};            // 0 "Ann&ulla", 1 "&Conferma"
    std::array<QPushButton*, 5> ctButton2{};      // 0 "C&hiudi", 1 "&Modifica", 2 "&Cancella", 3 "&Nuovo", 4 "Prova la Radio"
    QLineEdit* Text3 = nullptr;                   // the entry mode: "", "nuovo", "modifica" (hidden)
    settings_common::NamedList* Data1 = nullptr;

    QLineEdit* nameBox() const;
    QLineEdit* secondBox() const;

    void Form_Load();
    void ctButton2_Click(int index);
    void CBT_Click(int index);
    void grid_RowChosen();

    // List view: tab 0 enabled and selected, tab 1 disabled; entry view the other way round.
    void ShowList();
    void ShowEntry();
    bool entryShown() const;

private:
    void backToList();
    SettingsProgram& program_;
    const NameWindowLook& look_;
};

class GestioneUtenti final : public NameWindow {
    Q_OBJECT
public:
    explicit GestioneUtenti(SettingsProgram& program, QWidget* parent = nullptr)
        : NameWindow(program, kOperatorsWindow, parent) {}
};

class GestioneRadio final : public NameWindow {
    Q_OBJECT
public:
    explicit GestioneRadio(SettingsProgram& program, QWidget* parent = nullptr)
        : NameWindow(program, kRadioWindow, parent) {}
};

}  // namespace quevset2
