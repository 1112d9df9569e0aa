#pragma once
// A settings program folder for one test: copies of the shipped databases of one generation (and,
// for generation 3, the shipped decorations), the scripted dialog facade, and a view of the
// database straight through SQLite.
#include "platform/ui/Dialogs.h"
#include "settings_common/EditorSurface.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Generation.h"
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class QWidget;

namespace settingstest {

// The build's share/ folder (the shipped databases and pictures).
QString shareDir();

class Site {
public:
    explicit Site(const settings::Generation& generation);

    QTemporaryDir dir;
    QString folder;    // the program folder
    settings_common::SettingsProgram program;
    testsupport::ScriptedDialogs dialogs;

    QString database() const { return program.settingsFile(); }
    // A folder under the program folder (created), as a full path.
    QString subfolder(const QString& name) const;

    // Every row of a query, values as SQLite holds them (texts, whole numbers, reals, Null).
    QList<QVariantList> rows(const QString& sql) const;
    QVariant value(const QString& sql) const;
    void exec(const QString& sql, const QVariantList& params = {}) const;
};

// Writes a picture of the given size in pixels (format by the name's extension); fails the test
// program when it cannot.
QString writePicture(const QString& path, int width, int height, Qt::GlobalColor colour = Qt::darkCyan);
// Writes bytes to a file.
void writeBytes(const QString& path, const QByteArray& bytes);

// Grabs a window into $QUEVORA_SHOTS_DIR/<name>.png when that variable is set.
void shot(QWidget* window, const QString& name);

// The editor window as the dialogs see it, recording what they change.
class RecordingSurface final : public settings_common::EditorSurface {
public:
    bool setBackgroundPicture(const QString& path) override;
    void setBackgroundPathCaption(const QString& path) override { caption = path; log << QStringLiteral("caption:") + path; }
    QString backgroundPathCaption() const override { return caption; }
    bool setDecorationPicture(int n, const QString& path) override;
    void setDecorationInFront(int n, bool inFront) override;
    QSize newsVideoBoxSize() const override { return newsBox; }
    void setNewsVideoBoxSize(int widthTwips, int heightTwips) override;

    QString background = QStringLiteral("<none yet>");   // path of the background shown ("" none)
    QString caption = QStringLiteral("Label2");
    QMap<int, QString> decorationPicture;   // n -> path shown ("" none)
    QMap<int, bool> decorationFront;        // n -> in front
    QSize newsBox{6000, 4000};
    QStringList log;
};

}  // namespace settingstest
