/*
 * Opens a chosen layout table in a new editor window. FillEditorFromTable has the editor's
 * document open the table, and only when that succeeds does it size the window and apply what each
 * generation adds. LoadLayoutIntoEditor wraps that with the messages to the user and the modal
 * run. The background dialog that both generations share is here too, and it works on the editor's
 * document.
 */
#include "settings_common/LayoutLoader.h"

#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "settings_common/ImpostaSfondo.h"
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Pictures.h"

#include <QPixmap>
#include <QSizeF>
#include <QStringList>

namespace settings_common {

namespace {

// The background the base layout always shows in generation 3.
const char* const kBaseBackground = "\\QV3SfondiHD\\FH_grigio_8post_.jpg";

// Names at most the first 12 rows and then "...": rows 0 to 13 give the numbers 0 through 11
// joined by ", ", then "...".
QString rowList(const std::vector<int>& rows)
{
    QStringList shown;
    for (size_t i = 0; i < rows.size() && i < 12; ++i)
        shown << QString::number(rows[i]);
    if (rows.size() > 12)
        shown << QStringLiteral("...");
    return shown.join(QStringLiteral(", "));
}

}  // namespace

QSizeF editorSizeForScreenOption(int option)
{
    // Twips at 15 per pixel: 1024 x 768 gives 15360 x 11520 and 1920 x 1080 gives 28800 x 16200.
    // Any other option, -1 included, gives an empty QSizeF, which isValid rejects.
    switch (option) {
    case 0: return {15360, 11520};
    case 1: return {20490, 11520};
    case 2: return {28800, 16200};
    default: return {};
    }
}

LayoutLoad FillEditorFromTable(Form1& editor, const QString& table, int screenOption)
{
    const LayoutLoad load = editor.document().open(table);
    // The document's open has already left everything untouched, so returning here also keeps the
    // window's own size and caption.
    if (!load.outcome.ok())
        return load;
    SettingsProgram& program = editor.program;
    const QSizeF size = editorSizeForScreenOption(screenOption);
    if (size.isValid())
        editor.setSizeTwips(size.width(), size.height());
    if (program.generation.number == 3 && table == QLatin1String("LayoutBase"))
        editor.setPicture(QPixmap::fromImage(
            ui::readPicture(files::joinPath(program.ProgramFolder, QString::fromLatin1(kBaseBackground)))));
    if (program.generation.number == 2)
        editor.setWindowTitle(QStringLiteral("Impostazione Modulo : ") + table);
    return load;
}

LayoutLoad LoadLayoutIntoEditor(SettingsProgram& program, const QString& table, int screenOption, EditorDialogs* dialogs,
                                QWidget* parent)
{
    // The window lives on the stack: execModal blocks until it is closed, and it goes when the
    // function returns.
    Form1 editor(program, parent);
    if (dialogs)
        editor.editorDialogs = dialogs;
    const LayoutLoad load = FillEditorFromTable(editor, table, screenOption);
    if (!load.outcome.ok()) {
        showMessage(program, {QStringLiteral("Impossibile caricare il Layout !"), load.outcome.text}, false, parent);
        return load;
    }
    if (!load.rowsWithNulls.empty())
        showMessage(program,
                    {QStringLiteral("Valori mancanti nelle righe %1").arg(rowList(load.rowsWithNulls)),
                     QStringLiteral("del Layout: usati i valori predefiniti.")},
                    false, parent);
    program.dialogs->execModal(&editor);
    return load;
}

// ---- LibraryEditorDialogs ------------------------------------------------------------------

void LibraryEditorDialogs::backgroundPicture(Form1& editor)
{
    showImpostaSfondo(editor.program, editor.document(), &editor);
}

}  // namespace settings_common
