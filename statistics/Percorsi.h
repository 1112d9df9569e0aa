#pragma once
// "Imposta Percorsi Postazioni": the log folder of each of the ten counters, typed or picked,
// stored in the one row of PercorsiPostazioni by "&Salva".
#include "statistics/StatProgram.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quevstat {

class Percorsi : public QDialog {
    Q_OBJECT
public:
    explicit Percorsi(StatProgram& program, QWidget* parent = nullptr);

    // Fills the boxes from the table. False (after a message) when the table cannot be read: the
    // window is then not shown.
    bool Form_Load();
    // A key pressed in box k (1..10): Esc empties the box.
    void Percorso_KeyPress(int k, int keyCode);
    // Browse button k (1..10).
    void PushButton_Click(int k);
    void PickCounterFolder();
    void PushButton11_Click();   // "&Salva"
    void Btn_Click();            // "C&hiudi"

    int BrowseTarget = 0;

    // Index 0 is counter 1.
    std::array<QPushButton*, 10> PushButton{};
    std::array<QLabel*, 10> Label{};
    std::array<QLineEdit*, 10> Percorso{};
    QPushButton* PushButton11 = nullptr;
    QPushButton* Btn = nullptr;

    // The longest folder the table holds.
    static constexpr int kMaxFolderLength = 255;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void failed(const QString& what, const QString& description);
    StatProgram& p_;
};

} // namespace quevstat
