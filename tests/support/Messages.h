#pragma once
// What the message windows (MsgForm) and other modal windows a test's scripted dialogs showed:
// the one record every test reads them through, and the answers a test queues for them.
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace testsupport {

// The lines of every MsgForm shown, in order: each window's visible texts without its heading and
// its buttons.
QList<QStringList> messageLines(const ScriptedDialogs& dialogs);
// The same, each message's lines joined by " / ".
QStringList messages(const ScriptedDialogs& dialogs);
// How many MsgForms were shown, and how many of them showed `text` as one of their texts.
int msgForms(const ScriptedDialogs& dialogs);
int msgFormsWith(const ScriptedDialogs& dialogs, const QString& text);
// The object names of the modal windows shown, in order, and how many were `windowName`.
QStringList modalsShown(const ScriptedDialogs& dialogs);
int modalCount(const ScriptedDialogs& dialogs, const QString& windowName);

// Clicks the named button of a window; a window without it stops the test program.
void click(QWidget* window, const QString& buttonName);
// A responder for the next modal window: answers a MsgForm with its confirm button ("PB1(1)") or
// with "C&hiudi" ("PB1(0)").
std::function<void(QDialog*)> answerMessage(bool confirm = true);

}  // namespace testsupport
