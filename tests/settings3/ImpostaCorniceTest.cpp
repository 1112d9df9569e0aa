// The decoration picker over the shipped decorations: the three kinds, the preview, and a picture
// applied to the editor in front of or behind the other elements.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"
#include "support/Ticks.h"

#include "settings3/ImpostaCornice.h"
#include "settings_common/Form1.h"
#include "settings_common/LayoutLoader.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using quevset3::ImpostaCornice;
using namespace testsupport;

namespace {

// Reads the file names of one Tipo from Decorazioni, sorted case-insensitively, which is the order
// the picker must list them in. Tipo 1, 2 and 3 go with the Cornici, Banner and Elementi folders
// in these tests.
QStringList shippedFiles(const ShippedFolderFixture& site, int kind)
{
    QStringList files;
    for (const QVariantList& r : site.rows(QStringLiteral("SELECT File FROM Decorazioni WHERE Tipo = %1 "
                                                          "ORDER BY File COLLATE NOCASE").arg(kind)))
        files << r.first().toString();
    return files;
}

// Builds the path that chosenPath and Label2 must show; for example, kind folder "Cornici" and
// file "a.gif" give folder + "/QV3Decorazioni/Cornici/a.gif".
QString decorationPath(const ShippedFolderFixture& site, const QString& kindFolder, const QString& file)
{
    return site.folder + QStringLiteral("/QV3Decorazioni/") + kindFolder + QLatin1Char('/') + file;
}

// Finds the file's row in the picker's list and clicks the centre of that cell in the grid
// viewport, as a user would. A file that is not listed fails with its name.
void chooseRow(ImpostaCornice& w, const QString& file)
{
    const int row = int(w.listedFiles().indexOf(file));
    QVERIFY2(row >= 0, qPrintable(file));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->visualRect(w.grid->model()->index(row, 0)).center());
}

}  // namespace

// Each slot opens ImpostaCornice over a fresh ShippedFolderFixture and an editor. The editor is
// either a RecordingSurface, whose log, decorationPicture and decorationFront record what was
// applied, or a real Form1.
class ImpostaCorniceTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnFramesAndPreviewsTheFirst();
    void eachKindListsItsDecorations_data();
    void eachKindListsItsDecorations();
    void kindTickedAnyWayIsAppliedAndSaved_data();
    void kindTickedAnyWayIsAppliedAndSaved();
    void kindTickedAnyWayReadsOnce_data();
    void kindTickedAnyWayReadsOnce();
    void applyPutsThePictureInFrontOrBehind_data();
    void applyPutsThePictureInFrontOrBehind();
    void applyBeforeAnyPreviewClearsTheDecoration();
    void closeChangesNothing();
    void captionNamingNoDecorationAppliesNothing_data();
    void captionNamingNoDecorationAppliesNothing();
    void keyboardMovesPreviewEachRow();
    void addedAndMissingPictures();
    void missingTableIsReported();
    void drivenModallyThroughTheFacade();
};

// The picker opens on the first kind with SecondoPiano unticked, lists every frame and previews
// the first. That frame's full path is shown in Label2.
void ImpostaCorniceTest::opensOnFramesAndPreviewsTheFirst()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    QCOMPARE(w.windowTitle(), QStringLiteral("Imposta Cornice"));
    QVERIFY(w.RB1[0]->isChecked());
    QVERIFY(!w.SecondoPiano->isChecked());
    QCOMPARE(w.kind(), 1);
    QCOMPARE(w.kindFolder(), QStringLiteral("Cornici"));
    const QStringList frames = shippedFiles(site, 1);
    // At least two frames must ship for the row-moving checks here and in
    // keyboardMovesPreviewEachRow.
    QVERIFY(frames.size() >= 2);
    QCOMPARE(w.listedFiles(), frames);
    const QString first = decorationPath(site, QStringLiteral("Cornici"), frames.first());
    QCOMPARE(w.chosenPath(), first);
    QCOMPARE(w.Label2->text(), first);
    QVERIFY(QFileInfo(first).isFile());
    QVERIFY(!w.Image1->pixmap().isNull());
    // The preview keeps a fixed size of 257 by 193 pixels.
    QCOMPARE(w.Image1->size(), QSize(257, 193));
    shot(&w, QStringLiteral("ImpostaCornice"));
}

void ImpostaCorniceTest::eachKindListsItsDecorations_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("folder");
    QTest::newRow("frames") << 0 << "Cornici";
    QTest::newRow("banners") << 1 << "Banner";
    QTest::newRow("elements") << 2 << "Elementi";
}

