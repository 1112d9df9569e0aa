#pragma once
// A statistics working directory for one test: the shipped Statistica.mdb and StampaStat.LST
// copied from the build, log folders to fill, and a view of the database straight through SQLite.
#include "platform/ui/Dialogs.h"
#include "statistics/StatProgram.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

class StatisticsFixture {
public:
    StatisticsFixture();

private:
    ProgramFolder folder_;

public:
    const QString root;           // the working directory
    quevstat::StatProgram program;
    ScriptedDialogs dialogs;

    QString database() const { return folder_.database(); }
    // A folder under the working directory (created), as a full path.
    QString folder(const QString& name) const { return folder_.subfolder(name); }
    // Sets PercorsiPostazioni.Postazione<k>; an invalid QVariant stores Null.
    void setFolder(int counter, const QVariant& folder) const;
    // Writes the log of counter k into `folder` ("Cronologia-kk.txt"), bytes as given.
    QString writeLog(const QString& folder, int counter, const QByteArray& bytes) const;

    // Every row of a query, values as SQLite holds them (texts, whole numbers, reals, Null).
    QList<QVariantList> rows(const QString& sql) const { return folder_.rows(sql); }
    QVariant value(const QString& sql) const { return folder_.value(sql); }
    void exec(const QString& sql, const QVariantList& params = {}) const { folder_.exec(sql, params); }
    // The rows of a counter table: number, time, stored day text, minutes.
    QList<QVariantList> calls(int counter) const;
    // Another program exchanges the `fields` of the calls stored under two rowids of a counter
    // table, each written as the other holds it.
    void exchangeCalls(int counter, qint64 a, qint64 b, const QStringList& fields) const;
};

// A log line "number","time","dd/mm/yyyy",minutes CR LF.
QByteArray logLine(const QString& number, const QString& time, const QString& day, int minutes);

// Prints the print preview `preview` (a QPrintPreviewDialog) into the PDF file `pdf`, as its
// printer button does once the file is chosen; a test's modal responder calls it.
void printPreviewToPdf(QDialog* preview, const QString& pdf);
// The text of a PDF file as `pdftotext -layout` reads it, or "<pdftotext failed: ...>".
QString pdfText(const QString& pdf);

} // namespace testsupport
