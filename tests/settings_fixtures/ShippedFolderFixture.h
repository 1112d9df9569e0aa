#pragma once
// A settings program folder for one test: copies of the shipped databases of one generation (and,
// for generation 3, the shipped decorations and backgrounds), the program-wide values of a settings
// program over it with the scripted dialog facade and a recording browser box, and a view of the
// database straight through SQLite.
#include "platform/ui/Dialogs.h"
#include "settings_common/EditorSurface.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/Generation.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

class ShippedFolderFixture {
public:
    explicit ShippedFolderFixture(const settings::Generation& generation);

    ProgramFolder dir;
    QString folder;    // the program folder
    settings_common::SettingsProgram program;
    ScriptedDialogs dialogs;

    QString database() const { return program.settingsFile().path; }
    QString secondDatabase() const { return program.secondSettingsFile().path; }
    // A file of the folder.
    QString path(const QString& name) const { return dir.path(name); }
    // A folder under the program folder (created), as a full path.
    QString subfolder(const QString& name) const { return dir.subfolder(name); }

    // Every row of a query, values as SQLite holds them (texts, whole numbers, reals, Null).
    QList<QVariantList> rows(const QString& sql) const { return dir.rows(sql, {}, database()); }
    QVariant value(const QString& sql) const { return dir.value(sql, {}, database()); }
    void exec(const QString& sql, const QVariantList& params = {}) const { dir.exec(sql, params, database()); }
};

// The first column of every row of a query, read with the sqlite3 library itself (not through the
// programs' database layer), as texts; Null reads as "<null>".
QStringList column(const QString& databasePath, const QString& sql, const QVariantList& params = {});
// The first value of a query, or "<none>" without a row.
QString value(const QString& databasePath, const QString& sql, const QVariantList& params = {});
// Runs one statement straight on the file.
void run(const QString& databasePath, const QString& sql, const QVariantList& params = {});

// Writes a picture of the given size in pixels (format by the name's extension); fails the test
// program when it cannot.
QString writePicture(const QString& path, int width, int height, Qt::GlobalColor colour = Qt::darkCyan);
// Writes bytes to a file.
void writeBytes(const QString& path, const QByteArray& bytes);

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

}  // namespace testsupport
