#pragma once
// The report designer: edits a list project (title, subtitle, summary, orientation, which declared
// fields are columns, their order, headings, widths and alignment) and shows a live sample of the
// first page made from the declared fields, or, for a field declared empty, from the variable of
// the same name. "&Salva" writes the project file and closes; "&Annulla" closes without writing.
#include "platform/report/ReportData.h"
#include "platform/report/ReportProject.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableWidget;
class QPushButton;

namespace ui { class Dialogs; }

namespace report {

class SamplePage;

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(ui::Dialogs& dialogs, const QString& title, const QString& projectPath, const Project& project,
                   std::vector<Declaration> fields, std::vector<Declaration> variables, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The project as the controls now describe it.
    Project project() const;
    // The sample record of the live preview.
    const Record& sampleRecord() const { return sample_; }

    // Writes the project file and closes; a write that fails is reported and the window stays.
    bool save();

    // Moves the selected column row up (-1) or down (+1).
    void moveSelected(int step);

    QLineEdit* Titolo = nullptr;
    QLineEdit* Sottotitolo = nullptr;
    QLineEdit* Riepilogo = nullptr;
    QRadioButton* Verticale = nullptr;
    QRadioButton* Orizzontale = nullptr;
    QTableWidget* Colonne = nullptr;    // one row per declared field: print?, field, heading, width, alignment
    QTableWidget* Variabili = nullptr;  // declared variables: name, type, sample contents
    QPushButton* Su = nullptr;
    QPushButton* Giu = nullptr;
    QPushButton* Salva = nullptr;
    QPushButton* Annulla = nullptr;
    SamplePage* Anteprima = nullptr;

    enum ColumnsColumn { ColPrint = 0, ColField, ColHeading, ColWidth, ColAlign };

private:
    void fillColumns(const Project& project);
    void addColumnRow(const QString& field, const QString& heading, double width, Align align, bool printed);
    void refreshSample();

    ui::Dialogs& dialogs_;
    QString path_;
    std::vector<Declaration> fields_;
    std::vector<Declaration> variables_;
    Record sample_;
    bool filling_ = false;
};

} // namespace report
