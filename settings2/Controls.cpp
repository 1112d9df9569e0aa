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
    ui::centreOnScreen(dialog);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name, int index, double left,
                        double top, double width, double height)
{
    QPushButton* b = ui::button(parent, name, index, caption);
    ui::place(b, left, top, width, height);
    return b;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, const QString& name, int index, double left, double top,
                  double width, double height)
{
    QLabel* l = ui::label(parent, name, index, caption);
    ui::place(l, left, top, width, height);
    l->setWordWrap(true);
    return l;
}

}  // namespace quevset2
