#pragma once
// The programs' message window. Its heading, number of lines and look come from the settings
// generation of the program: the console, the display server and Quevset2 show the black,
// borderless window of generation 2 (five white lines); Quevset3 shows a white dialog with a
// photograph on the left, its own heading and two lines.
#include "settings_data/Generation.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QFrame;

namespace ui { class Dialogs; }

// Which program the window speaks for: the display server and the console caption the confirm
// button " &Conferma" (with its leading blank), the settings programs "&Conferma".
enum class MsgFormOwner { Office, Settings };

class MsgForm : public QDialog {
    Q_OBJECT
public:
    // Its answer: "C&hiudi" and any other way out leave 7, the confirm button 8.
    static constexpr int kAnswerClose = 7;
    static constexpr int kAnswerConfirm = 8;

    explicit MsgForm(QWidget* parent = nullptr,
            const settings::Generation& generation = settings::kGeneration2,
            MsgFormOwner owner = MsgFormOwner::Office);

    QLabel* Picture = nullptr;                // the window's picture, under every control
    QLabel* Label1 = nullptr;                 // heading
    QFrame* Line1 = nullptr;
    // The message lines, "Label2" at design; only the generation's lines exist (the others null).
    std::array<QLabel*, 5> Label2{};
    std::array<QPushButton*, 2> PB1{};        // 0 "C&hiudi", 1 the confirm button (hidden at design)

    // Shows the message's lines in the lines of the window, each whole: a line longer than its
    // label runs on into the next free label, parted at blanks, and a path in it is shortened in
    // its middle (its start and the file's name kept) only as much as the labels need. Where no
    // label is free, the path's folders give way first, then the words before it; the file's name
    // and the words after it (why the file cannot be used) last.
    void fill(const QStringList& lines);

    void Form_Activate();
    void PB1_Click(int index);

    // The button that closed the window: kAnswerConfirm or kAnswerClose (also before any button).
    int answer() const { return answer_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void buildBlackBorderless(const settings::Generation& generation, const QString& confirm);
    void buildWhiteWithPicture(const settings::Generation& generation, const QString& confirm);
    int answer_ = kAnswerClose;
};

// The photograph of the white message window, drawn for its size.
QPixmap messagePhotograph(const QSize& size);

// Loads a fresh MsgForm, fills the given lines (at most five; the others keep "Label2" and are
// hidden), shows it modally through the dialog facade and destroys it. With `confirm` the
// confirm button is shown. Returns the window's answer (7 or 8; 7 when closed otherwise).
int showMsgForm(ui::Dialogs& dialogs, const QStringList& lines, bool confirm = false,
                QWidget* parent = nullptr, const settings::Generation& generation = settings::kGeneration2,
                MsgFormOwner owner = MsgFormOwner::Office);

// The confirm button's caption for the program the window speaks for.
QString msgFormConfirmCaption(MsgFormOwner owner);
