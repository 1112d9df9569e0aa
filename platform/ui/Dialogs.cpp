#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <cstdlib>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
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

// A message box breaks its text into lines at blanks only, so a word wider than the box (a long
// path: "/srv/uffici/.../QV2.mdb") would run past its edge and lose its end, and with it the words
// after it. Such a word gets places to break (a zero-width space, which shows nothing) after each
// folder separator, and wherever it is still wider than `width` between two of them.
static QString breakableText(const QString& text, const QFontMetrics& fm, int width)
{
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + 32);
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at].isSpace()) {
            out += text[at++];
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QString word = text.mid(at, end - at);
        if (fm.horizontalAdvance(word) <= width) {
            out += word;
        } else {
            int run = 0;   // the width since the last place to break
            for (qsizetype i = 0; i < word.size(); ++i) {
                const int w = fm.horizontalAdvance(word[i]);
                if (run > 0 && run + w > width) {
                    out += zeroWidthSpace;
                    run = 0;
                }
                out += word[i];
                run += w;
                if ((word[i] == QLatin1Char('/') || word[i] == QLatin1Char('\\')) && i + 1 < word.size()) {
                    out += zeroWidthSpace;
                    run = 0;
                }
            }
        }
        at = end;
    }
    return out;
}

// ---- the real dialogs -------------------------------------------------------------------------

int WidgetDialogs::messageBox(QWidget* parent, const MessageBoxRequest& request)
{
    const QString title = request.title.isEmpty() ? QCoreApplication::applicationName() : request.title;
    QMessageBox box(qtIcon(request.icon), title, request.text, QMessageBox::NoButton, parent);
    // Whole on screen however long a path it names; the box keeps its usual width (it wraps its
    // text past about 500 pixels).
    box.setText(breakableText(request.text, QFontMetrics(box.font()), 360));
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
