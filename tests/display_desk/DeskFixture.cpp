#include "DeskFixture.h"

#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace deskfixture {

Fixture::Fixture(const Settings& settings)
{
    QVERIFY2(dir_.isValid(), "temporary folder");
    // The shipped tables without their rows; the rows are the test's.
    const QString file = testsupport::buildShippedDatabaseIn(dir_.path(), testsupport::Shipped::QV2, testsupport::Rows::None);
    const testsupport::SqliteFile db(file);
    db.run(QStringLiteral("INSERT INTO Configurazione (NumerazioneSingola, cartellaMP3, tempochiamata) VALUES (?, ?, 1000)"),
           {settings.singleNumbering, settings.mp3Folder});
    for (const Operator& o : settings.operators)
        db.run(QStringLiteral("INSERT INTO Utenti (ID, Nominativo, PercorsoFoto) VALUES (?, ?, ?)"),
               {o.id, o.name, o.photo});
    if (settings.seatRecord) {
        QStringList names, marks;
        QVariantList values;
        for (int k = 1; k <= 8; ++k) {
            names << QStringLiteral("Posto%1ID").arg(k);
            marks << QStringLiteral("?");
            values << settings.seats[k - 1];
        }
        db.run(QStringLiteral("INSERT INTO PostazioneUtente (%1) VALUES (%2)")
                   .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
    }

    program.ProgramFolder = dir_.path();
    program.WorkingDirectory = dir_.path();
    program.dialogs = &dialogs;
    program.clock = &clock;
}

QString Fixture::path(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

void Fixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

std::optional<QByteArray> Fixture::readFile(const QString& name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void Fixture::removeFile(const QString& name) const
{
    QFile::remove(path(name));
}

void Fixture::exec(const QString& sql) const
{
    testsupport::SqliteFile(path(QStringLiteral("QV2.mdb"))).run(sql);
}

QVariant Fixture::seat(int counter) const
{
    return testsupport::SqliteFile(path(QStringLiteral("QV2.mdb")))
        .integer(QStringLiteral("SELECT Posto%1ID FROM PostazioneUtente").arg(counter));
}

FEbis& Fixture::startDesk(bool show)
{
    std::shared_ptr<DisplayLog> log = display;
    DisplayFactory factory = [log](ShowProgram&, DeskPanel& panel) -> std::unique_ptr<DisplayWindow> {
        log->desk = &panel;
        return std::make_unique<RecordingDisplay>(log);
    };
    desk_ = std::make_unique<FEbis>(program, factory);
    if (!desk_->Form_Load())
        qFatal("the desk refused to start");
    if (show)
        desk_->show();
    desk_->Form_Activate();
    return *desk_;
}

int msgFormsWith(const testsupport::ScriptedDialogs& dialogs, const QString& text)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm") && s.texts.contains(text))
            ++n;
    return n;
}

int msgForms(const testsupport::ScriptedDialogs& dialogs)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm"))
            ++n;
    return n;
}

} // namespace deskfixture
