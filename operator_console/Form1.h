#pragma once
// The operator console: one counter's name, number and state, the next and pause buttons and the
// command list. Every action rewrites the counter's call file in the shared folder, or in single
// numbering the shared call file "Nr4All.txt".
#include "operator_console/DeskProgram.h"
#include "records/CallFiles.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QComboBox;
namespace ui { class SingleCopy; }

namespace quevdesk {

// The console's picture, built into the program (drawn at build time).
inline const QString kConsolePicture = QStringLiteral(":/windows/console.png");

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(DeskProgram& program, QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up. False when the program must end at once (a second copy, or a new shared folder
    // saved in ImpoRete); the window is then not to be shown.
    bool Form_Load();
    // Places the window near the bottom right corner of its screen.
    void Form_Activate();
    void Command1_Click(int index);
    void Combo1_ItemChosen(int index);

    // The commands of the console.
    void NextCounterNumber();
    void PauseCounter();
    void NextSharedNumber();
    void PauseSharedNumber();
    void PreviousNumber();
    void PreviousSharedNumber();
    void ResetNumber();
    void ShowNumberEntry();
    void ShowPathDialog();

    // True once the program has been ended by a save in ImpoRete (the window closes without the
    // exit question).
    bool programEnded() const { return ended_; }

    // The path of this console's "NrTTx<k>.txt" and of "Nr4All.txt" in the shared folder.
    QString counterCallPath() const;
    QString sharedCallPath() const;

    QLabel* Picture = nullptr;              // the window's picture, under every control
    std::array<QLabel*, 3> Label1{};        // 0 counter name, 1 number, 2 state
    std::array<QPushButton*, 2> Command1{}; // 0 next, 1 pause
    QComboBox* Combo1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_QueryUnload();
    // Shows ImpoRete; true when a new folder was saved there (the program then ends).
    bool RunPathDialog();
    void EndProgram();
    void Message(const QStringList& lines);
    // The shown number as a 32-bit whole number; tells the operator and gives nullopt when the
    // label holds a number that no call file can carry.
    std::optional<int32_t> ShownNumber();
    // Tells the operator and gives false when no counter 1..8 is set.
    bool CounterReady();
    bool WriteCounterLine(const records::CounterNumber& call);
    void ShowCounterNumber(const records::CounterNumber& call);
    void SetListText(const QString& text);

    DeskProgram& p_;
    std::unique_ptr<ui::SingleCopy> singleCopy_;
    bool ended_ = false;
};

} // namespace quevdesk
