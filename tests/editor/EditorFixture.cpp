#include "EditorFixture.h"

#include "settings_data/LayoutRow.h"

#include <QTest>

namespace testsupport {

EditorFixture::EditorFixture(const settings::Generation& generation) : files(generation), program(generation)
{
    program.ProgramFolder = files.path();
    program.dialogs = &dialogs;
    if (generation.number == 3)
        files.addShipped(QStringLiteral("QV3SfondiHD/FH_grigio_8post_.jpg"));
}

EditorFixture::~EditorFixture()
{
    close();
}

bool EditorFixture::open(const QString& table)
{
    close();
    form = std::make_unique<settings_common::Form1>(program);
    form->setSizeTwips(28800, 16200);
    if (!form->ApplyLayoutTable(table).ok())
        return false;
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

void EditorFixture::close()
{
    if (form) {
        form->hide();
        form.reset();
    }
}

namespace {
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (msg.startsWith(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("occurs outside target window")))
        return;
    if (previousHandler)
        previousHandler(type, context, msg);
}
} // namespace

void quietGrabWarnings()
{
    previousHandler = qInstallMessageHandler(quietHandler);
}

}  // namespace testsupport
