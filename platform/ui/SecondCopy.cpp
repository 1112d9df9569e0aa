/*
 * Shows the one refusal when another running copy holds the program's lock.
 */
#include "platform/ui/SecondCopy.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/SingleCopy.h"

namespace ui {

bool refuseSecondCopy(Dialogs& dialogs, SingleCopy* singleCopy, const QString& text, QWidget* parent)
{
    // A missing lock and a lock just taken both mean no refusal.
    if (!singleCopy || singleCopy->acquire())
        return false;
    MessageBoxRequest box;
    box.text = text;
    box.title = QStringLiteral("ATTENZIONE");
    box.buttons = Buttons::Ok;
    box.icon = Icon::Critical;
    dialogs.messageBox(parent, box);
    return true;
}

}  // namespace ui
