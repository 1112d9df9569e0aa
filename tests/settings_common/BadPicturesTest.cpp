// Every place of the settings programs that shows or previews a picture, given in its place what a
// shared folder may hold instead: a FIFO nobody writes to, a link to /dev/zero, a folder, a PNG
// claiming 60000 x 60000 pixels, random bytes. Each call must come back at once (a watchdog ends the
// program otherwise), leave the picture box empty and keep the stored path.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/TestMain.h"

#include "settings3/ImpostaCornice.h"
#include "settings3/StartPictures.h"
#include "settings3/display_content/Elementi.h"
#include "settings3/display_content/SfondoChiamata.h"
#include "settings3/panels/ListPanels.h"
#include "settings_common/FileLists.h"
#include "settings_common/Form1.h"
#include "settings_common/ImpostaSfondo.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/NamedList.h"
#include "settings_common/Previews.h"
#include "support/BadFiles.h"

#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// Registers BadFile with Qt's meta-type system, so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(testsupport::BadFile)

using settings_common::Form1;
using testsupport::BadFile;
using namespace testsupport;

namespace {

// Each value picks one case of the switch in badPictureLeavesTheBoxEmpty. The data function pairs
// every value with every bad-file kind.
enum class Place {
    EditorBackground2,      // "Carica Layout selezionato" of Quevset2: the layout's background picture
    EditorBackground3,      // the same in Quevset3
    EditorBaseBackground3,  // Quevset3's base layout: its fixed background file
    EditorDecoration3,      // Quevset3: a decoration's picture
    BackgroundPicker,       // " Sfondo ": the picked file's preview
    DecorationPicker,       // the editor's decoration picker: a listed decoration
    OperatorPanel,          // Quevset3 "  Gestione Utenti/Servizi": the operator's photo
    DecorationsWindow,      // Quevset3's decorations window: a listed decoration
    CallBackgrounds,        // Quevset3's call-panel backgrounds: a listed picture
    PicturePreview,         // the playlists' picture preview
    StartLogo,              // Quevset3's start window logo
};

// Picks the row at zero-based offset row, counted from the table's smallest rowid. For example,
// row 47 on a table whose first rowid is 1 names rowid 48. The clause starts with a space so it
// can be appended straight after an UPDATE's SET list.
QString rowWhere(const QString& table, int row)
{
    return QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) + %1 FROM %2)").arg(row).arg(table);
}

// Turns the label's pixmap into a QImage so two previews can be compared with QCOMPARE. A label
// without a picture gives a null image.
QImage imageOf(const QLabel* label)
{
    return label->pixmap().toImage();
}

}  // namespace

// Needed for the same reason as BadFile: Place is a QTest data column.
Q_DECLARE_METATYPE(Place)

class BadPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void badPictureLeavesTheBoxEmpty_data();
    void badPictureLeavesTheBoxEmpty();
};

// Adds one row per place and bad-file kind, tagged "place, kind". The test hands that tag to its
// watchdog, so a hang names the case that hung.
void BadPicturesTest::badPictureLeavesTheBoxEmpty_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<BadFile>("kind");
    const std::pair<Place, const char*> places[] = {
        {Place::EditorBackground2, "editor 2 background"},
        {Place::EditorBackground3, "editor 3 background"},
        {Place::EditorBaseBackground3, "editor 3 base background"},
        {Place::EditorDecoration3, "editor 3 decoration"},
        {Place::BackgroundPicker, "background picker"},
        {Place::DecorationPicker, "decoration picker"},
        {Place::OperatorPanel, "operator panel"},
        {Place::DecorationsWindow, "decorations window"},
        {Place::CallBackgrounds, "call-panel backgrounds"},
        {Place::PicturePreview, "picture preview"},
        {Place::StartLogo, "start logo"},
    };
    // The row count is the eleven places times the number of kinds allBadFiles returns.
    for (const auto& [place, name] : places)
        for (const BadFile kind : testsupport::allBadFiles())
            QTest::addRow("%s, %s", name, testsupport::badFileName(kind)) << place << kind;
}

