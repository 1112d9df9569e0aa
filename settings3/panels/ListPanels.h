#pragma once
// The two list panels of Quevset3's start window, `UtentiBox` (operators, with the photo of the
// current row) and `RadioBox` (radio stations, with their preview), and the dialogs that add and
// change a row, `GestioneUtenti` and `GestioneRadio`. The lists themselves, with their checks,
// duplicate test, save and delete, are the settings core's NamedList.
#include "settings3/panels/StartPanel.h"
#include "settings_common/NamedList.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace settings_common { class NamedEntry; }

namespace quevset3 {

// The dialog that adds or changes one row of a list.
class ListEntryDialog : public QDialog {
    Q_OBJECT
public:
    settings_common::NamedEntry* Frame1 = nullptr;   // the group "Aggiunge / Modifica"
    QLineEdit* Text3 = nullptr;                      // the mode: "nuovo" or "modifica" (hidden)
    std::array<QPushButton*, 2> CBT{};               // 1 "&Conferma" (no 0)
    std::array<QPushButton*, 1> ctButton2{};         // 0 "C&hiudi"

    QLineEdit* nameBox() const;
    QLineEdit* secondBox() const;

    // "&Conferma": saves through the list; on success empties the boxes and the mode and closes.
    void CBT_Click(int index);
    void ctButton2_Click(int index);

protected:
    ListEntryDialog(SettingsProgram& program, settings_common::NamedList& list, const QString& objectName,
                    const QString& title, double widthTwips, double heightTwips, QWidget* parent);
    settings_common::NamedList& list_;
};

class GestioneUtenti final : public ListEntryDialog {
    Q_OBJECT
public:
    GestioneUtenti(SettingsProgram& program, settings_common::NamedList& operators, QWidget* parent = nullptr);
};

class GestioneRadio final : public ListEntryDialog {
    Q_OBJECT
public:
    GestioneRadio(SettingsProgram& program, settings_common::NamedList& radios, QWidget* parent = nullptr);
};

// A list panel: the grid over the list, the buttons under it.
class ListPanel : public StartPanel {
    Q_OBJECT
public:
    settings_common::NamedList& list() { return *list_; }
    QTableView* grid = nullptr;

    // What the start window does when its command shows the panel: the list read again, in order.
    void Open() override;

protected:
    ListPanel(SettingsProgram& program, const settings_common::NamedListKind& kind, const QString& objectName,
              QWidget* parent);
    // "Nuovo" and "Modifica": the entry dialog shown modally with the given mode.
    void ShowEntry(settings_common::EntryMode mode);
    virtual ListEntryDialog* makeEntryDialog() = 0;
    virtual void entryClosed() {}

    settings_common::NamedList* list_ = nullptr;
};

class UtentiBox final : public ListPanel {
    Q_OBJECT
public:
    explicit UtentiBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Image8 = nullptr;                 // the photo of the current row
    std::array<QPushButton*, 4> ctButton2{};  // 3 "&Nuovo", 1 "&Modifica", 2 "&Cancella" (no 0)

    void ctButton2_Click(int index);
    // Loads the current row's photo into Image8, or clears it when it cannot be loaded.
    void ShowCurrentPhoto();
    bool photoShown() const;

protected:
    ListEntryDialog* makeEntryDialog() override;
    void entryClosed() override;
};

class RadioBox final : public ListPanel {
    Q_OBJECT
public:
    explicit RadioBox(SettingsProgram& program, QWidget* parent = nullptr);

    std::array<QPushButton*, 5> btnRadio{};   // 3 "Nuovo", 1 " Modifica", 2 "Cancella", 4 "Prova Radio"

    void btnRadio_Click(int index);

protected:
    ListEntryDialog* makeEntryDialog() override;
};

}  // namespace quevset3
