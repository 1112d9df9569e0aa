/*
 * Collects the fields and variables a window declares and turns them into a designer session or a
 * print preview. A print loads the project, then pulls records by emitting supplyRecord over and
 * over, clearing fields_ before each emit so the receiver's defineField calls form one record. A
 * print therefore leaves in fields_ the last record's fields, or none. The designer, the preview
 * and every message run through the dialog facade, the first two by execModal.
 */
#include "platform/report/ReportControl.h"

#include "platform/files/Paths.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPointer>

namespace report {

namespace {

// A print never pulls more records than this: a supplier that never says "last" ends here.
constexpr size_t kMaxRecords = 50'000'000;

} // namespace

ReportControl::ReportControl(ui::Dialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

// An absolute name goes through files::resolveCase. Any other name is joined, after a backslash,
// to the working directory the window set, or to the process's current directory when none is set.
QString ReportControl::projectPath(const QString& projectFile) const
{
    if (QFileInfo(projectFile).isAbsolute())
        return files::resolveCase(projectFile);
    return files::joinPath(workingDirectory_.isEmpty() ? QDir::currentPath() : workingDirectory_,
                           QStringLiteral("\\") + projectFile);
}

// The search ignores case: declaring "Nome" and then "NOME" keeps one entry, still spelled "Nome"
// and in its first place, with the second contents and type. A new name is appended, which keeps
// the declaration order a Record relies on.
void ReportControl::declare(std::vector<Declaration>& list, const QString& name, const QString& contents, int32_t type)
{
    for (Declaration& d : list)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d.contents = contents;
            d.type = type;
            return;
        }
    list.push_back({name, contents, type});
}

void ReportControl::defineField(const QString& name, const QString& contents, int32_t type)
{
    declare(fields_, name, contents, type);
}

void ReportControl::defineVariable(const QString& name, const QString& contents, int32_t type)
{
    declare(variables_, name, contents, type);
}

void ReportControl::resetDeclarations()
{
    fields_.clear();
    variables_.clear();
}

Project ReportControl::defaultProject(const std::vector<Declaration>& fields)
{
    Project p;
    p.title = QStringLiteral("Stampa");
    for (const Declaration& f : fields)
        p.columns.push_back({f.name, f.name, 30, f.type == TypeNumber ? Align::Right : Align::Left});
    return p;
}

void ReportControl::message(QWidget* parent, const QString& text)
{
    ui::MessageBoxRequest m;
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    dialogs_.messageBox(parent, m);
}

// A missing file is not reported: the designer gets the default project and the same path, so
// saving creates the file there. Done means the designer was accepted, which its save does only
// after writing the file.
int ReportControl::design(QWidget* parent, const QString& title, int projectKind, const QString& projectFile)
{
    if (projectKind != kProjectKindList)
        return BadArgument;
    const QString path = projectPath(projectFile);
    const LoadResult loaded = loadProject(path);
    Project project;
    switch (loaded.status) {
    case LoadStatus::Ok:
        project = loaded.project;
        break;
    case LoadStatus::Missing:
        project = defaultProject(fields_);   // a new project: saved where it was looked for
        break;
    case LoadStatus::Unreadable:
    case LoadStatus::Malformed:
        message(parent, QStringLiteral("Il modulo di stampa '%1' non è leggibile (%2): "
                                       "si riparte dal modulo predefinito.").arg(projectFile, loaded.error));
        project = defaultProject(fields_);
        break;
    }
    ReportDesigner designer(dialogs_, title, path, project, fields_, variables_, parent);
    return dialogs_.execModal(&designer) == QDialog::Accepted ? Done : Cancelled;
}

// The default project is not built here: the fields are known only once the first record has been
// pulled, so printToPreview builds it.
bool ReportControl::loadForPrint(QWidget* parent, const QString& projectFile)
{
    const LoadResult loaded = loadProject(projectPath(projectFile));
    if (loaded.status == LoadStatus::Ok) {
        project_ = loaded.project;
        return true;
    }
    const QString why = loaded.status == LoadStatus::Missing ? QStringLiteral("file non presente") : loaded.error;
    message(parent, QStringLiteral("Impossibile aprire il modulo di stampa '%1' (%2).\n"
                                   "Viene usato il modulo predefinito.").arg(projectFile, why));
    project_ = Project{};
    return false;
}

// Only fields declared before the emit returns count. The loop stops on an emit that declares
// nothing (not stored), after a record flagged last (stored), or at kMaxRecords. A receiver that
// leaves *progress alone records 0. Three records, with the third flagged last, take three emits.
bool ReportControl::pullRecords()
{
    records_.clear();
    progress_.clear();
    for (;;) {
        fields_.clear();
        int progress = 0;
        int last = 0;
        emit supplyRecord(0, 0, &progress, &last);
        if (fields_.empty())
            break;   // nothing declared: no record
        records_.push_back(fields_);
        progress_.push_back(progress);
        if (last != 0 || records_.size() >= kMaxRecords)
            break;
    }
    return !records_.empty();
}

// The project is loaded, and any message about it shown, before the records are pulled; with no
// record at all no preview opens.
int ReportControl::printToPreview(QWidget* parent, int projectKind, const QString& projectFile, int output,
                                  const QString& previewTitle, const QString& tempFolder)
{
    if (projectKind != kProjectKindList || output != kOutputPreview)
        return BadArgument;
    const bool projectOk = loadForPrint(parent, projectFile);
    if (!pullRecords())
        return NoRecord;
    if (!projectOk)
        project_ = defaultProject(records_.front());

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(project_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QFileInfo(projectFile).completeBaseName());
    // A PDF printer is given a file in tempFolder named after the project, so "moduli/clienti.lst"
    // proposes "clienti.pdf".
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString folder = tempFolder.isEmpty() ? QDir::tempPath() : tempFolder;
        printer.setOutputFileName(QDir(folder).filePath(QFileInfo(projectFile).completeBaseName() + QStringLiteral(".pdf")));
    }
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("Anteprima"));
    dialog.setWindowTitle(previewTitle);
    dialog.resize(900, 700);
    Renderer renderer(project_, records_);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &renderer, &dialog](QPrinter* p) {
        // The preview paints on a printer that cannot fail; a print to a PDF file or a printer that
        // cannot be written is said, not taken for done.
        if (renderer.print(*p))
            return;
        message(&dialog, p->outputFormat() == QPrinter::PdfFormat
                             ? QStringLiteral("Impossibile scrivere il file '%1'.").arg(p->outputFileName())
                             : QStringLiteral("Impossibile stampare su '%1'.").arg(p->printerName()));
    });
    // preview_ points at the dialog only while execModal runs, so previewWindow is null before and
    // after.
    preview_ = &dialog;
    dialogs_.execModal(&dialog);
    preview_ = nullptr;
    return Done;
}

} // namespace report