void BadPicturesTest::badPictureLeavesTheBoxEmpty()
{
    QFETCH(Place, place);
    QFETCH(BadFile, kind);
    // Only EditorBackground2 builds a generation 2 folder. EditorBackground3 and every other place
    // use generation 3.
    const bool generation2 = place == Place::EditorBackground2;
    ShippedFolderFixture site(generation2 ? settings::kGeneration2 : settings::kGeneration3);
    // The data tag names the case for each Watchdog below.
    const QString what = QString::fromLatin1(QTest::currentDataTag());

    switch (place) {
    case Place::EditorBackground2:
    // Both editor cases run the same steps on table Layout3. Only the generation of the fixture
    // differs.
    case Place::EditorBackground3: {
        const QString table = QStringLiteral("Layout3");
        const QString bad = site.folder + QStringLiteral("/sfondo.jpg");
        testsupport::makeBadFile(bad, kind);
        // Points row 47 of Layout3 at the bad file through its absolute path before the editor
        // reads the table.
        site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = ?").arg(table) + rowWhere(table, 47), {bad});
        Form1 editor(site.program);
        {
            // The watchdog lives only until the closing brace, so it guards the load and not the
            // checks that follow.
            const testsupport::Watchdog watchdog(what);
            QVERIFY(settings_common::FillEditorFromTable(editor, table, 2).outcome.ok());
        }
        QVERIFY(editor.picture().isNull());
        QCOMPARE(editor.Label2->text(), bad);   // the stored path is kept, and saved back as it was
        break;
    }
    // No database row changes here: the base layout's fixed background file itself is replaced by
    // the bad file.
    case Place::EditorBaseBackground3: {
        const QString bad = site.folder + QStringLiteral("/QV3SfondiHD/FH_grigio_8post_.jpg");
        testsupport::makeBadFile(bad, kind);
        Form1 editor(site.program);
        {
            const testsupport::Watchdog watchdog(what);
            QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("LayoutBase"), 2).outcome.ok());
        }
        QVERIFY(editor.picture().isNull());
        break;
    }
    case Place::EditorDecoration3: {
        const QString table = QStringLiteral("Layout5");
        const QString bad = site.folder + QStringLiteral("/QV3Decorazioni/Banner/banner_orari.gif");
        testsupport::makeBadFile(bad, kind);
        // The row stores a backslash-separated path relative to the folder, while the bad file is
        // made under its absolute path. The check below expects this stored form back unchanged.
        const QString stored = QStringLiteral("QV3Decorazioni\\Banner\\banner_orari.gif");
        // Row 50 of Layout5 gets Visibile -1 and the relative path.
        site.exec(QStringLiteral("UPDATE %1 SET Visibile = -1, PercorsoImmagine = ?").arg(table) + rowWhere(table, 50), {stored});
        Form1 editor(site.program);
        {
            const testsupport::Watchdog watchdog(what);
            QVERIFY(settings_common::FillEditorFromTable(editor, table, 2).outcome.ok());
        }
        // Index 1 of Image1 is the box that DecorationPicturePath(1) refers to below.
        QVERIFY(editor.Image1[1]->pixmap().isNull());
        QCOMPARE(editor.document().DecorationPicturePath(1), stored);
        break;
    }
    case Place::BackgroundPicker: {
        // Both files start as real 40 x 30 pictures so the picker lists them. Only cattivo.jpg is
        // made bad, after the listing.
        const QString good = writePicture(site.folder + QStringLiteral("/buono.jpg"), 40, 30);
        // Listed as a picture, then replaced (a folder lists no FIFO, device or folder as a file).
        const QString bad = writePicture(site.folder + QStringLiteral("/cattivo.jpg"), 40, 30);
        RecordingSurface editor;
        settings_common::ImpostaSfondo w(site.program, editor);
        // Choosing the good file first gives the picker a preview and a path that the bad choice
        // must leave in place.
        w.File1->setCurrentRow(int(w.File1->fileNames().indexOf(QStringLiteral("buono.jpg"))));
        QCOMPARE(w.chosenPath(), good);
        // The row is looked up while cattivo.jpg is still a real picture. Only then is it made
        // bad.
        const int row = int(w.File1->fileNames().indexOf(QStringLiteral("cattivo.jpg")));
        QVERIFY(row >= 0);
        testsupport::makeBadFile(bad, kind);
        // The preview as it stands before the bad pick, to show later that the bad pick did not
        // change it.
        const QImage before = imageOf(w.Image1);
        {
            const testsupport::Watchdog watchdog(what);
            w.File1->setCurrentRow(row);
        }
        // Not a picture: the last good choice and its preview stay, and the message says why.
        QCOMPARE(w.chosenPath(), good);
        QCOMPARE(imageOf(w.Image1), before);
        // The failed pick must raise exactly one dialog.
        QCOMPARE(site.dialogs.shown.size(), size_t(1));
        break;
    }
    case Place::DecorationPicker: {
        const QString bad = site.folder + QStringLiteral("/QV3Decorazioni/Cornici/cornice_oro.gif");
        testsupport::makeBadFile(bad, kind);
        RecordingSurface editor;
        quevset3::ImpostaCornice w(site.program, editor);
        // The index in listedFiles is used as the grid row, so the grid must list the files in
        // that order.
        const int row = int(w.listedFiles().indexOf(QStringLiteral("cornice_oro.gif")));
        QVERIFY(row >= 0);
        {
            const testsupport::Watchdog watchdog(what);
            // A real mouse click on the centre of cell (row, 0) goes through the grid's own click
            // handling, not a direct call.
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                              w.grid->visualRect(w.grid->model()->index(row, 0)).center());
        }
        // The bad file still becomes the chosen path even though it gave no picture.
        QCOMPARE(w.chosenPath(), bad);
        QVERIFY(w.Image1->pixmap().isNull());
        QCOMPARE(w.Image1->text(), QStringLiteral("Immagine non disponibile"));
        break;
    }
    case Place::OperatorPanel: {
        const QString bad = site.folder + QStringLiteral("/foto.jpg");
        testsupport::makeBadFile(bad, kind);
        // Without a WHERE clause every operator row gets the bad path.
        site.exec(QStringLiteral("UPDATE Utenti SET percorsofoto = ?"), {bad});
        quevset3::UtentiBox box(site.program);
        {
            const testsupport::Watchdog watchdog(what);
            // Both the opening and the photo display run under the watchdog, since either may load
            // the photo.
            box.Open();
            box.ShowCurrentPhoto();
        }
        QVERIFY(box.list().rowCount() > 0);
        QCOMPARE(box.list().currentSecond(), bad);
        QVERIFY(!box.photoShown());
        // The stored paths are kept.
        QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM Utenti WHERE percorsofoto IS NOT '%1'").arg(bad)).toInt(), 0);
        break;
    }
    case Place::DecorationsWindow: {
        const QString bad = site.folder + QStringLiteral("/QV3Decorazioni/Cornici/cornice_oro.gif");
        testsupport::makeBadFile(bad, kind);
        quevset3::Elementi w(site.program);
        // Searches column 0 for the file name. Items may be missing, hence the null check. If the
        // name is listed twice, the last row found wins.
        int row = -1;
        for (int r = 0; r < w.grid->rowCount(); ++r)
            if (w.grid->item(r, 0) && w.grid->item(r, 0)->text() == QLatin1String("cornice_oro.gif"))
                row = r;
        QVERIFY(row >= 0);
        {
            const testsupport::Watchdog watchdog(what);
            // Selects the cell, then calls the row handler directly so the picture load runs
            // inside the watchdog.
            w.grid->setCurrentCell(row, 0);
            w.grid_RowChosen();
        }
        QCOMPARE(w.currentPicture(), bad);
        QVERIFY(w.Image1->pixmap().isNull());
        QCOMPARE(w.Image1->text(), QStringLiteral("Immagine non presente"));
        break;
    }
    case Place::CallBackgrounds: {
        // Listed as a picture, then replaced.
        const QString bad = writePicture(site.subfolder(QStringLiteral("QV3Immagini")) + QStringLiteral("/cattivo.jpg"), 40, 30);
        quevset3::SfondoChiamata w(site.program);
        const int row = int(w.File1->fileNames().indexOf(QStringLiteral("cattivo.jpg")));
        QVERIFY(row >= 0);
        testsupport::makeBadFile(bad, kind);
        {
            const testsupport::Watchdog watchdog(what);
            // Calls the click handler directly with the listed row.
            w.File1_Click(row);
        }
        QVERIFY(w.Image1->pixmap().isNull());
        QCOMPARE(w.Image1->text(), QStringLiteral("Immagine non leggibile"));
        break;
    }
    case Place::PicturePreview: {
        const QString bad = site.folder + QStringLiteral("/foto.jpg");
        testsupport::makeBadFile(bad, kind);
        settings_common::AnteprimaImmagini w;
        {
            const testsupport::Watchdog watchdog(what);
            // setPicture must report failure as well as leaving the box empty.
            QVERIFY(!w.setPicture(bad));
        }
        QVERIFY(w.Image1->pixmap().isNull());
        break;
    }
    case Place::StartLogo: {
        // Replaces the start logo file in the folder with the bad file.
        testsupport::makeBadFile(quevset3::startLogoFile(site.folder), kind);
        QImage logo;
        {
            const testsupport::Watchdog watchdog(what);
            logo = quevset3::startLogo(site.folder, QSize(120, 90)).toImage();
        }
        // The drawn logo, as without the file.
        QCOMPARE(logo, quevset3::startLogo(QString(), QSize(120, 90)).toImage());
        break;
    }
    }
}

QUEVORA_TEST(BadPicturesTest)
#include "BadPicturesTest.moc"
