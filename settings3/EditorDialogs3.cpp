/*
 * Implements the generation-3 editor dialog hooks. decoration opens the decoration picker for
 * decoration n. tvNewsPreview keeps a single preview parented to the editor: a release only
 * updates it while hidden, and the right button runs it modally and then drops it.
 * OpenLayoutLibrary opens the layout library, whose open command loads the table with a fresh set
 * of these dialogs.
 */
#include "settings3/EditorDialogs3.h"

#include "platform/ui/Dialogs.h"
#include "settings3/ImpostaCornice.h"
#include "settings_common/SceltaLayout.h"
#include "settings_common/SettingsProgram.h"

namespace quevset3 {

void Quevset3EditorDialogs::decoration(settings_common::Form1& editor, int n)
{
    showImpostaCornice(editor.program, editor.document(), n, &editor);
}

void Quevset3EditorDialogs::tvNewsPreview(settings_common::Form1& editor, bool show)
{
    // Without a TV-news box in the editor, there is nothing to preview.
    if (!editor.WB2)
        return;
    // A preview of another editor window (one since closed) is not this one's.
    if (preview_ && preview_->parentWidget() != &editor) {
        delete preview_;
        preview_ = nullptr;
    }
    if (!preview_)
        preview_ = new AnteprimaTGOnline(editor.program, editor.document(), makeBrowser_, &editor);
    // The editor box's size is passed to the preview as twips.
    const QSize box(int(editor.WB2->Width()), int(editor.WB2->Height()));
    if (!show) {
        preview_->FollowBox(box, editor.program.TgPageAddress);
        return;
    }
    preview_->OpenFor(box, editor.program.TgPageAddress);
    editor.program.dialogs->execModal(preview_);
    // Closed, by "C&hiudi" or its close box: the next use loads it afresh.
    if (preview_) {
        preview_->deleteLater();
        preview_ = nullptr;
    }
}

void OpenLayoutLibrary(settings_common::SettingsProgram& program, const std::function<int()>& screenOption,
                       QWidget* parent)
{
    settings_common::showSceltaLayout(
        program,
        [&program, screenOption](settings_common::SceltaLayout& library, const QString& table) {
            Quevset3EditorDialogs dialogs;
            settings_common::LoadLayoutIntoEditor(program, table, screenOption ? screenOption() : -1, &dialogs, &library);
        },
        parent);
}

}  // namespace quevset3
