/*
 * Reads the record of scripted modal dialogs, picks out the MsgForm message windows and their
 * lines and counts, and gives helpers to click a named button and to queue an answer. messageLines
 * drops frame texts and keeps one list per window; messages joins those lists, while the counters
 * and modalsShown read the same record directly.
 */
#include "support/Messages.h"

#include "settings_data/Generation.h"

#include <QAbstractButton>
#include <QDialog>
#include <QtTest>

namespace testsupport {

namespace {

bool isMsgForm(const ScriptedDialogs::Shown& s)
{
    return s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm");
}

// A heading or a button of the message window rather than one of its lines.
bool isFrame(const QString& text)
{
    // Empty texts, both generations' headings and the two button captions are frame; trimmed()
    // lets a confirm caption with blanks around it match.
    return text.isEmpty() || text == QString::fromUtf8(settings::kGeneration2.messageHeading)
        || text == QString::fromUtf8(settings::kGeneration3.messageHeading) || text == QLatin1String("C&hiudi")
        || text.trimmed() == QLatin1String("&Conferma");
}

}  // namespace

QList<QStringList> messageLines(const ScriptedDialogs& dialogs)
{
    QList<QStringList> out;
    for (const auto& s : dialogs.shown) {
        if (!isMsgForm(s))
            continue;
        QStringList lines;
        for (const QString& t : s.texts)
            if (!isFrame(t))
                lines << t;
        // A window whose texts are all frame still adds an empty list, so positions follow the
        // order the windows were shown.
        out << lines;
    }
    return out;
}

QStringList messages(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const QStringList& lines : messageLines(dialogs))
        out << lines.join(QStringLiteral(" / "));
    return out;
}

int msgForms(const ScriptedDialogs& dialogs)
{
    return modalCount(dialogs, QStringLiteral("MsgForm"));
}

int msgFormsWith(const ScriptedDialogs& dialogs, const QString& text)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (isMsgForm(s) && s.texts.contains(text))
            ++n;
    return n;
}

QStringList modalsShown(const ScriptedDialogs& dialogs)
{
    QStringList names;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal"))
            names << s.windowName;
    return names;
}

int modalCount(const ScriptedDialogs& dialogs, const QString& windowName)
{
    // Counts equal names in the ordered list of modal names.
    return int(modalsShown(dialogs).count(windowName));
}

void click(QWidget* window, const QString& buttonName)
{
    auto* button = window ? window->findChild<QAbstractButton*>(buttonName) : nullptr;
    // qFatal ends the whole test program rather than failing one case.
    if (!button)
        qFatal("no button %s in %s", qPrintable(buttonName), window ? qPrintable(window->objectName()) : "<none>");
    QTest::mouseClick(button, Qt::LeftButton);
}

std::function<void(QDialog*)> answerMessage(bool confirm)
{
    return [confirm](QDialog* d) { click(d, confirm ? QStringLiteral("PB1(1)") : QStringLiteral("PB1(0)")); };
}

}  // namespace testsupport
