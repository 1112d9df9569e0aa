// The background picture picker: the three lists, the preview with the picture's own size, setting
// and removing the editor's background, all driven through the dialog facade.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "settings_common/FileLists.h"
#include "settings_common/ImpostaSfondo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using settings_common::ImpostaSfondo;
using namespace testsupport;

namespace {

// indexOf gives -1 for a name not listed, and clickFile relies on that.
int rowOf(const settings_common::FileList* list, const QString& name)
{
    return int(list->fileNames().indexOf(name));
}

void clickFile(ImpostaSfondo& w, const QString& name)
{
    // Choosing a row in the file list is how these tests click a file. On a missing name the check
    // records the failure and returns from this helper only, leaving the current row unchanged.
    const int row = rowOf(w.File1, name);
    QVERIFY2(row >= 0, qPrintable(name + QStringLiteral(" not listed")));
    w.File1->setCurrentRow(row);
}

}  // namespace

// Each test builds its own shipped folder and RecordingSurface, so no state carries over between
// tests.
class ImpostaSfondoTest : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheProgramFolderWithPicturesOnly_data();
    void opensAtTheProgramFolderWithPicturesOnly();
    void clickShowsThePictureWithItsOwnSize_data();
    void clickShowsThePictureWithItsOwnSize();
    void setAndRemoveTheBackground();
    void setBeforeAnyClickRemovesTheBackground();
    void unreadablePictureChangesNothing();
    void driveChangeShowsItsRoot();
    void foldersOpenFromTheListAndFromTheFolderPicker();
    void drivenModallyThroughTheFacade();
};

void ImpostaSfondoTest::opensAtTheProgramFolderWithPicturesOnly_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    // Only .jpg and .bmp are listed, in any letter case; .png, .gif and .jpeg are left out even
    // though they are pictures. The listed column gives the expected order.
    QTest::newRow("jpg and bmp, any case") << QStringList{"a.jpg", "B.BMP", "c.Jpg", "d.png", "e.gif", "f.jpeg"}
                                            << QStringList{"a.jpg", "B.BMP", "c.Jpg"};
    // A folder holding only png files lists nothing.
    QTest::newRow("only png") << QStringList{"x.png", "y.PNG"} << QStringList{};
}

void ImpostaSfondoTest::opensAtTheProgramFolderWithPicturesOnly()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    ShippedFolderFixture site(settings::kGeneration3);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    for (const QString& f : files)
        writeBytes(pics + QLatin1Char('/') + f, "x");
    // WorkingDirectory is set before the window is built, because that is where the window opens.
    site.program.WorkingDirectory = pics;
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    QCOMPARE(w.File1->pattern(), QStringLiteral("*.jpg;*.bmp"));
    QCOMPARE(w.Dir1->path(), QDir(pics).absolutePath());
    QCOMPARE(w.File1->path(), QDir(pics).absolutePath());
    QCOMPARE(w.File1->fileNames(), listed);
    // No file counts as chosen until one is clicked.
    QCOMPARE(w.chosenPath(), QString());
    QCOMPARE(w.windowTitle(), QStringLiteral("Imposta Sfondo schermata FrontEnd"));
}

void ImpostaSfondoTest::clickShowsThePictureWithItsOwnSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The rows cover a large landscape picture, the smallest possible one, and a portrait with an
    // upper-case extension.
    QTest::newRow("full HD jpg") << "hd.jpg" << 1920 << 1080;
    QTest::newRow("tiny bmp") << "one.bmp" << 1 << 1;
    QTest::newRow("portrait upper-case JPG") << "TALL.JPG" << 300 << 2000;
}

