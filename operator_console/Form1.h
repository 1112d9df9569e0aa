#pragma once
// The operator console: one counter's name, number and state, the next and pause buttons and the
// command list. Every action rewrites the counter's call file in the shared folder, or in single
// numbering the shared call file "Nr4All.txt".
#include "operator_console/ConsoleCounter.h"
#include "operator_console/DeskProgram.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QComboBox;
namespace ui { class SingleCopy; }

namespace quevdesk {

// The console's picture, built into the program (drawn at build time).
inline const QString kConsolePicture = QStringLiteral(":/windows/console.png");

// The top-left corner of the console's frame on a screen with this geometry (pixels): the screen's
// width less 4200 twips from its left, its height less 2600 twips from its top.
QPoint consoleCorner(const QRect& screen);

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(DeskProgram& program, QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up. False when the program must end at once (a second copy, or a new shared folder
    // saved in ImpoRete); the window is then not to be shown.
    bool Form_Load();
    // Places the window's frame near the bottom right corner of the primary screen (consoleCorner).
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

    // The number entry's confirm: the typed number written and shown (see ConsoleCounter).
    ConsolePress SetTypedNumber(const QString& typed);

    // What the console shows: its number and state.
    const ConsoleCounter& counter() const { return counter_; }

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
    // Shows the message window; with `confirm` its confirm button too. Returns its answer.
    int Message(const QStringList& lines, bool confirm = false);
    void SetListText(const QString& text);
    // The number and state labels as the model holds them.
    void ShowModel();
    // Shows what a press changed, then says what went wrong, if anything; `sharedFirstLine` heads
    // the message of a shared file that was not written.
    ConsolePress ShowPress(const ConsolePress& press, const QString& sharedFirstLine = {});
    QStringList SharedFailure(const QString& first, const ConsolePress& press) const;

    DeskProgram& p_;
    ConsoleCounter counter_;     // what Label1(1) and Label1(2) show
    std::unique_ptr<ui::SingleCopy> singleCopy_;
    bool ended_ = false;
};

} // namespace quevdesk
