/*
 * Shows every settings window's message through the shared message window, passing the program's
 * dialogs, its generation and the Settings owner.
 */
#include "settings_common/SettingsProgram.h"

#include "shared_windows/MsgForm.h"

namespace settings_common {

int showMessage(SettingsProgram& program, const QStringList& lines, bool question, QWidget* parent)
{
    return showMsgForm(*program.dialogs, lines, question, parent, program.generation, MsgFormOwner::Settings);
}

}  // namespace settings_common
