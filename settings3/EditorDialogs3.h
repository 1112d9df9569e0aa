#pragma once
// The layout editor's dialogs in Quevset3: the background picker of both generations, and the
// decoration picker and TV-news preview that only generation 3 has. The TV-news preview lives as
// long as the editor window that opened it (it follows the box hidden between mouse releases) and
// is dropped when the user closes it.
#include "settings3/AnteprimaTGOnline.h"
#include "settings_common/LayoutLoader.h"

#include <QPointer>

namespace quevset3 {

class Quevset3EditorDialogs final : public settings_common::LibraryEditorDialogs {
public:
    // Without a factory the preview's browser box is the real web browser.
    explicit Quevset3EditorDialogs(AnteprimaTGOnline::BrowserFactory makeBrowser = {})
        : makeBrowser_(std::move(makeBrowser)) {}

    void decoration(settings_common::Form1& editor, int n) override;
    void tvNewsPreview(settings_common::Form1& editor, bool show) override;

    // The preview while it is loaded (null before the first use and after it was closed).
    AnteprimaTGOnline* preview() const { return preview_; }

private:
    AnteprimaTGOnline::BrowserFactory makeBrowser_;
    QPointer<AnteprimaTGOnline> preview_;
};

// The start window's "  Gestione Layout FrontEnd": the layout library, whose open command loads
// the marked layout into the editor sized for `screenOption()` (0..2, -1 none) with these dialogs.
void OpenLayoutLibrary(settings_common::SettingsProgram& program, const std::function<int()>& screenOption,
                       QWidget* parent = nullptr);

}  // namespace quevset3
