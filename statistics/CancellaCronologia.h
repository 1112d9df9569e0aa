#pragma once
// "Cancellazione Cronologie Client": deletes the call log of one counter (the log file in its
// folder and the rows imported from it). Each counter's row shows its folder and whether its log
// is there; the deletion looks at the file again, asks before deleting and refreshes the mark.
#include "statistics/StatProgram.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quevstat {

class CancellaCronologia : public QDialog {
    Q_OBJECT
public:
    explicit CancellaCronologia(StatProgram& program, QWidget* parent = nullptr);

    // Shows the folders and marks which logs are there. False (after a message) when the folders
    // cannot be read: the window is then not shown.
    bool Form_Load();
    void CancellaDati_Click();
    void Btn_Click();

    // Whether counter k's log (1..10) is a file in its folder now; false without a folder.
    bool LogPresent(int k) const;
    // Sets CB1(k) from LogPresent(k), with its signals blocked; a tick of CB1(k), however given,
    // runs it.
    void RefreshMark(int k);
    // The counters whose calls this window deleted from their tables, in the order deleted: the
    // statistics window lists them again.
    const std::vector<int>& emptiedCounters() const { return emptied_; }

    // Index 0 is counter 1; objectNames "RB1(1)".."RB1(10)" and so on.
    std::array<QRadioButton*, 10> RB1{};
    std::array<QLabel*, 10> Label1{};
    std::array<QCheckBox*, 10> CB1{};
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* CancellaDati = nullptr;
    QPushButton* Btn = nullptr;

private:
    void tell(const QString& text, int icon);
    StatProgram& p_;
    std::vector<int> emptied_;
};

} // namespace quevstat