// Ticks each kind and checks that its list, folder and first preview follow, then that the last
// row can be chosen.
void ImpostaCorniceTest::eachKindListsItsDecorations()
{
    QFETCH(int, index);
    QFETCH(QString, folder);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    // (index + 1) % 3 ticks RB1[2] before RB1[1] and RB1[0] before RB1[2], so the tested click is
    // a real change. Index 0 needs nothing, since the picker opens there.
    if (index != 0)
        QTest::mouseClick(w.RB1[size_t((index + 1) % 3)], Qt::LeftButton);   // another kind first
    QTest::mouseClick(w.RB1[size_t(index)], Qt::LeftButton);
    // kind() is 1-based, so RB1[index] gives index + 1.
    QCOMPARE(w.kind(), index + 1);
    QCOMPARE(w.kindFolder(), folder);
    const QStringList files = shippedFiles(site, index + 1);
    QVERIFY(!files.isEmpty());
    QCOMPARE(w.listedFiles(), files);
    QCOMPARE(w.chosenPath(), decorationPath(site, folder, files.first()));
    QVERIFY(!w.Image1->pixmap().isNull());
    // The last row too.
    chooseRow(w, files.last());
    QCOMPARE(w.chosenPath(), decorationPath(site, folder, files.last()));
    QCOMPARE(w.Label2->text(), w.chosenPath());
}

namespace {
// Crosses the five Tick ways with RB1 indexes 0 and 2, giving ten rows. The way is stored as int
// and cast back with Tick(way).
void tickTable()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("index");
    for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code})
        for (int index : {0, 2})
            QTest::addRow("%s, RB1(%d)", qPrintable(tickName(way)), index) << int(way) << index;
}
}  // namespace

// The first and the last kind, ticked each way from " Banner": the kind is listed, "&Applica" puts
// its first picture on the decoration and the editor's save stores that picture in the layout row
// (decoration 1 for the first kind, 25 for the last).
void ImpostaCorniceTest::kindTickedAnyWayIsAppliedAndSaved_data()
{
    tickTable();
}

void ImpostaCorniceTest::kindTickedAnyWayIsAppliedAndSaved()
{
    QFETCH(int, way);
    QFETCH(int, index);
    const QString folder = QStringList{"Cornici", "Banner", "Elementi"}.at(index);
    const int n = index == 0 ? 1 : 25;
    ShippedFolderFixture site(settings::kGeneration3);
    settings_common::Form1 editor(site.program);
    // The editor loads its rows from Layout7 before the picker is built over its document.
    QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("Layout7"), 2).outcome.ok());
    ImpostaCornice w(site.program, editor.document());
    // Label1's caption names the decoration that "&Applica" writes to.
    w.Label1->setText(QStringLiteral("Decorazione %1").arg(n));
    // Starts on the banner kind so that ticking RB1[0] or RB1[2] is a change of kind.
    QVERIFY(tick(w.RB1[1], Tick::Mouse));
    QCOMPARE(w.listedFiles(), shippedFiles(site, 2));

    QAbstractButton* option = w.RB1[size_t(index)];
    QVERIFY(tick(option, Tick(way), w.RB1[1]));
    QVERIFY(option->isChecked());
    QCOMPARE(w.kind(), index + 1);
    QCOMPARE(w.kindFolder(), folder);
    const QStringList files = shippedFiles(site, index + 1);
    QCOMPARE(w.listedFiles(), files);
    const QString picture = decorationPath(site, folder, files.first());
    QCOMPARE(w.chosenPath(), picture);

    // BTN[0] is "&Applica": it accepts the dialog and sets the document's picture for decoration
    // n.
    QTest::mouseClick(w.BTN[0], Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(editor.document().DecorationPicturePath(n), picture);
    // Saving writes the document back, so the Layout7 row named after the decoration holds the
    // picture's path in PercorsoImmagine.
    editor.SaveLayoutRows();
    QCOMPARE(site.value(QStringLiteral("SELECT PercorsoImmagine FROM Layout7 WHERE DescCampo = 'Decorazione %1'").arg(n))
                 .toString(),
             picture);
}

// One tick reads the kind once: over a table that has gone since the window opened, one message.
void ImpostaCorniceTest::kindTickedAnyWayReadsOnce_data()
{
    tickTable();
}

