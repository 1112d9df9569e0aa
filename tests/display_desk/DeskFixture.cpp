#include "DeskFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

namespace deskfixture {

namespace {

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("sqlite %s: %s", what, sqlite3_errmsg(db));
}

void bind(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
    } else if (v.typeId() == QMetaType::QString) {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(st, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(st, index, v.toLongLong());
    }
}

void run(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr), db, "prepare");
    for (int i = 0; i < params.size(); ++i)
        bind(st, i + 1, params[i]);
    check(sqlite3_step(st), db, "step");
    sqlite3_finalize(st);
}

} // namespace

Fixture::Fixture(const Settings& settings)
{
    QVERIFY2(dir_.isValid(), "temporary folder");
    sqlite3* db = nullptr;
    const QByteArray file = QDir(dir_.path()).filePath(QStringLiteral("QV2.mdb")).toUtf8();
    check(sqlite3_open(file.constData(), &db), db, "open");
    run(db, QStringLiteral("CREATE TABLE Configurazione (NumerazioneSingola YESNO, cartellaMP3 TEXT(255), "
                           "tempochiamata DOUBLE)"));
    run(db, QStringLiteral("INSERT INTO Configurazione (NumerazioneSingola, cartellaMP3, tempochiamata) VALUES (?, ?, 1000)"),
        {settings.singleNumbering, settings.mp3Folder});
    run(db, QStringLiteral("CREATE TABLE Utenti (ID INTEGER PRIMARY KEY, Nominativo TEXT(50), PercorsoFoto TEXT(255))"));
    for (const Operator& o : settings.operators)
        run(db, QStringLiteral("INSERT INTO Utenti (ID, Nominativo, PercorsoFoto) VALUES (?, ?, ?)"),
            {o.id, o.name, o.photo});
    QStringList cols;
    for (int k = 1; k <= 8; ++k)
        cols << QStringLiteral("Posto%1ID LONG").arg(k);
    run(db, QStringLiteral("CREATE TABLE PostazioneUtente (%1)").arg(cols.join(QStringLiteral(", "))));
    if (settings.seatRecord) {
        QStringList names, marks;
        QVariantList values;
        for (int k = 1; k <= 8; ++k) {
            names << QStringLiteral("Posto%1ID").arg(k);
            marks << QStringLiteral("?");
            values << settings.seats[k - 1];
        }
        run(db, QStringLiteral("INSERT INTO PostazioneUtente (%1) VALUES (%2)")
                    .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    }
    sqlite3_close(db);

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
    sqlite3* db = nullptr;
    const QByteArray file = path(QStringLiteral("QV2.mdb")).toUtf8();
    check(sqlite3_open(file.constData(), &db), db, "open");
    run(db, sql);
    sqlite3_close(db);
}

QVariant Fixture::seat(int counter) const
{
    sqlite3* db = nullptr;
    const QByteArray file = path(QStringLiteral("QV2.mdb")).toUtf8();
    check(sqlite3_open(file.constData(), &db), db, "open");
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT Posto%1ID FROM PostazioneUtente").arg(counter).toUtf8();
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db, "prepare");
    QVariant result;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        result = QVariant(qlonglong(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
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

int msgFormsWith(const ui::ScriptedDialogs& dialogs, const QString& text)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm") && s.texts.contains(text))
            ++n;
    return n;
}

int msgForms(const ui::ScriptedDialogs& dialogs)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm"))
            ++n;
    return n;
}

} // namespace deskfixture
