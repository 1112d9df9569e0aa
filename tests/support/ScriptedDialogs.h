#pragma once
// The dialog facade's double for tests: no test ever blocks on a modal window.
#include "platform/ui/Dialogs.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// The test double. Every request is recorded; answers come from queues filled by the test.
// A modal window is shown without blocking (its show and activation handlers run), recorded, and
// handed to the next queued responder, which may drive it (click, type, even open further dialogs
// through this facade); a window still visible afterwards is rejected. execModal returns the
// window's result(), as QDialog::exec() would.
class ScriptedDialogs final : public ui::Dialogs {
public:
    struct Shown {
        QString kind;                  // "messageBox", "folder", "file", "color", "font", "modal"
        ui::MessageBoxRequest message;     // for messageBox; the title for "folder" and "file"
        QString windowName;            // objectName of a modal window
        // modal: the texts of its visible labels and buttons when shown, in creation order;
        // folder: {start folder}; file: {folder, filter}; color: {initial #rrggbb}; font: {initial}
        QStringList texts;
    };
    std::vector<Shown> shown;

    std::deque<int> messageAnswers;                       // default: the preselected button's answer
    std::deque<std::optional<QString>> folderAnswers;     // default: cancelled
    std::deque<std::optional<QString>> fileAnswers;       // default: cancelled
    std::deque<std::optional<QColor>> colorAnswers;       // default: cancelled
    std::deque<std::optional<QFont>> fontAnswers;         // default: cancelled
    std::deque<std::function<void(QDialog*)>> modalResponders;  // default: reject at once

    int messageBox(QWidget* parent, const ui::MessageBoxRequest& request) override;
    std::optional<QString> browseForFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int execModal(QDialog* dialog) override;

    // The last message box text, "" when none.
    QString lastMessage() const;
    int count(const QString& kind) const;

    // The texts of a window's visible labels and buttons, in creation order; a label that shows only
    // a picture is left out.
    static QStringList visibleTexts(const QWidget* window);
};

} // namespace testsupport