void ImpostaCorniceTest::kindTickedAnyWayReadsOnce()
{
    QFETCH(int, way);
    QFETCH(int, index);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    QVERIFY(tick(w.RB1[1], Tick::Mouse));
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
    // The table is dropped after the banners were already listed, so only the next tick's read can
    // fail.
    site.exec(QStringLiteral("DROP TABLE Decorazioni"));
    // One responder is queued for the message window the failed read raises.
    site.dialogs.modalResponders.push_back({});
    QVERIFY(tick(w.RB1[size_t(index)], Tick(way), w.RB1[1]));
    // Exactly one message window, whichever way the option was ticked.
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(site.dialogs.shown.back().windowName, QStringLiteral("MsgForm"));
    QVERIFY(site.dialogs.shown.back().texts.contains(QStringLiteral("Impossibile leggere le decorazioni:")));
    // After the failed read the list is empty rather than still holding the banners.
    QVERIFY(w.listedFiles().isEmpty());
}

void ImpostaCorniceTest::applyPutsThePictureInFrontOrBehind_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("behind");
    QTest::newRow("first, front") << 1 << false;
    QTest::newRow("7, front") << 7 << false;
    QTest::newRow("7, behind") << 7 << true;
    QTest::newRow("last, behind") << 25 << true;
}

// Applies the last banner to decoration n, in front or behind, and checks that the editor received
// exactly those two calls.
void ImpostaCorniceTest::applyPutsThePictureInFrontOrBehind()
{
    QFETCH(int, n);
    QFETCH(bool, behind);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    w.Label1->setText(QStringLiteral("Decorazione %1").arg(n));
    QTest::mouseClick(w.RB1[1], Qt::LeftButton);
    // The last banner is chosen so that the applied row is not the one preselected on opening.
    const QString banner = shippedFiles(site, 2).last();
    chooseRow(w, banner);
    if (behind)
        QTest::mouseClick(w.SecondoPiano, Qt::LeftButton);
    QTest::mouseClick(w.BTN[0], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const QString path = decorationPath(site, QStringLiteral("Banner"), banner);
    QCOMPARE(editor.decorationPicture.value(n), path);
    QCOMPARE(editor.decorationFront.value(n), !behind);
    // Only decoration n: its picture's path, then its order.
    QCOMPARE(editor.log, (QStringList{QStringLiteral("decoration%1:%2").arg(n).arg(path),
                                      QStringLiteral("order%1:%2").arg(n).arg(behind ? "back" : "front")}));
}

// With no frames shipped, the picker opens with nothing listed or previewed, and applying still
// writes an empty path and front order to decoration 3.
void ImpostaCorniceTest::applyBeforeAnyPreviewClearsTheDecoration()
{
    ShippedFolderFixture site(settings::kGeneration3);
    site.exec(QStringLiteral("DELETE FROM Decorazioni WHERE Tipo = 1"));
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    QVERIFY(w.listedFiles().isEmpty());
    QCOMPARE(w.chosenPath(), QString());
    QVERIFY(w.Image1->pixmap().isNull());
    w.Label1->setText(QStringLiteral("Decorazione 3"));
    w.BTN[0]->click();
    // The "untouched" default tells an empty path that was written apart from no write at all.
    QCOMPARE(editor.decorationPicture.value(3, QStringLiteral("untouched")), QString());
    QCOMPARE(editor.log, (QStringList{QStringLiteral("decoration3:"), QStringLiteral("order3:front")}));
}

void ImpostaCorniceTest::closeChangesNothing()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    w.Label1->setText(QStringLiteral("Decorazione 5"));
    QTest::mouseClick(w.RB1[2], Qt::LeftButton);
    QTest::mouseClick(w.SecondoPiano, Qt::LeftButton);
    // BTN[1] closes the picker without applying, even after the kind and SecondoPiano were
    // changed.
    QTest::mouseClick(w.BTN[1], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(editor.log.isEmpty());
}

// Captions that name no decoration: a number outside 1..25, no number, or two blanks before the
// number.
void ImpostaCorniceTest::captionNamingNoDecorationAppliesNothing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << "Decorazione 0";
    QTest::newRow("26") << "Decorazione 26";
    QTest::newRow("no number") << "Decorazione";
    QTest::newRow("two blanks") << "Decorazione  7";
}

void ImpostaCorniceTest::captionNamingNoDecorationAppliesNothing()
{
    QFETCH(QString, caption);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    w.Label1->setText(caption);
    // Applying hides the window but reaches the editor with nothing.
    w.BTN[0]->click();
    QVERIFY(!w.isVisible());
    QVERIFY(editor.log.isEmpty());
}

