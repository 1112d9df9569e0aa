/*
 * Grabs a widget's picture for the tests. When QUEVORA_SHOTS_DIR names a folder, it also saves the
 * picture there as a PNG, creating the folder when needed.
 */
#include "support/Shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

QString shotsFolder()
{
    return qEnvironmentVariable("QUEVORA_SHOTS_DIR");
}

QImage shot(QWidget* window, const QString& name, Grab how)
{
    if (!window)
        return {};
    if (how == Grab::ShownFirst) {
        window->show();
        // Running pending events lets the newly shown window lay out and paint before it is
        // grabbed.
        QCoreApplication::processEvents();
    }
    const QImage picture = window->grab().toImage();
    const QString folder = shotsFolder();
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return picture;
}

}  // namespace testsupport