void ImpostaSfondoTest::clickShowsThePictureWithItsOwnSize()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    ShippedFolderFixture site(settings::kGeneration3);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    writePicture(pics + QLatin1Char('/') + name, width, height);
    // A second picture makes the list hold more than the one clicked.
    writePicture(pics + QStringLiteral("/other.jpg"), 640, 480);
    site.program.WorkingDirectory = pics;
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    clickFile(w, name);
    QCOMPARE(w.chosenPath(), pics + QLatin1Char('/') + name);
    QCOMPARE(w.F1->text(), QString::number(width));
    QCOMPARE(w.F2->text(), QString::number(height));
    // The preview box keeps its designed size and stretches the picture to it.
    QCOMPARE(w.Image1->size(), QSize(529, 393));
    QVERIFY(w.Image1->hasScaledContents());
    // The pixmap keeps the picture's size, e.g. 1920x1080, while the 529x393 label stretches it.
    QCOMPARE(w.Image1->pixmap().size(), QSize(width, height));
    // Nothing reaches the editor before "Imposta".
    QVERIFY(editor.log.isEmpty());
    shot(&w, QStringLiteral("ImpostaSfondo"));
}

void ImpostaSfondoTest::setAndRemoveTheBackground()
{
    // Generation 2 here, so setting and removing work without the generation 3 files.
    ShippedFolderFixture site(settings::kGeneration2);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    const QString a = writePicture(pics + QStringLiteral("/a.jpg"), 64, 48);
    const QString b = writePicture(pics + QStringLiteral("/b.bmp"), 32, 32);
    site.program.WorkingDirectory = pics;
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    clickFile(w, QStringLiteral("a.jpg"));
    w.PushButton1->click();
    QCOMPARE(editor.background, a);
    QCOMPARE(editor.caption, a);
    // Pressed again with another picture, the newest choice wins; the window stays open.
    clickFile(w, QStringLiteral("b.bmp"));
    w.PushButton1->click();
    QCOMPARE(editor.background, b);
    QCOMPARE(editor.caption, b);
    // PushButton3 clears both to "", which RecordingSurface accepts as no background, and shows no
    // message box.
    w.PushButton3->click();
    QCOMPARE(editor.background, QString());
    QCOMPARE(editor.caption, QString());
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 0);
}

void ImpostaSfondoTest::setBeforeAnyClickRemovesTheBackground()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    editor.background = QStringLiteral("/old.jpg");
    editor.caption = QStringLiteral("/old.jpg");
    ImpostaSfondo w(site.program, editor);
    // With nothing chosen the chosen path is empty, so pressing PushButton1 clears the background
    // rather than keeping "/old.jpg".
    w.PushButton1->click();
    QCOMPARE(editor.background, QString());
    QCOMPARE(editor.caption, QString());
}

void ImpostaSfondoTest::unreadablePictureChangesNothing()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    const QString good = writePicture(pics + QStringLiteral("/good.jpg"), 100, 50);
    // Text bytes under a .jpg name, so the file is listed but cannot be read as a picture.
    writeBytes(pics + QStringLiteral("/broken.jpg"), "not a picture at all");
    site.program.WorkingDirectory = pics;
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    clickFile(w, QStringLiteral("good.jpg"));
    clickFile(w, QStringLiteral("broken.jpg"));
    // The failure shows a message naming the file, while the earlier choice and its sizes 100 and
    // 50 stay.
    QVERIFY(site.dialogs.lastMessage().contains(QStringLiteral("broken.jpg")));
    QCOMPARE(w.chosenPath(), good);
    QCOMPARE(w.F1->text(), QStringLiteral("100"));
    QCOMPARE(w.F2->text(), QStringLiteral("50"));
    w.PushButton1->click();
    QCOMPARE(editor.background, good);
}

void ImpostaSfondoTest::driveChangeShowsItsRoot()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString one = site.subfolder(QStringLiteral("disco1"));
    const QString two = site.subfolder(QStringLiteral("disco2"));
    site.subfolder(QStringLiteral("disco2/foto"));
    writePicture(two + QStringLiteral("/radice.jpg"), 20, 10);
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    // Two temporary folders stand in for drives, so the test does not depend on the machine's real
    // drives.
    w.Drive1->setDrives({one, two});
    w.Drive1->setCurrentIndex(1);
    QCOMPARE(w.Dir1->path(), two);
    QCOMPARE(w.Dir1->subfolders(), QStringList{QStringLiteral("foto")});
    QCOMPARE(w.File1->fileNames(), QStringList{QStringLiteral("radice.jpg")});
    clickFile(w, QStringLiteral("radice.jpg"));
    // One separator between the folder and the name, also right under a drive's root.
    QCOMPARE(w.chosenPath(), two + QStringLiteral("/radice.jpg"));
    // Switching back to disco1 shows an empty file list, since that folder holds no pictures.
    w.Drive1->setCurrentIndex(0);
    QCOMPARE(w.Dir1->path(), one);
    QVERIFY(w.File1->fileNames().isEmpty());
    // The real drive list always offers the root of the file system first.
    settings_common::DriveList real;
    QVERIFY(!real.drives().isEmpty());
    QCOMPARE(real.drives().first(), QStringLiteral("/"));
}

