/*
 * Stands in for the dialog facade. Each request is added to shown with its kind and arguments,
 * then answered from the front of its queue, or with a default when the queue is empty. Message
 * boxes default to the preselected button's answer, and the folder, file, color and font choices
 * default to cancelled. execModal shows the window without an event loop, records its visible
 * texts, hands it to the next responder, and rejects it if it is still visible. lastMessage and
 * count search the shown record.
 */
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace testsupport {

namespace {

// The answer of the preselected button; the first button's when none is preselected in range.
int defaultAnswer(const ui::MessageBoxRequest& r)
{
    const int preselected = ui::answerFor(r.buttons, r.defaultButton);
    // A zero answer for the preselected button falls back to the answer for button 0.
    return preselected ? preselected : ui::answerFor(r.buttons, 0);
}

template <typename T>
std::optional<T> popOr(std::deque<std::optional<T>>& q)
{
    // An empty queue gives nullopt, which means cancelled; a queued nullopt cancels too.
    std::optional<T> v;
    if (!q.empty()) {
        v.swap(q.front());
        q.pop_front();
    }
    return v;
}

} // namespace

int ScriptedDialogs::messageBox(QWidget*, const ui::MessageBoxRequest& request)
{
    Shown s;
    s.kind = QStringLiteral("messageBox");
    s.message = request;
    shown.push_back(s);
    if (messageAnswers.empty())
        return defaultAnswer(request);
    const int a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::browseForFolder(QWidget*, const QString& title, const QString& startFolder)
{
    Shown s;
    s.kind = QStringLiteral("folder");
    s.message.title = title;
    s.texts = {startFolder};
    shown.push_back(s);
    return popOr(folderAnswers);
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget*, const QString& title, const QString& folder,
                                                     const QString& filter)
{
    Shown s;
    s.kind = QStringLiteral("file");
    s.message.title = title;
    s.texts = {folder, filter};
    shown.push_back(s);
    return popOr(fileAnswers);
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget*, const QColor& initial)
{
    Shown s;
    s.kind = QStringLiteral("color");
    s.texts = {initial.name()};
    shown.push_back(s);
    return popOr(colorAnswers);
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont& initial)
{
    Shown s;
    s.kind = QStringLiteral("font");
    s.texts = {initial.toString()};
    shown.push_back(s);
    return popOr(fontAnswers);
}

QStringList ScriptedDialogs::visibleTexts(const QWidget* window)
{
    QStringList texts;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        // Visibility is checked relative to the window, so a widget under a hidden parent inside
        // it is left out.
        if (!w->isVisibleTo(window))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // A label with no text is still listed, as "", unless it shows a pixmap.
            if (l->text().isEmpty() && !l->pixmap().isNull())
                continue;   // a picture, not a text
            texts << l->text();
        }
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            texts << b->text();
    }
    return texts;
}

int ScriptedDialogs::execModal(QDialog* dialog)
{
    // The responder may delete the dialog, so every later use goes through this guard.
    QPointer<QDialog> guard(dialog);
    int result = QDialog::Rejected;
    // If the dialog is destroyed, the last code it finished with is still kept in result, which
    // starts as Rejected.
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, [&result](int r) { result = r; });

    // A dialog that is never finished reports Rejected, as an unanswered exec() would.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    dialog->activateWindow();
    // Lets the platform deliver the activation, as a real modal loop would at once.
    QCoreApplication::processEvents();

    Shown s;
    s.kind = QStringLiteral("modal");
    if (guard) {
        s.windowName = guard->objectName();
        s.texts = visibleTexts(guard);
    }
    shown.push_back(s);

    if (!modalResponders.empty()) {
        std::function<void(QDialog*)> respond = std::move(modalResponders.front());
        modalResponders.pop_front();
        // A queued empty function is used up without doing anything.
        if (guard && respond)
            respond(guard);
    }
    // reject() emits finished, so a dialog left open ends Rejected.
    if (guard && guard->isVisible())
        guard->reject();
    if (guard) {
        // The lambda refers to a local variable, so it must not outlive this call if the dialog
        // finishes later.
        QObject::disconnect(finished);
        return guard->result();
    }
    return result;
}

QString ScriptedDialogs::lastMessage() const
{
    // Searches from the newest entry, so the most recent message box wins.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == QLatin1String("messageBox"))
            return it->message.text;
    return {};
}

int ScriptedDialogs::count(const QString& kind) const
{
    return int(std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.kind == kind; }));
}

} // namespace testsupport
