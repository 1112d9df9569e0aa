#pragma once
// "Impostazione Percorso di Rete": chooses the shared folder and the counter of this console and
// writes them to "percorsi.txt" in the working directory. A save ends the program; the new folder
// and counter take effect at the next start.
#include "operator_console/DeskProgram.h"
#include "records/CallFiles.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QGroupBox;
class QRadioButton;
class QPushButton;

namespace quevdesk {

class ImpoRete : public QDialog {
    Q_OBJECT
public:
    explicit ImpoRete(DeskProgram& program, QWidget* parent = nullptr);

    void Form_Activate();
    void cbt_Click(int index);
    void PickSharedFolder();

    // True when "&Salva" wrote "percorsi.txt": the caller ends the program.
    bool saved() const { return saved_; }

    QLabel* Image1 = nullptr;
    std::array<QLabel*, 2> Label1{};   // only Label1(1) exists
    QLineEdit* txtshortcutdir = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    std::array<QRadioButton*, records::kCounters> R1{};
    std::array<QPushButton*, 3> cbt{};  // 0 "C&hiudi", 1 folder picker, 2 "&Salva"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Save();
    void Message(const QStringList& lines);

    DeskProgram& p_;
    bool saved_ = false;
};

} // namespace quevdesk
