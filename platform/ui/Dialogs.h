#pragma once
// One facade for message boxes, the system's common dialogs and modal windows. In production it
// shows the real dialog; in tests a scripted double (tests/support) answers and records what was
// shown, so no test ever blocks on a modal window.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class QDialog;

namespace ui {

// Buttons and answers with the numeric values the programs compare with.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerRetry = 4, AnswerYes = 6, AnswerNo = 7 };

// The answer of a message box's button (0-based, in the order of `buttons`); 0 when out of range.
int answerFor(Buttons buttons, int index);

// A file filter written the system's way ("Immagini|*.jpg;*.bmp|Tutti i file|*.*") as Qt writes it
// ("Immagini (*.jpg *.bmp);;Tutti i file (*.*)"); a filter without "|" is returned unchanged.
QString toQtFilter(const QString& filter);

struct MessageBoxRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;     // 0-based index of the preselected button
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual int messageBox(QWidget* parent, const MessageBoxRequest& request) = 0;
    // The folder picker; nullopt when cancelled.
    virtual std::optional<QString> browseForFolder(QWidget* parent, const QString& title,
                                                   const QString& startFolder = {}) = 0;
    // `filter` is written either way toQtFilter accepts.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                                const QString& folder, const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Shows a window modally and returns when it has closed (QDialog::exec in production).
    // The window is not deleted here; its owner destroys it afterwards.
    virtual int execModal(QDialog* dialog) = 0;
};

// The font dialog knows a font by its family and a style of that family ("Book", "Bold Oblique"),
// not by weight and italic: a font with no style name would open on whatever style the family lists
// first. The font the dialog is given: `font` with the style of its family that has its weight and
// slant (the regular style for a regular font, never a condensed or light one when the plain one is
// there); `font` itself when its family lists no style.
QFont fontDialogStart(const QFont& font);
// What the dialog gives back: `chosen`, except that what the user left as the dialog showed it
// (`shown`: family, style, size) comes back as it was in `initial`: the family as spelt, bold, italic
// and a size such as 8.25 points, which the dialog shows rounded.
QFont fontDialogResult(const QFont& initial, const QFont& shown, const QFont& chosen);

// The real dialogs. Message box buttons carry the Italian labels of the system's message boxes.
class WidgetDialogs final : public Dialogs {
public:
    int messageBox(QWidget* parent, const MessageBoxRequest& request) override;
    std::optional<QString> browseForFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int execModal(QDialog* dialog) override;
};

} // namespace ui
