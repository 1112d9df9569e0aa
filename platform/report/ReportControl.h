#pragma once
// The report control a window drives to print a list and to design it: the window declares
// variables (samples for the designer) and fields; to print, the control pulls the records one by
// one through supplyRecord, in which the window declares the current record's fields, reports the
// progress and says which record is the last; the records are then shown in a print preview, from
// which they can be printed or saved as PDF.
//
// The preview and the designer are modal windows shown through the dialog facade, so tests drive
// them without blocking. The control's own messages (a missing or damaged project file, a file
// that cannot be written) go through the facade as well, and every call returns a result that
// the caller may ignore: 0 done, a negative number otherwise.
#include "platform/report/ReportData.h"
#include "platform/report/ReportProject.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QDialog;
namespace ui { class Dialogs; }

namespace report {

class ReportControl : public QObject {
    Q_OBJECT
public:
    // Output code of printToPreview: the preview window.
    static constexpr int kOutputPreview = 512;

    enum Result : int {
        Done = 0,
        Cancelled = -1,       // the user closed the designer without saving
        NoRecord = -2,        // the supplier declared nothing
        ProjectFailed = -3,   // the project file cannot be read or written
        OutputFailed = -4,    // the output (PDF file, printer) cannot be written
        BadArgument = -5,     // an unknown project kind or output
    };

    explicit ReportControl(ui::Dialogs& dialogs, QObject* parent = nullptr);

    // Where a project named without a folder lies (the program's working directory).
    void setWorkingDirectory(const QString& folder) { workingDirectory_ = folder; }
    QString projectPath(const QString& projectFile) const;

    // Declarations. A second declaration of a name replaces the first.
    void defineField(const QString& name, const QString& contents, int32_t type);
    void defineVariable(const QString& name, const QString& contents, int32_t type);
    // Forgets every field and variable (before the designer's declarations).
    void resetDeclarations();
    const std::vector<Declaration>& fields() const { return fields_; }
    const std::vector<Declaration>& variables() const { return variables_; }

    // Opens the designer, titled `title`, on the project file, with the declared fields and
    // variables as its sample. Returns Done when the user saved.
    int design(QWidget* parent, const QString& title, int projectKind, const QString& projectFile);

    // Pulls every record and shows them in the preview window titled `previewTitle`. `tempFolder`
    // is where a PDF saved from the preview is proposed (the system's temporary folder when empty).
    int printToPreview(QWidget* parent, int projectKind, const QString& projectFile, int output,
                       const QString& previewTitle, const QString& tempFolder);

    // The records of the last print and the progress values reported while pulling them.
    const std::vector<Record>& printedRecords() const { return records_; }
    const std::vector<int>& progressSteps() const { return progress_; }
    // The project used by the last print.
    const Project& printedProject() const { return project_; }

    // The project a print uses when its file is missing or damaged: every declared field a column.
    static Project defaultProject(const std::vector<Declaration>& fields);

    // The preview window last opened (while it is shown; for tests and screenshots).
    QDialog* previewWindow() const { return preview_; }

signals:
    // Asked once per record while printing. The receiver declares the current record's fields
    // with defineField; unless `declarationsOnly` is non-zero it also sets *progress (0..100) and,
    // when this record is the last one, *lastRecord to a non-zero value, and moves to the next one.
    void supplyRecord(int userValue, int declarationsOnly, int* progress, int* lastRecord);

private:
    static void declare(std::vector<Declaration>& list, const QString& name, const QString& contents, int32_t type);
    bool loadForPrint(QWidget* parent, const QString& projectFile);
    bool pullRecords();
    void message(QWidget* parent, const QString& text);

    ui::Dialogs& dialogs_;
    QString workingDirectory_;
    std::vector<Declaration> fields_;
    std::vector<Declaration> variables_;
    std::vector<Record> records_;
    std::vector<int> progress_;
    Project project_;
    QDialog* preview_ = nullptr;
};

} // namespace report
