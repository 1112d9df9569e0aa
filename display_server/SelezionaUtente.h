#pragma once
// "Selezione Utente": picks the operator of one counter from the operators' list and stores the
// choice in PostazioneUtente. Loaded afresh for each showing; its Tag names the counter (0..7).
#include "settings_data/PostazioneUtente.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dao { class DataControl; }

namespace quevshow {

class FEbis;
struct ShowProgram;

class SelezionaUtente : public QDialog {
    Q_OBJECT
public:
    SelezionaUtente(ShowProgram& program, FEbis& desk, QWidget* parent = nullptr);
    ~SelezionaUtente() override;

    QTabWidget* TC1 = nullptr;
    std::array<QWidget*, 1> TCP{};             // "Utenti presenti"
    QTableWidget* grid = nullptr;              // "Nominativo", "Percorso Foto"
    std::array<QPushButton*, 2> ctButton2{};   // 0 "C&hiudi", 1 " C&onferma"
    QString Tag;                               // the counter's index, "0".."7"

    void Form_Load();
    void ctButton2_Click(int index);

private:
    void AssignCurrentOperator();
    void ShowMessage(const QStringList& lines);

    ShowProgram& program_;
    FEbis& desk_;
    std::vector<settings::Operator> operators_;   // the grid's rows, in order
};

} // namespace quevshow
