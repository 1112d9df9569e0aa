#include "settings_common/LayoutLoader.h"

#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"
#include "settings_common/EditorElement.h"
#include "settings_common/ImpostaSfondo.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Generation.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "platform/ui/Pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QSizeF>
#include <QStringList>

namespace settings_common {

using settings::LayoutField;
using settings::LayoutRow;

namespace {

// The background the base layout always shows in generation 3.
const char* const kBaseBackground = "\\QV3SfondiHD\\FH_grigio_8post_.jpg";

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

// ---- Form1Surface --------------------------------------------------------------------------

bool Form1Surface::setBackgroundPicture(const QString& path)
{
    if (path.isEmpty()) {
        editor_.setPicture(QPixmap());
        return true;
    }
    const QPixmap picture = QPixmap::fromImage(ui::readPicture(files::resolveCase(path)));
    if (picture.isNull())
        return false;
    editor_.setPicture(picture);
    return true;
}

void Form1Surface::setBackgroundPathCaption(const QString& path)
{
    editor_.Label2->setText(path);
}

QString Form1Surface::backgroundPathCaption() const
{
    return editor_.Label2->text();
}

bool Form1Surface::setDecorationPicture(int n, const QString& path)
{
    if (n < 1 || n >= int(editor_.Image1.size()) || !editor_.Image1[size_t(n)])
        return false;
    if (!path.isEmpty() && editor_.LoadDecorationPicture(n, path))
        return true;
    editor_.Image1[size_t(n)]->setPicture(QPixmap());
    return path.isEmpty();
}

void Form1Surface::setDecorationInFront(int n, bool inFront)
{
    editor_.SetDecorationOrder(n, inFront);
}

QSize Form1Surface::newsVideoBoxSize() const
{
    if (!editor_.WB2)
        return {};
    return QSize(int(editor_.WB2->Width()), int(editor_.WB2->Height()));
}

void Form1Surface::setNewsVideoBoxSize(int widthTwips, int heightTwips)
{
    if (editor_.WB2)
        editor_.WB2->setSize(float(widthTwips), float(heightTwips));
}

// ---- LibraryEditorDialogs ------------------------------------------------------------------

void LibraryEditorDialogs::backgroundPicture(Form1& editor)
{
    Form1Surface surface(editor);
    showImpostaSfondo(editor.program, surface, &editor);
}

}  // namespace settings_common
