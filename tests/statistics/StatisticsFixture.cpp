/*
 * Sets up one test's statistics working folder and reaches its database through SQLite. The
 * constructor copies in the database and StampaStat.LST, then points the program at that folder
 * and routes its dialogs through the scripted responder. The member helpers set log folders, write
 * log files, read counter tables and swap field values between stored calls. The free functions
 * build log lines, print a preview dialog into a PDF and read the PDF back as text through
 * pdftotext.
 */
#include "StatisticsFixture.h"

#include "support/TimeScale.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>

namespace testsupport {

// folder_ is declared before root, so it is built first and path() is valid here.
StatisticsFixture::StatisticsFixture() : root(folder_.path())
{
    folder_.addDatabase(Shipped::Statistica, From::Build);
    folder_.addShipped(QStringLiteral("StampaStat.LST"));
    program.WorkingDirectory = root;
    program.dialogs = &dialogs;
}

void StatisticsFixture::setFolder(int counter, const QVariant& folder) const
{
    // The counter becomes part of the column name (3 gives Postazione3), while the folder is bound
    // as a parameter.
    exec(QStringLiteral("UPDATE PercorsiPostazioni SET Postazione%1 = ?").arg(counter), {folder});
}

QString StatisticsFixture::writeLog(const QString& folder, int counter, const QByteArray& bytes) const
{
    // The counter is padded to two digits: 7 gives Cronologia-07.txt. Truncate replaces any
    // earlier log, and a short write is fatal.
    const QString path = QStringLiteral("%1/Cronologia-%2.txt").arg(folder).arg(counter, 2, 10, QLatin1Char('0'));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QList<QVariantList> StatisticsFixture::calls(int counter) const
{
    return rows(QStringLiteral("SELECT numerochiamato, Orachiamata, DataChiamata, Tempointercorso FROM Postazione%1 "
                               "ORDER BY rowid").arg(counter));
}

void StatisticsFixture::exchangeCalls(int counter, qint64 a, qint64 b, const QStringList& fields) const
{
    // Reads the named fields of one row. A missing rowid is fatal rather than silently swapping
    // nothing.
    auto valuesOf = [&](qint64 rowid) {
        const QList<QVariantList> r = rows(QStringLiteral("SELECT %1 FROM Postazione%2 WHERE rowid = %3")
                                               .arg(fields.join(u", ")).arg(counter).arg(rowid));
        if (r.size() != 1)
            qFatal("no call under rowid %lld", rowid);
        return r.first();
    };
    // Both rows are read before either update, so the second update cannot see values the first
    // already wrote.
    const QVariantList first = valuesOf(a);
    const QVariantList second = valuesOf(b);
    // For fields {x, y} this gives "SET x = ?, y = ? WHERE rowid = ?", taking the values first and
    // the rowid last.
    const QString update = QStringLiteral("UPDATE Postazione%1 SET %2 = ? WHERE rowid = ?").arg(counter).arg(fields.join(u" = ?, "));
    exec(update, second + QVariantList{a});
    exec(update, first + QVariantList{b});
}

QByteArray logLine(const QString& number, const QString& time, const QString& day, int minutes)
{
    // Quotes the first three values and leaves the minutes bare: number 123 with 5 minutes gives
    // "123",...,5 followed by CR LF. The texts are taken as Latin-1.
    return "\"" + number.toLatin1() + "\",\"" + time.toLatin1() + "\",\"" + day.toLatin1() + "\","
        + QByteArray::number(minutes) + "\r\n";
}

void printPreviewToPdf(QDialog* d, const QString& pdf)
{
    // QVERIFY returns from this function on failure, so a null pointer is never used below.
    auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
    QVERIFY(preview);
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->printer()->setOutputFileName(pdf);
    // The dialog's preview widget prints into the dialog's printer, now set to PDF output.
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    pages->print();
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    // The output file "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout or nonzero exit returns a marker text rather than failing, so the test's
    // comparison shows the error.
    if (!p.waitForFinished(scaled(30000)) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
