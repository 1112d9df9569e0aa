#pragma once
// The generation-3 side of the layout editor: the dialogs Form1 opens that only Quevset3 has (the
// decoration picker and the TV-news preview), and the opening of the editor on the layout the
// library chose, at the display's size.
#include "settings3/AnteprimaTGOnline.h"
#include "settings_common/Form1.h"

#include <QPointer>
#include <functional>

namespace web { class BrowserBox; }

namespace quevset3 {



class EditorDialogs3 final : public settings_common::EditorDialogs {
public:
    using BrowserFactory = std::function<web::BrowserBox*(QWidget* parent)>;
    // Without a factory the TV-news preview shows the real web browser.
    explicit EditorDialogs3(BrowserFactory makeBrowser = {});
    ~EditorDialogs3() override;

    void decoration(settings_common::Form1& editor, int n) override;
    // The preview lives from its first use until it has been shown and closed: a release over the
    // box only sizes it and points it at the page, hidden.
    void tvNewsPreview(settings_common::Form1& editor, bool show) override;

    AnteprimaTGOnline* preview() const { return preview_; }

private:
    BrowserFactory makeBrowser_;
    QPointer<AnteprimaTGOnline> preview_;
};

// Opens the editor window on the layout named by EditedLayoutTable, at the display's size for the
// screen size code of Configurazione (1920 x 1080 when it holds none), and returns when the editor
// has closed. A layout that cannot be read is reported through MsgForm and nothing opens.
void openLayoutEditor(settings_common::SettingsProgram& program, QWidget* parent = nullptr,
                      EditorDialogs3::BrowserFactory makeBrowser = {});

} // namespace quevset3
