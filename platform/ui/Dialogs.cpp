#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>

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

namespace {

// A message box that shows a word longer than its line (a long path: "/srv/uffici/.../QV2.mdb")
// whole, broken where it must, and keeps its text as it was given: what is selected and copied
// from it is the message.
//
// The box draws its text with a label that lays plain text out in a text document when the text
// can be selected, breaking lines at blanks only, so a longer word would run past the label's edge
// and lose its end and the words after it. The label chooses that way of breaking again each time
// it lays its text out anew (after a resize, say), and does so when it is about to measure, draw or
// hit-test the text. So before the label does any of these the box first lets it lay the text out
// (asking it for a height does), then sets its document to break at blanks or, for a word longer
// than the line, anywhere; and sizes itself for the text broken so. Ctrl+C on the box copies the
// message as it is.
class BreakingMessageBox final : public QMessageBox {
public:
    BreakingMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, QString(), NoButton, parent)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        for (QLabel* l : findChildren<QLabel*>())
            if (l->text() == text && !text.isEmpty())
                label_ = l;
        if (label_) {
            // Selectable, the label lays its text out in a document (and the text can be copied).
            label_->setTextInteractionFlags(label_->textInteractionFlags() | Qt::TextSelectableByMouse);
            // No wider than Qt makes a wrapped text, so that Qt never takes a long word for a
            // reason to widen the box to the screen's edge.
            label_->setMaximumWidth(kWidestText);
            label_->installEventFilter(this);
        }
    }

protected:
    bool event(QEvent* e) override
    {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest)   // the box has measured its text again
            fit();
        return done;
    }
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        fit();
    }
    // Ctrl+C copies the message as it was given (the label copies what is selected in it first).
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text());
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void changeEvent(QEvent* e) override
    {
        QMessageBox::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fit();
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == label_) {
            switch (e->type()) {
            case QEvent::Paint:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::ContextMenu:
            case QEvent::FocusIn:
                breakAnywhere();
                break;
            default:
                break;
            }
        }
        return QMessageBox::eventFilter(watched, e);
    }

private:
    static constexpr int kWidestText = 500;

    void breakAnywhere() const
    {
        if (!label_ || !label_->wordWrap())
            return;
        label_->heightForWidth(label_->width());   // lays the text out when it is due
        auto* document = label_->findChild<QTextDocument*>();
        if (!document)
            return;
        QTextOption option = document->defaultTextOption();
        if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document->setDefaultTextOption(option);
        }
    }

    // The box at its usual width and as high as its text, broken anywhere, needs. Qt makes the box
    // as wide as its text needs up to half the screen or 500 pixels, and past that wraps the text;
    // but it measures the text broken at blanks only, so a longer word widens the box further. The
    // box goes back to that width (or what its title and its buttons need, if more).
    void fit()
    {
        if (fitting_ || !isVisible() || !label_ || !layout())
            return;
        fitting_ = true;
        breakAnywhere();
        label_->updateGeometry();   // its heights for a width are no longer those it gave
        int width = this->width();
        const QScreen* where = screen();
        const int usual = std::min((where ? where->availableGeometry().width() : 2 * kWidestText) / 2, kWidestText);
        if (width > usual) {
            int need = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) + 50;
            if (const auto* buttons = findChild<QDialogButtonBox*>()) {
                const QMargins m = layout()->contentsMargins() + contentsMargins();
                need = std::max(need, buttons->minimumSizeHint().width() + m.left() + m.right());
            }
            width = std::max(usual, std::min(need, width));
        }
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        if (width != this->width() || height != this->height())
            setFixedSize(width, height);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        fitting_ = false;
    }

    QLabel* label_ = nullptr;
    bool fitting_ = false;
};

} // namespace

// ---- the real dialogs -------------------------------------------------------------------------

int WidgetDialogs::messageBox(QWidget* parent, const MessageBoxRequest& request)
{
    const QString title = request.title.isEmpty() ? QCoreApplication::applicationName() : request.title;
    // Whole on screen however long a path it names, and copied as it is given.
    BreakingMessageBox box(qtIcon(request.icon), title, request.text, parent);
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

QFont fontDialogStart(const QFont& font)
{
    const QString family = font.family();
    const QStringList styles = QFontDatabase::styles(family);
    const bool bold = font.weight() >= QFont::DemiBold;
    const int size = font.pointSize() > 0 ? font.pointSize() : 12;
    const QString plainName = QFontDatabase::styleString(font);   // "Normal", "Bold", "Bold Italic"
    QString best;
    int bestDistance = 0;
    for (const QString& s : styles) {
        const QFont f = QFontDatabase::font(family, s, size);
        if (f.italic() != font.italic() || (f.weight() >= QFont::DemiBold) != bold)
            continue;
        const int distance = std::abs(f.weight() - font.weight());
        // Of equal weights: the style named as the font is, then the shortest name ("Book" before
        // "Condensed"), then the first by name, so the choice does not depend on the list's order.
        auto better = [&] {
            if (best.isNull() || distance != bestDistance)
                return best.isNull() || distance < bestDistance;
            if ((s == plainName) != (best == plainName))
                return s == plainName;
            if (s.size() != best.size())
                return s.size() < best.size();
            return s < best;
        };
        if (better()) {
            best = s;
            bestDistance = distance;
        }
    }
    QFont start = font;
    if (!best.isNull())
        start.setStyleName(best);
    return start;
}

QFont fontDialogResult(const QFont& initial, const QFont& shown, const QFont& chosen)
{
    QFont result = chosen;
    if (chosen.family() == shown.family()) {
        result.setFamily(initial.family());
        if (chosen.styleName() == shown.styleName()) {
            result.setStyleName(QString());
            result.setWeight(initial.weight());
            result.setItalic(initial.italic());
        }
    }
    if (chosen.pointSize() == shown.pointSize() && initial.pointSizeF() > 0)
        result.setPointSizeF(initial.pointSizeF());
    return result;
}

std::optional<QFont> WidgetDialogs::chooseFont(QWidget* parent, const QFont& initial)
{
    QFontDialog dialog(parent);
    dialog.setCurrentFont(fontDialogStart(initial));
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fontDialogResult(initial, shown, dialog.selectedFont());
}

int WidgetDialogs::execModal(QDialog* dialog)
{
    return dialog->exec();
}

} // namespace ui
