#pragma once
// The programs' message window. Its heading and number of lines come from the settings generation
// of the program: the console, the display server and Quevset2 show the black, borderless window of
// generation 2 (five white lines); Quevset3 shows its own heading.
#include "settings_data/Generation.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QFrame;

namespace ui { class Dialogs; }

class MsgForm : public QDialog {
    Q_OBJECT
public:
    // `answer` is the program's MsgFormAnswer: 7 after "C&hiudi", 8 after " &Conferma".
    MsgForm(int& answer, QWidget* parent = nullptr,
            const settings::Generation& generation = settings::kGeneration2);

    QLabel* Label1 = nullptr;                 // heading
    QFrame* Line1 = nullptr;
    std::array<QLabel*, 5> Label2{};          // the message lines, "Label2" at design
    std::array<QPushButton*, 2> PB1{};        // 0 "C&hiudi", 1 " &Conferma" (hidden at design)

    void Form_Activate();
    void PB1_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    int& answer_;
};

// Loads a fresh MsgForm, fills the given lines (at most five; the others keep "Label2" and are
// hidden), shows it modally through the dialog facade and destroys it. With `confirm` the
// " &Conferma" button is shown. Returns the answer (7 or 8; 7 when closed otherwise).
int showMsgForm(ui::Dialogs& dialogs, int& answer, const QStringList& lines, bool confirm = false,
                QWidget* parent = nullptr, const settings::Generation& generation = settings::kGeneration2);
