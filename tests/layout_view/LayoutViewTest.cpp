// A layout row shown on a label, a text box and a picture box, and read back.
#include "layout_view/LayoutView.h"
#include "layout_view/TextStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using settings::LayoutField;
using settings::LayoutFields;
using settings::LayoutRow;

namespace {

// Base row for every test, in twips: the expected geometry QRect(20, 100, 300, 40) shows 15 twips
// a pixel (left 300 → 20, top 1500 → 100, width 4500 → 300, height 600 → 40).
LayoutRow textRow()
{
    LayoutRow r;
    r.top = 1500;
    r.left = 300;
    r.altezza = 600;
    r.larghezza = 4500;
    r.testo = QStringLiteral("Sportello 1");
    r.nomeFont = QStringLiteral("Tahoma");
    r.dimFont = 21.75;
    r.fontBold = true;
    r.fontItalic = false;
    // Colours are held with red in the lowest byte, so 0x00FF0000 reads back as QColor(0, 0, 255)
    // and 0x000000FF as QColor(255, 0, 0).
    r.coloreSfondo = 0x00FF0000;   // blue
    r.coloreTesto = 0x000000FF;    // red
    r.allineamento = 2;
    r.visibile = true;
    r.sfondoTestoTrasparente = false;
    return r;
}

} // namespace

// Every widget is made a child of screen_, sized once in initTestCase so that each expected
// geometry fits inside it.
class LayoutViewTest : public QObject {
    Q_OBJECT

    QWidget screen_;

private slots:
    void initTestCase() { screen_.resize(2000, 1200); }

    void textRowOnALabel()
    {
        QLabel label(&screen_);
        layoutview::applyLayoutRow(&label, textRow(), settings::kTextFields);
        QCOMPARE(label.geometry(), QRect(20, 100, 300, 40));
        QCOMPARE(label.text(), QStringLiteral("Sportello 1"));
        QCOMPARE(label.font().pixelSize(), 29);   // 21.75 points at 96 dots per inch
        QVERIFY(label.font().bold());
        QVERIFY(!label.font().italic());
        QCOMPARE(label.palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(label.autoFillBackground());
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(!label.isHidden());
        // Read back: the same row.
        QVERIFY(layoutview::rowFromWidget(&label, settings::kTextFields) == textRow());
    }

    void alignmentCodes_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("left") << QVariant(0) << int(Qt::AlignLeft);
        QTest::newRow("right") << QVariant(1) << int(Qt::AlignRight);
        QTest::newRow("centre") << QVariant(2) << int(Qt::AlignHCenter);
        // Code 5 and a Null code both fall back to left alignment when applied the default way.
        QTest::newRow("unknown code") << QVariant(5) << int(Qt::AlignLeft);
        QTest::newRow("null") << QVariant() << int(Qt::AlignLeft);
    }
    void alignmentCodes()
    {
        QFETCH(QVariant, code);
        QFETCH(int, expected);
        LayoutRow r = textRow();
        // An invalid QVariant stands for a Null column and becomes nullopt.
        r.allineamento = code.isValid() ? std::optional<int>(code.toInt()) : std::nullopt;
        QLabel label(&screen_);
        QLineEdit box(&screen_);
        // Starting at right alignment shows that the fallback to left replaces what the label had,
        // rather than keeping it.
        label.setAlignment(Qt::AlignRight);
        layoutview::applyLayoutRow(&label, r, settings::kTextFields);
        layoutview::applyLayoutRow(&box, r, settings::kTextFields);
        QCOMPARE(int(label.alignment() & Qt::AlignHorizontal_Mask), expected);
        QCOMPARE(int(box.alignment() & Qt::AlignHorizontal_Mask), expected);

        // The editors' way: a code the element refuses keeps the alignment it has.
        QLabel editorLabel(&screen_);
        editorLabel.setAlignment(Qt::AlignRight);
        layoutview::ApplyOptions editor;
        editor.unknownAlignmentKeeps = true;
        layoutview::applyLayoutRow(&editorLabel, r, settings::kTextFields, editor);
        // Only codes 0, 1 and 2 are known; for 5 or Null the editor options keep AlignRight, so
        // the expected value switches to it.
        const bool known = code.isValid() && code.toInt() >= 0 && code.toInt() <= 2;
        QCOMPARE(int(editorLabel.alignment() & Qt::AlignHorizontal_Mask), known ? expected : int(Qt::AlignRight));
    }

    // Yes/No fields count only when True: Null is opaque, not bold, hidden.
    void yesNoNullIsFalse()
    {
        LayoutRow r = textRow();
        r.sfondoTestoTrasparente.reset();
        r.fontBold.reset();
        r.visibile.reset();
        QLabel label(&screen_);
        // Starting without auto-fill proves the Null transparency flag was taken as opaque, which
        // turns auto-fill on.
        label.setAutoFillBackground(false);
        layoutview::applyLayoutRow(&label, r, settings::kTextFields);
        QVERIFY(label.autoFillBackground());
        QVERIFY(!label.font().bold());
        QVERIFY(label.isHidden());
        r.sfondoTestoTrasparente = true;
        layoutview::applyLayoutRow(&label, r, settings::kTextFields);
        QVERIFY(!label.autoFillBackground());
    }

