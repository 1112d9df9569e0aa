/*
 * Builds a throwaway settings program for one test. The constructor points the program at two
 * temporary folders and wires in the scripted dialogs and the recording desktop opener. It
 * installs factories that create recording video, browser and speech boxes and remember the latest
 * of each. It then builds the shipped databases, chosen by generation. Helpers write and read
 * files, query or change a settings database, script answers to message boxes and read back what
 * the scripted dialogs recorded.
 */
#include "SettingsFixture.h"

#include "shared_windows/MsgForm.h"
#include "platform/dao/Dao.h"
#include "platform/media/VideoBox.h"
#include "platform/web/BrowserBox.h"
#include "platform/files/TextFile.h"
#include "support/ShippedDatabase.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace settingstest {

Fixture::Fixture(const settings::Generation& generation) : program(generation)
{
    program.ProgramFolder = dir_.path();
    program.WorkingDirectory = workDir_.path();
    program.dialogs = &dialogs;
    program.desktop = &desktop;
    // Each factory keeps the box it made in a QPointer, so a test can inspect the last one; the
    // pointer turns null once the box is destroyed with its parent.
    program.makeVideoBox = [this](QWidget* parent) {
        auto* v = new testsupport::RecordingVideoBox(parent);
        video = v;
        return v;
    };
    program.makeBrowserBox = [this](QWidget* parent) {
        auto* b = new testsupport::RecordingBrowserBox(parent);
        browser = b;
        return b;
    };
    program.makeSpeechBox = [this](QObject* parent) {
        auto* s = new testsupport::RecordingSpeechBox(parent);
        voice = s;
        return s;
    };
    // The databases from the shipped SQL, with their shipped rows.
    if (generation.number >= 3) {
        // Generation number 3 or above gets both QV3 and QV3A databases; any lower generation gets
        // only QV2.
        testsupport::buildShippedDatabaseIn(folder(), testsupport::Shipped::QV3);
        testsupport::buildShippedDatabaseIn(folder(), testsupport::Shipped::QV3A);
    } else {
        testsupport::buildShippedDatabaseIn(folder(), testsupport::Shipped::QV2);
    }
}

Fixture::~Fixture() = default;

void Fixture::put(const QString& path, const QByteArray& b) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Comparing the written count with the size means a short write also stops the run through
    // qFatal.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray Fixture::bytes(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

QVariant Fixture::value(const QString& sql, bool secondFile) const
{
    // Every call opens the database anew; secondFile picks program.secondSettingsFile() instead of
    // settingsFile().
    auto db = dao::Database::open(secondFile ? program.secondSettingsFile() : program.settingsFile());
    auto rs = db->openRecordset(sql);
    // An empty result gives an invalid QVariant, like a Null value.
    if (rs->eof())
        return {};
    return rs->value(0);
}

void Fixture::exec(const QString& sql, const QVariantList& params, bool secondFile) const
{
    auto db = dao::Database::open(secondFile ? program.secondSettingsFile() : program.settingsFile());
    db->execute(sql, params);
}

void Fixture::confirmNextMessage()
{
    // Each call queues one responder; it fails the test when the dialog is not a MsgForm,
    // otherwise presses button 1.
    dialogs.modalResponders.push_back([](QDialog* d) {
        auto* m = qobject_cast<MsgForm*>(d);
        QVERIFY2(m, "the next modal window is not MsgForm");
        m->PB1_Click(1);
    });
}

QStringList Fixture::messages() const
{
    QStringList out;
    for (const auto& s : dialogs.shown) {
        if (s.kind != QLatin1String("modal") || s.windowName != QLatin1String("MsgForm"))
            continue;
        QStringList lines;
        for (const QString& t : s.texts) {
            // Drops the fixed caption, the button labels and empty texts, leaving only the
            // message's own lines.
            if (t.startsWith(QLatin1String("Messaggio x te")) || t == QLatin1String("C&hiudi")
                || t.trimmed() == QLatin1String("&Conferma") || t.isEmpty())
                continue;
            lines << t;
        }
        out << lines.join(QStringLiteral(" / "));
    }
    return out;
}

int Fixture::modalCount(const QString& windowName) const
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == windowName)
            ++n;
    return n;
}

QImage shoot(QWidget* window, const QString& name)
{
    window->show();
    // Processing events lets the show take effect before the grab.
    QCoreApplication::processEvents();
    const QImage img = window->grab().toImage();
    const QByteArray dir = qgetenv("QUEVORA_SHOTS_DIR");
    // The picture is saved only when the variable is set, creating its folder first.
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        img.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return img;
}

}  // namespace settingstest
