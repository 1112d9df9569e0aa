/*
 * Start-window behaviour shared by both programs. acceptClose asks once through askToClose,
 * remembers the answer in the caller's closing flag and, for generation 3, closes the other
 * windows through unloadOtherForms. selectOption and showTicked set controls with their signals
 * blocked, so showing stored values stores nothing.
 */
#include "settings_common/StartWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/SecondCopy.h"
#include "settings_common/SettingsProgram.h"
#include "shared_windows/FormUscita.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

namespace settings_common {

bool refuseSecondCopy(SettingsProgram& program, ui::SingleCopy* singleCopy)
{
    return ui::refuseSecondCopy(*program.dialogs, singleCopy, QString::fromUtf8(program.generation.singleCopyText));
}

bool askToClose(SettingsProgram& program, QWidget* startWindow)
{
    return askExitQuestion(*program.dialogs, startWindow, FormUscita::settingsShape(program.generation));
}

bool closesOtherWindows(const SettingsProgram& program)
{
    return program.generation.number == 3;
}

bool acceptClose(SettingsProgram& program, QWidget* startWindow, bool& closing)
{
    // closing already set means the user confirmed, so any later request passes without asking
    // again.
    if (closing)
        return true;
    if (!askToClose(program, startWindow))
        return false;
    closing = true;
    if (closesOtherWindows(program))
        unloadOtherForms(startWindow);
    return true;
}

void selectOption(const std::vector<QRadioButton*>& group, int index)
{
    // An option that becomes selected runs its Click (ui::OptionButton) unless its signals are
    // blocked: showing what is stored stores nothing.
    std::vector<QSignalBlocker> blocked;
    blocked.reserve(group.size());
    for (QRadioButton* b : group) {
        blocked.emplace_back(b);
        // Auto-exclusive buttons cannot all be cleared by setChecked(false), so exclusivity is off
        // while they are set; this is what lets index -1 leave none selected.
        b->setAutoExclusive(false);
    }
    for (int i = 0; i < int(group.size()); ++i)
        group[size_t(i)]->setChecked(i == index);
    for (QRadioButton* b : group)
        b->setAutoExclusive(true);
}

void showTicked(QAbstractButton* box, bool ticked)
{
    const QSignalBlocker blocked(box);
    box->setChecked(ticked);
}

void unloadOtherForms(QWidget* startWindow)
{
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != startWindow && w->isWindow() && w->isVisible())
            others << w;
    // QPointer is used because rejecting or closing one window may delete others; each window is
    // checked before use, and again after reject().
    for (const QPointer<QWidget>& w : others) {
        if (!w)
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        if (w)
            w->close();
    }
}

}  // namespace settings_common
