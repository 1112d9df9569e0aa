/*
 * Builds a program folder whose settings database holds the shipped tables with rows taken from a
 * DeskSettings, and points the ShowProgram at it with the fixture's dialogs and clock. startDesk
 * then constructs the desk over that program with a recording display, runs its load and
 * activation, and returns it. The remaining methods read and change the folder's files and
 * database, or replay a desktop's deactivation and reactivation on the desk.
 */
#include "DeskFixture.h"

#include "support/SqliteFile.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

namespace testsupport {

DeskFixture::DeskFixture(const DeskSettings& settings)
    // The shipped tables without their rows; the rows are the test's.
    : folder_(settings::kGeneration2, From::SqlTables)
{
    // Configurazione gets exactly one row; the call time is fixed at 1000 whatever the settings
    // say.
    folder_.exec(QStringLiteral("INSERT INTO Configurazione (NumerazioneSingola, cartellaMP3, tempochiamata) VALUES (?, ?, 1000)"),
                 {settings.singleNumbering, settings.mp3Folder});
    for (const DeskOperator& o : settings.operators)
        folder_.exec(QStringLiteral("INSERT INTO Utenti (ID, Nominativo, PercorsoFoto) VALUES (?, ?, ?)"),
                     {o.id, o.name, o.photo});
    // Without a seat record PostazioneUtente stays empty; otherwise one row is built column by
    // column, e.g. k = 1 names Posto1ID and binds seats[0].
    if (settings.seatRecord) {
        QStringList names, marks;
        QVariantList values;
        for (int k = 1; k <= 8; ++k) {
            names << QStringLiteral("Posto%1ID").arg(k);
            marks << QStringLiteral("?");
            values << settings.seats[k - 1];
        }
        folder_.exec(QStringLiteral("INSERT INTO PostazioneUtente (%1) VALUES (%2)")
                         .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
    }

    // Both folders start as the same directory; useSeparateWorkingDirectory later moves only the
    // working directory.
    program.ProgramFolder = folder_.path();
    program.WorkingDirectory = folder_.path();
    program.dialogs = &dialogs;
    program.clock = &clock;
}

void DeskFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    folder_.put(name, bytes);
}

std::optional<QByteArray> DeskFixture::readFile(const QString& name) const
{
    if (!folder_.exists(name))
        return std::nullopt;
    return folder_.bytes(name);
}

void DeskFixture::removeFile(const QString& name) const
{
    folder_.remove(name);
}

void DeskFixture::exec(const QString& sql) const
{
    folder_.exec(sql);
}

QVariant DeskFixture::seat(int counter) const
{
    // Opens a new connection per call and reads Posto<counter>ID from the single record.
    return SqliteFile(folder_.database()).integer(QStringLiteral("SELECT Posto%1ID FROM PostazioneUtente").arg(counter));
}

FEbis& DeskFixture::startDesk(bool show)
{
    // A second call replaces the earlier desk, destroying it.
    desk_ = std::make_unique<FEbis>(program, recordingDisplays(display));
    // qFatal aborts the whole test run, not just the current test.
    if (!desk_->Form_Load())
        qFatal("the desk refused to start");
    if (show)
        desk_->show();
    desk_->Form_Activate();
    return *desk_;
}

void DeskFixture::comeBackFromAnotherProgram()
{
    // startDesk must have run first: desk_ is dereferenced unchecked.
    FEbis& d = *desk_;
    auto* app = qGuiApp;
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&d, &deactivate);
    emit app->focusWindowChanged(nullptr);

    emit app->applicationStateChanged(Qt::ApplicationActive);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&d, &activate);
    emit app->focusWindowChanged(d.windowHandle());
}

} // namespace testsupport
