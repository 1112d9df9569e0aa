/*
 * A modal window whose browser box fills it. PreviewRadioStream opens the current radio's address
 * in that window and runs it, and done stops the stream however the window closes.
 */
#include "settings_common/AnteprimaRadio.h"

#include "settings_common/NamedList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/web/BrowserBox.h"

#include <QVBoxLayout>

namespace settings_common {

AnteprimaRadio::AnteprimaRadio(SettingsProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AnteprimaRadio"));
    setWindowTitle(QStringLiteral("Anteprima Radio selezionata"));
    setModal(true);
    ui::setOuterSize(this, 11115, 8115);
    // The program's browser-box factory supplies WB1 when one is set. Otherwise a WebBrowserBox is
    // made.
    WB1 = program.makeBrowserBox ? program.makeBrowserBox(this) : new web::WebBrowserBox(this);
    ui::name(WB1, QStringLiteral("WB1"));
    // The browser fills the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WB1);
}

void AnteprimaRadio::done(int result)
{
    // The stream stops with the window, even if the window object outlives the showing.
    WB1->stop();
    QDialog::done(result);
}

QString PreviewRadioStream(SettingsProgram& program, NamedList& radios, QWidget* parent)
{
    // With an empty list, no current row or no dialog runner, nothing opens and the result is an
    // empty string.
    if (radios.isEmpty() || radios.currentRow() < 0 || !program.dialogs)
        return {};
    const QString address = radios.currentSecond();
    // The window lives on the stack and is destroyed when this function returns.
    AnteprimaRadio preview(program, parent);
    preview.WB1->stop();
    preview.WB1->navigate(address);
    program.dialogs->execModal(&preview);
    return address;
}

}  // namespace settings_common
