#include "EditorFixture.h"
#include "EditorTests.h"

#include "settings_data/LayoutRow.h"

#include <QDir>
#include <QFile>
#include <QTest>

QString shareDir()
{
    const QByteArray build = qgetenv("QUEVORA_BUILD_DIR");
    return QDir(QString::fromLocal8Bit(build)).filePath(QStringLiteral("share"));
}

namespace {
bool copyInto(const QString& name, const QString& folder)
{
    const QString from = QDir(shareDir()).filePath(name);
    const QString to = QDir(folder).filePath(name);
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

EditorFixture::EditorFixture(const settings::Generation& generation) : program(generation)
{
    program.ProgramFolder = dir.path();
    program.dialogs = &dialogs;
    if (generation.number == 3) {
        if (!copyInto(QStringLiteral("QV3.mdb"), dir.path()) || !copyInto(QStringLiteral("QV3A.mdb"), dir.path()))
            qFatal("editor tests: no QV3.mdb or QV3A.mdb in %s", qPrintable(shareDir()));
        QDir(dir.path()).mkpath(QStringLiteral("QV3SfondiHD"));
        QFile::copy(QDir(shareDir()).filePath(QStringLiteral("QV3SfondiHD/FH_grigio_8post_.jpg")),
                    QDir(dir.path()).filePath(QStringLiteral("QV3SfondiHD/FH_grigio_8post_.jpg")));
    } else {
        if (!copyInto(QStringLiteral("QV2.mdb"), dir.path()))
            qFatal("editor tests: no QV2.mdb in %s", qPrintable(shareDir()));
    }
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
