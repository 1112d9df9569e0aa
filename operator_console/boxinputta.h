#pragma once
// "Richiesta Numero": sets this console's number by hand, in standard numbering.
#include "operator_console/DeskProgram.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QKeyEvent;

namespace quevdesk {

class Form1;

class boxinputta : public QDialog {
    Q_OBJECT
public:
    boxinputta(DeskProgram& program, Form1& console, QWidget* parent = nullptr);

    void Command1_Click(int index);
    void f_GotFocus();
    // True when the typed character may enter the number box (digits and Backspace).
    static bool f_KeyPress(QChar c);
    // Keys reach the window before its controls: F12 closes it.
    bool Form_KeyDown(int keyCode);

    QTabWidget* TabControl1 = nullptr;
    QWidget* TabControlPage1 = nullptr;
    QLabel* Label = nullptr;
    QLineEdit* f = nullptr;
    std::array<QPushButton*, 2> Command1{};  // 0 " Con&ferma", 1 "C&hiudi"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Confirm();
    void Message(const QStringList& lines);

    DeskProgram& p_;
    Form1& console_;
};

} // namespace quevdesk