void ImpostaCorniceTest::keyboardMovesPreviewEachRow()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    const QStringList frames = shippedFiles(site, 1);
    w.grid->setFocus();
    for (int i = 1; i < frames.size(); ++i) {
        // Each Down key moves the preview to the next frame and updates Label2 with it.
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(w.chosenPath(), decorationPath(site, QStringLiteral("Cornici"), frames[i]));
        QCOMPARE(w.Label2->text(), w.chosenPath());
    }
    // Ctrl+Home returns the selection, and with it the preview, to the first frame.
    QTest::keyClick(w.grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w.chosenPath(), decorationPath(site, QStringLiteral("Cornici"), frames.first()));
}

void ImpostaCorniceTest::addedAndMissingPictures()
{
    ShippedFolderFixture site(settings::kGeneration3);
    // A picture the user added (an ID past the shipped ones) whose file is not in the folder.
    site.exec(QStringLiteral("INSERT INTO Decorazioni (File, Tipo) VALUES ('aaa_manca.gif', 2)"));
    QVERIFY(site.value(QStringLiteral("SELECT ID FROM Decorazioni WHERE File = 'aaa_manca.gif'")).toInt() >= 172);
    RecordingSurface editor;
    ImpostaCornice w(site.program, editor);
    w.RB1[1]->click();
    // The added name is expected to sort first among the banners, so it is the preselected row.
    QCOMPARE(w.listedFiles().first(), QStringLiteral("aaa_manca.gif"));
    const QString missing = decorationPath(site, QStringLiteral("Banner"), QStringLiteral("aaa_manca.gif"));
    QCOMPARE(w.chosenPath(), missing);
    QCOMPARE(w.Label2->text(), missing);
    // A listed file that is absent from the folder leaves the preview empty and shows a text in
    // its place, while its path is still chosen.
    QVERIFY(w.Image1->pixmap().isNull());
    QCOMPARE(w.Image1->text(), QStringLiteral("Immagine non disponibile"));
    // The next row shows its picture again.
    QTest::keyClick(w.grid, Qt::Key_Down);
    QVERIFY(!w.Image1->pixmap().isNull());
}

void ImpostaCorniceTest::missingTableIsReported()
{
    ShippedFolderFixture site(settings::kGeneration3);
    site.exec(QStringLiteral("DROP TABLE Decorazioni"));
    RecordingSurface editor;
    // A responder is queued before construction, because the picker reads the table while it is
    // being built.
    site.dialogs.modalResponders.push_back({});
    ImpostaCornice w(site.program, editor);
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(site.dialogs.shown.back().windowName, QStringLiteral("MsgForm"));
    QVERIFY(site.dialogs.shown.back().texts.contains(QStringLiteral("Impossibile leggere le decorazioni:")));
    QVERIFY(w.listedFiles().isEmpty());
    w.Label1->setText(QStringLiteral("Decorazione 2"));
    w.BTN[0]->click();
    // Applying after the failed read still writes an empty path to decoration 2.
    QCOMPARE(editor.decorationPicture.value(2, QStringLiteral("untouched")), QString());
}

// showImpostaCornice opens the picker for decoration 12 as a modal dialog. The queued responder
// checks the caption, picks the elements kind and applies; afterwards decoration 12 holds the
// first element's path, in front.
void ImpostaCorniceTest::drivenModallyThroughTheFacade()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    const QString element = shippedFiles(site, 3).first();
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<ImpostaCornice*>(d);
        QVERIFY(w);
        QCOMPARE(w->Label1->text(), QStringLiteral("Decorazione 12"));
        QTest::mouseClick(w->RB1[2], Qt::LeftButton);
        QTest::mouseClick(w->BTN[0], Qt::LeftButton);
    });
    quevset3::showImpostaCornice(site.program, editor, 12);
    QCOMPARE(site.dialogs.shown.front().windowName, QStringLiteral("ImpostaCornice"));
    const QStringList texts = site.dialogs.shown.front().texts;
    for (const char* t : {"Decorazione 12", " Cornici", " Banner", " Elementi", " Porta in secondo piano",
                          "Immagini Decorazioni", "&Applica", "C&hiudi"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // The path is the first element because ticking the kind preselects its first row.
    QCOMPARE(editor.decorationPicture.value(12), decorationPath(site, QStringLiteral("Elementi"), element));
    QCOMPARE(editor.decorationFront.value(12), true);
}

QUEVORA_TEST(ImpostaCorniceTest)
#include "ImpostaCorniceTest.moc"
