/*
 * Gives a QDialog the look shared by the program's windows: name, caption, a fixed frame with no
 * minimise or maximise box, modality, font, colour and client size, and then centres it.
 */
#include "settings2/Controls.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace quevset2 {

void setUpDialog(QDialog* dialog, const QString& name, const QString& caption, double widthTwips,
                 double heightTwips)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setModal(true);
    dialog->setFont(ui::designFont(8.25));
    ui::setBackColor(dialog, ui::fromBgr(kWindowColour));
    ui::setFixedClientSize(dialog, widthTwips, heightTwips);
    // Centring comes after the client size is fixed, so the final size is the one that gets
    // centred.
    ui::centreOnScreen(dialog);
}

}  // namespace quevset2