void ImpostaSfondoTest::foldersOpenFromTheListAndFromTheFolderPicker()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString top = site.subfolder(QStringLiteral("Sfondi"));
    const QString sub = site.subfolder(QStringLiteral("Sfondi/Estate"));
    writePicture(sub + QStringLiteral("/mare.jpg"), 10, 10);
    const QString elsewhere = site.subfolder(QStringLiteral("Altrove"));
    writePicture(elsewhere + QStringLiteral("/monti.bmp"), 10, 10);
    site.program.WorkingDirectory = top;
    RecordingSurface editor;
    ImpostaSfondo w(site.program, editor);
    QCOMPARE(w.Dir1->subfolders(), QStringList{QStringLiteral("Estate")});
    // Opening a subfolder from the folder list (Enter or double click).
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < w.Dir1->count(); ++i)
        if (w.Dir1->item(i)->text().trimmed() == QLatin1String("Estate"))
            item = w.Dir1->item(i);
    QVERIFY(item);
    // Emitting itemActivated directly stands for Enter or a double click.
    emit w.Dir1->itemActivated(item);
    QCOMPARE(w.Dir1->path(), sub);
    QCOMPARE(w.File1->fileNames(), QStringList{QStringLiteral("mare.jpg")});
    // The folder picker of the facade: cancelled changes nothing, a choice opens that folder.
    site.dialogs.folderAnswers.push_back(std::nullopt);
    w.Sfoglia->click();
    QCOMPARE(w.Dir1->path(), sub);
    site.dialogs.folderAnswers.push_back(elsewhere);
    w.Sfoglia->click();
    // The facade records the folder the picker was opened at, which is the subfolder opened just
    // before.
    QCOMPARE(site.dialogs.shown.back().texts, QStringList{sub});
    QCOMPARE(w.Dir1->path(), elsewhere);
    QCOMPARE(w.File1->fileNames(), QStringList{QStringLiteral("monti.bmp")});
}

void ImpostaSfondoTest::drivenModallyThroughTheFacade()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    const QString hd = writePicture(pics + QStringLiteral("/hd.jpg"), 1920, 1080);
    site.program.WorkingDirectory = pics;
    RecordingSurface editor;
    bool stillOpenAfterSet = false;
    // The responder runs while showImpostaSfondo holds the window modal: it picks hd.jpg, presses
    // PushButton1, records whether the window is still visible, then presses Command5.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<ImpostaSfondo*>(d);
        QVERIFY(w);
        clickFile(*w, QStringLiteral("hd.jpg"));
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        stillOpenAfterSet = w->isVisible();
        QTest::mouseClick(w->Command5, Qt::LeftButton);
    });
    settings_common::showImpostaSfondo(site.program, editor);
    // Exactly one modal window was shown, and it is this picker.
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(site.dialogs.shown.front().windowName, QStringLiteral("ImpostaSfondo"));
    const QStringList texts = site.dialogs.shown.front().texts;
    // Each caption is checked as a whole text, with the mnemonic ampersand of "C&hiudi" included.
    for (const char* t : {"Selezione File", "Anteprima Foto", "Misure Immagine", "Larghezza", "Altezza", "Imposta",
                          "Elimina", "C&hiudi"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // Setting the background must not close the window.
    QVERIFY(stillOpenAfterSet);
    QCOMPARE(editor.background, hd);
    QCOMPARE(editor.caption, hd);
}

QUEVORA_TEST(ImpostaSfondoTest)
#include "ImpostaSfondoTest.moc"
