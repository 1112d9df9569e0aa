#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
    const char* text;   // the labels of the system's Italian message boxes
};

std::vector<ButtonSpec> buttonsOf(Buttons b)
{
    const ButtonSpec ok{QMessageBox::Ok, AnswerOk, "OK"};
    const ButtonSpec cancel{QMessageBox::Cancel, AnswerCancel, "Annulla"};
    const ButtonSpec retry{QMessageBox::Retry, AnswerRetry, "&Riprova"};
    const ButtonSpec yes{QMessageBox::Yes, AnswerYes, "&S\u00EC"};
    const ButtonSpec no{QMessageBox::No, AnswerNo, "&No"};
    switch (b) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    case Buttons::RetryCancel: return {retry, cancel};
    }
    return {ok};
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The answer of the button Enter presses: the preselected one, the first when out of range.
int defaultAnswer(const MessageBoxRequest& r)
{
    const std::vector<ButtonSpec> specs = buttonsOf(r.buttons);
    const int i = r.defaultButton >= 0 && r.defaultButton < int(specs.size()) ? r.defaultButton : 0;
    return specs[size_t(i)].answer;
}

template <typename T>
std::optional<T> popOr(std::deque<std::optional<T>>& q)
{
    std::optional<T> v;
    if (!q.empty()) {
        v.swap(q.front());
        q.pop_front();
    }
    return v;
}

} // namespace

int answerFor(Buttons buttons, int index)
{
    const std::vector<ButtonSpec> specs = buttonsOf(buttons);
    if (index < 0 || index >= int(specs.size()))
        return 0;
    return specs[size_t(index)].answer;
}

QString toQtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        QString description = parts[i].trimmed();
        // "Immagini (*.jpg)" already names its patterns; Qt reads them from the parentheses.
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        out << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}

// ---- the real dialogs -------------------------------------------------------------------------

int WidgetDialogs::messageBox(QWidget* parent, const MessageBoxRequest& request)
{
    const QString title = request.title.isEmpty() ? QCoreApplication::applicationName() : request.title;
    QMessageBox box(qtIcon(request.icon), title, request.text, QMessageBox::NoButton, parent);
    const std::vector<ButtonSpec> specs = buttonsOf(request.buttons);
    QList<QAbstractButton*> made;
    for (const ButtonSpec& s : specs) {
        QPushButton* b = box.addButton(s.button);
        b->setText(QString::fromUtf8(s.text));
        made << b;
    }
    const int def = request.defaultButton >= 0 && request.defaultButton < made.size() ? request.defaultButton : 0;
    box.setDefaultButton(static_cast<QPushButton*>(made[def]));
    // Escape and the close box give Cancel when there is one, OK on a lone OK; Yes/No must be answered.
    for (size_t i = 0; i < specs.size(); ++i)
        if (specs[i].answer == AnswerCancel || (specs.size() == 1 && specs[i].answer == AnswerOk))
            box.setEscapeButton(made[int(i)]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < made.size(); ++i)
        if (made[i] == clicked)
            return specs[size_t(i)].answer;
    return request.buttons == Buttons::Ok ? AnswerOk : AnswerCancel;
}

std::optional<QString> WidgetDialogs::browseForFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    const QString dir = QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

std::optional<QString> WidgetDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                                   const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(parent, title, folder, toQtFilter(filter));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QColor> WidgetDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> WidgetDialogs::chooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return f;
}

int WidgetDialogs::execModal(QDialog* dialog)
{
    return dialog->exec();
}

// ---- the scripted double ----------------------------------------------------------------------

int ScriptedDialogs::messageBox(QWidget*, const MessageBoxRequest& request)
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
        if (!w->isVisibleTo(window))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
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
    QPointer<QDialog> guard(dialog);
    int result = QDialog::Rejected;
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, [&result](int r) { result = r; });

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
        if (guard && respond)
            respond(guard);
    }
    if (guard && guard->isVisible())
        guard->reject();
    if (guard) {
        QObject::disconnect(finished);
        return guard->result();
    }
    return result;
}

QString ScriptedDialogs::lastMessage() const
{
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == QLatin1String("messageBox"))
            return it->message.text;
    return {};
}

int ScriptedDialogs::count(const QString& kind) const
{
    return int(std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.kind == kind; }));
}

} // namespace ui
