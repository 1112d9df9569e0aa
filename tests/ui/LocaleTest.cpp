// Fonts and language of every window: the design font Tahoma with its real bold face, the Debian
// fonts standing for Windows fonts Debian does not ship, and Qt's standard dialogs in Italian.
#include "support/TestMain.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Translations.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// The ink of a text drawn in black on white: the sum of the darkness of every pixel.
qint64 inkOf(const QFont& font, const QString& text)
{
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// A family name without the foundry that Qt adds when two foundries have the family ("P052 [urw]").
QString bare(const QString& family)
{
    const qsizetype at = family.indexOf(QStringLiteral(" ["));
    return at < 0 ? family : family.left(at);
}

bool installed(const QString& family)
{
    for (const QString& f : QFontDatabase::families())
        if (bare(f).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList texts(const QWidget& window)
{
    QStringList out;
    for (const QLabel* l : window.findChildren<QLabel*>())
        out << l->text();
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        out << b->text();
    return out;
}

} // namespace

class LocaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ui::registerDesignFonts()); }
    // The language and the default locale back as they were for the classes that run after this one.
    void cleanupTestCase()
    {
        QLocale::setDefault(QLocale::system());
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The bold labels ("1".."8" beside the lamps, the headings) are drawn with Tahoma's own bold
    // face, which is visibly heavier than the regular one.
    void boldTahomaIsBold_data()
    {
        QTest::addColumn<double>("points");
        QTest::newRow("8.25") << 8.25;
        QTest::newRow("11.25") << 11.25;
        QTest::newRow("24") << 24.0;
    }
    void boldTahomaIsBold()
    {
        QFETCH(double, points);
        const QFont regular = ui::designFont(points, false);
        const QFont bold = ui::designFont(points, true);
        QCOMPARE(QFontInfo(regular).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QVERIFY(!QFontInfo(regular).bold());
        QVERIFY(QFontInfo(bold).bold());
        const QString text = QStringLiteral("Postazione 8 Attendere");
        const qint64 light = inkOf(regular, text);
        const qint64 heavy = inkOf(bold, text);
        QVERIFY2(light > 0, "nothing was drawn");
        QVERIFY2(heavy > light * 5 / 4, qPrintable(QStringLiteral("bold ink %1, regular ink %2").arg(heavy).arg(light)));
    }

    // A Windows font that Debian does not ship is shown in its substitute, never in the default sans.
    void windowsFontsHaveTheirSubstitute_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("substitute");
        QTest::addColumn<QString>("package");
        for (const ui::FontSubstitute& s : ui::fontSubstitutes())
            QTest::newRow(qPrintable(s.family)) << s.family << s.substitute << s.package;
    }
    void windowsFontsHaveTheirSubstitute()
    {
        QFETCH(QString, family);
        QFETCH(QString, substitute);
        QFETCH(QString, package);
        // The package is installed by the project.
        QFile packages(qEnvironmentVariable("QUEVORA_SOURCE_DIR") + QStringLiteral("/scripts/packages.txt"));
        QVERIFY(packages.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(packages.readAll()).split(u'\n').contains(package),
                 qPrintable(package + " is not in scripts/packages.txt"));
        QVERIFY2(installed(substitute), qPrintable(substitute + " is not installed"));
        if (installed(family))
            QSKIP("the Windows font itself is installed here");
        for (bool bold : {false, true}) {
            QFont f(family, 20);
            f.setBold(bold);
            QCOMPARE(bare(QFontInfo(f).family()), substitute);
        }
    }

    // Every family the windows and the shipped layouts name is drawn in itself or in its substitute.
    void namedFamiliesAreShown_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Tahoma (every window)") << "Tahoma" << "Tahoma";
        QTest::newRow("Segoe Print (the desk's heading)") << "Segoe Print" << "Comic Neue";
        QTest::newRow("DejaVu Sans (the shipped layouts)") << "DejaVu Sans" << "DejaVu Sans";
    }
    void namedFamiliesAreShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, shown);
        if (family != shown && installed(family))
            QSKIP("the Windows font itself is installed here");
        QCOMPARE(bare(QFontInfo(QFont(family, 12)).family()), shown);
    }

    // Qt's own dialogs and message-box buttons speak Italian like the rest of the program. Changes
    // the program's language and default locale (cleanupTestCase puts them back).
    void standardDialogsSpeakItalian()
    {
        QVERIFY(ui::installItalian(*QCoreApplication::instance()));
        QCOMPARE(QLocale().language(), QLocale::Italian);

        QMessageBox box(QMessageBox::Question, QStringLiteral("Quevora"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sì"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&No"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annulla"));

        QFileDialog files(nullptr, QStringLiteral("Selezionare la cartella"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setFileMode(QFileDialog::Directory);
        QVERIFY2(texts(files).contains(QStringLiteral("Cerca in:")), qPrintable(texts(files).join(" | ")));

        QColorDialog colors;
        colors.setOption(QColorDialog::DontUseNativeDialog);
        QVERIFY2(texts(colors).contains(QStringLiteral("&Rosso:")), qPrintable(texts(colors).join(" | ")));

        QFontDialog fonts;
        fonts.setOption(QFontDialog::DontUseNativeDialog);
        QVERIFY2(texts(fonts).contains(QStringLiteral("&Carattere")), qPrintable(texts(fonts).join(" | ")));
    }
};

QUEVORA_TEST(LocaleTest)

#include "LocaleTest.moc"
