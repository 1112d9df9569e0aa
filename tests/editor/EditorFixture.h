#pragma once
// A program folder (the shipped QV3.mdb and QV3A.mdb, or QV2.mdb, as the build made them) and the
// real editor window opened on one of its layout tables, shown headlessly, with the scripted dialog
// facade answering every modal window.
#include "platform/ui/Dialogs.h"
#include "settings_common/Form1.h"
#include "settings_common/ToolPanel.h"
#include "settings_common/SettingsProgram.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QRect>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

struct EditorFixture {
    explicit EditorFixture(const settings::Generation& generation = settings::kGeneration3);
    ~EditorFixture();

    // Opens the editor on `table` as the layout library's loader fills it, at the display's size for
    // the third screen size (28800 x 16200 twips), and shows it. False when the table cannot be read.
    bool open(const QString& table = QStringLiteral("Layout1"));
    void close();

    QString folder() const { return files.path(); }
    QString database() const { return program.settingsFile().path; }

    ProgramFolder files;
    ScriptedDialogs dialogs;
    settings_common::SettingsProgram program;
    std::unique_ptr<settings_common::Form1> form;
};

// An element changed as the user's edits change it: through the editor's layout document.
void edit(settings_common::Form1& form, settings_common::EditorElement* e,
          const std::function<void(settings_common::ElementProps&)>& change);
// An element shown or hidden; every element hidden; an element put at a place and size (twips), shown.
void setProps(settings_common::Form1& form, settings_common::EditorElement* e, const settings_common::ElementProps& props);
void setShown(settings_common::Form1& form, settings_common::EditorElement* e, bool shown);
void hideAll(settings_common::Form1& form);
void put(settings_common::Form1& form, settings_common::EditorElement* e, float left, float top, float width, float height);
// The outlines the band shows now (screen pixels, edges as the drag controller gives them).
std::vector<QRect> bandRects(const settings_common::Form1& form);

// The offscreen platform says at each drag that it cannot grab the pointer for real; the window's
// own grab still routes every event to it, which is what the tests drive. Called by each GUI test
// class's initTestCase (after the test library has installed its own message handler).
void quietGrabWarnings();

// The resize cases both the window's drag test and the drag controller's test run: the columns
// "handle", "to" (pixels of the window's client area) and "expected" (Left, Top, Width, Height in
// twips) for an element at 100, 200 pixels, 115 x 121 (right 215, bottom 321), and a row for each
// handle, for outlines dragged inside out and for a pointer out of the window.
void addHandleResizeRows();

}  // namespace testsupport
