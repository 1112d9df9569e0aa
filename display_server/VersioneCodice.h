#pragma once
// "Versione del programma": the version of the settings database, from its table versione.
// Loaded afresh for each showing; "C&hiudi" closes it.
#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace quevshow {

struct ShowProgram;

class VersioneCodice : public QDialog {
    Q_OBJECT
public:
    explicit VersioneCodice(ShowProgram& program, QWidget* parent = nullptr);
    ~VersioneCodice() override;

    QLabel* Picture = nullptr;                 // the background picture
    std::array<QLabel*, 1> Label1{};           // 0 the heading
    QLabel* Label2 = nullptr;                  // numero & "  " & data
    std::array<QPushButton*, 1> ctButton2{};   // 0 "C&hiudi"

    void Form_Load();
    void ctButton2_Click(int index);

private:
    ShowProgram& program_;
};

} // namespace quevshow