    // A Null number, name or colour keeps what the element has; a Null caption is empty or kept.
    void nullsKeepTheElement()
    {
        QLabel label(&screen_);
        layoutview::applyLayoutRow(&label, textRow(), settings::kTextFields);
        LayoutRow r = textRow();
        // With top and width Null the label keeps y 100 and width 300, while left 600 moves x to
        // 40.
        r.top.reset();
        r.larghezza.reset();
        r.nomeFont.reset();
        r.dimFont.reset();
        r.coloreSfondo.reset();
        r.testo.reset();
        r.left = 600;
        layoutview::applyLayoutRow(&label, r, settings::kTextFields);
        QCOMPARE(label.geometry(), QRect(40, 100, 300, 40));
        QCOMPARE(label.font().pixelSize(), 29);
        QCOMPARE(layoutview::backColourOf(&label), 0x00FF0000u);
        // By default a Null caption empties the text; with emptyCaptionForNull false the caption
        // set just before, "Titolo", survives.
        QCOMPARE(label.text(), QString());
        label.setText(QStringLiteral("Titolo"));
        layoutview::ApplyOptions keep;
        keep.emptyCaptionForNull = false;
        layoutview::applyLayoutRow(&label, r, settings::kTextFields, keep);
        QCOMPARE(label.text(), QStringLiteral("Titolo"));
    }

    // Only the fields given are applied: a box row leaves the font and the caption alone.
    void onlyTheFieldsGiven()
    {
        QLabel label(&screen_);
        label.setText(QStringLiteral("prima"));
        // Box fields set only the geometry: the caption stays "prima" and the font keeps its
        // default weight.
        layoutview::applyLayoutRow(&label, textRow(), settings::kBoxFields);
        QCOMPARE(label.text(), QStringLiteral("prima"));
        QVERIFY(!label.font().bold());
        QCOMPARE(label.geometry(), QRect(20, 100, 300, 40));
        // Place fields: position and visibility, the size kept.
        LayoutRow r = textRow();
        // Place fields move the label (top 3000 → y 200) and hide it, but ignore altezza 15, so
        // the height stays 40.
        r.top = 3000;
        r.altezza = 15;
        r.visibile = false;
        layoutview::applyLayoutRow(&label, r, settings::kPlaceFields);
        QCOMPARE(label.geometry(), QRect(20, 200, 300, 40));
        QVERIFY(label.isHidden());
    }

    void fixedSize()
    {
        QWidget weather(&screen_);
        layoutview::ApplyOptions fixed;
        // fixedSize replaces the row's size with 6760 × 5055 twips, converted through
        // ui::toPixels; the position still comes from the row.
        fixed.fixedSize = QSizeF(6760, 5055);
        layoutview::applyLayoutRow(&weather, textRow(), settings::kPlaceFields, fixed);
        QCOMPARE(weather.geometry(), QRect(20, 100, ui::toPixels(6760), ui::toPixels(5055)));
        QVERIFY(!weather.isHidden());
    }

    // A system colour given stays a system colour when read back; 8.25 points stay 8.25.
    void readBackAsGiven()
    {
        LayoutRow r = textRow();
        // A system-colour constant must come back from the label as that constant, not as the RGB
        // value it was drawn with.
        r.coloreSfondo = ui::kButtonFace;
        r.dimFont = 8.25;
        r.sfondoTestoTrasparente = true;
        r.visibile = false;
        QLabel label(&screen_);
        layoutview::applyLayoutRow(&label, r, settings::kTextFields);
        const LayoutRow back = layoutview::rowFromWidget(&label, settings::kTextFields);
        QVERIFY(back == r);
        QCOMPARE(back.coloreSfondo, std::optional<uint32_t>(ui::kButtonFace));
        // Fields not asked for stay Null.
        const LayoutRow some = layoutview::rowFromWidget(&label, settings::kBoxFields);
        // A read limited to box fields fills the position but leaves caption and font name Null.
        QVERIFY(!some.testo && !some.nomeFont && some.top);
    }

    void textBox()
    {
        QLineEdit box(&screen_);
        LayoutRow r = textRow();
        layoutview::applyLayoutRow(&box, r, settings::kTextFields);
        QCOMPARE(box.text(), QStringLiteral("Sportello 1"));
        // A text box takes its colours on the Base and Text roles, where a label uses Window and
        // WindowText.
        QCOMPARE(box.palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(box.palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box.geometry(), QRect(20, 100, 300, 40));
    }
};

QUEVORA_TEST(LayoutViewTest)
#include "LayoutViewTest.moc"
