/*
 * EditorDialogs3 opens the decoration picker through showImpostaCornice, and keeps one TV-news
 * preview window in a QPointer between calls. openLayoutEditor reads the settings file for the
 * screen size, builds Form1 with these dialogs attached, loads the layout, and runs the editor
 * modally. The dialogs object lives on openLayoutEditor's stack, so the editor's pointer to it
 * holds only while execModal runs.
 */
#include "settings3/LayoutEditor3.h"

#include "platform/ui/Dialogs.h"
#include "settings3/AnteprimaTGOnline.h"
#include "settings3/ImpostaCornice.h"
#include "settings_data/Configurazione.h"

namespace quevset3 {

EditorDialogs3::EditorDialogs3(BrowserFactory makeBrowser) : makeBrowser_(std::move(makeBrowser)) {}

EditorDialogs3::~EditorDialogs3()
{
    // The QPointer turns null once the preview has been destroyed elsewhere, for example with its
    // parent editor, so this delete then does nothing.
    delete preview_.data();
}

void EditorDialogs3::decoration(settings_common::Form1& editor, int n)
{
    showImpostaCornice(editor.program, editor, n, &editor);
}

void EditorDialogs3::tvNewsPreview(settings_common::Form1& editor, bool show)
{
    if (!preview_)
        preview_ = new AnteprimaTGOnline(editor.program, editor, makeBrowser_, &editor);
    const QSize box = editor.newsVideoBoxSize();
    if (!show) {
        preview_->FollowBox(box, editor.program.TgPageAddress);
        return;
    }
    preview_->OpenFor(box, editor.program.TgPageAddress);
    editor.program.dialogs->execModal(preview_);
    // Deleting after the modal run means the next call builds a fresh preview.
    delete preview_.data();
}

void openLayoutEditor(settings_common::SettingsProgram& program, QWidget* parent,
                      EditorDialogs3::BrowserFactory makeBrowser)
{
    const settings::ConfigurazioneRead config = settings::readConfigurazione(program.settingsFile());
    // When Configurazione holds no code, code 3 is asked for. When the code gives no size, 28800 x
    // 16200 twips is used, which is 1920 x 1080 pixels at 15 twips per pixel.
    const settings::ScreenTwips size =
        settings::screenSizeTwips(config.values.misuraFormWH.value_or(3)).value_or(settings::ScreenTwips{28800, 16200});
    EditorDialogs3 dialogs(std::move(makeBrowser));
    settings_common::Form1 editor(program, parent);
    editor.editorDialogs = &dialogs;
    editor.setSizeTwips(size.width, size.height);
    const settings::Outcome read = editor.ApplyLayoutTable(program.EditedLayoutTable);
    if (!read.ok()) {
        settings_common::showMessage(program, {QStringLiteral("Layout non disponibile !"), read.text}, false, parent);
        return;
    }
    program.dialogs->execModal(&editor);
}

} // namespace quevset3
