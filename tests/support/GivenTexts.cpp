/*
 * Supplies texts that Qt may read as markup, an entity or a mnemonic, and inspects how labels and
 * tool tips show them. notShownAsWritten builds a plain-text twin of a label with the same look,
 * place and size, then reports markup reading, a different drawing and a different size hint.
 * labelsGuessingTheirFormat lists labels that leave the format open, and toolTipShown flattens a
 * markup tool tip to what it displays.
 */
#include "support/GivenTexts.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>

namespace testsupport {

QList<GivenText> givenTexts()
{
    // The empty row keeps the empty case in every data-driven test that runs over these texts.
    return {
        {QStringLiteral("bold tags"), QStringLiteral("<b>Nord</b>")},
        {QStringLiteral("a line break tag"), QStringLiteral("a<br>b")},
        {QStringLiteral("an open italic tag"), QStringLiteral("<i>x")},
        {QStringLiteral("an entity"), QStringLiteral("&amp;")},
        {QStringLiteral("escaped tags"), QStringLiteral("&lt;b&gt;Sud&lt;/b&gt;")},
        {QStringLiteral("an ampersand in a word"), QStringLiteral("R&D")},
        {QStringLiteral("an ampersand between blanks"), QStringLiteral("a & b")},
        {QStringLiteral("a lone <"), QStringLiteral("<")},
        {QStringLiteral("an empty tag"), QStringLiteral("<>")},
        {QStringLiteral("a paragraph tag and a name"), QStringLiteral("<p>Ufficio Tributi")},
        {QStringLiteral("double quotes"), QStringLiteral("\"x\"")},
        {QStringLiteral("an apostrophe"), QStringLiteral("l'ufficio")},
        {QStringLiteral("accents"), QStringLiteral("Ñandù")},
        {QStringLiteral("empty"), QString()},
    };
}

QStringList labelsGuessingTheirFormat(const QWidget* root)
{
    QList<const QLabel*> labels;
    // findChildren searches descendants only, so a root that is itself a label is added first.
    if (const auto* self = qobject_cast<const QLabel*>(root))
        labels << self;
    for (const QLabel* l : root->findChildren<const QLabel*>())
        labels << l;
    QStringList guessing;
    for (const QLabel* l : labels)
        if (!l->text().isEmpty() && l->textFormat() != Qt::PlainText)
            guessing << QStringLiteral("%1 \"%2\"").arg(l->objectName(), l->text());
    return guessing;
}

QStringList notShownAsWritten(const QLabel* label)
{
    QStringList wrong;
    const QString text = label->text();
    // AutoText counts as markup only when Qt::mightBeRichText guesses so, as it does for a tag
    // such as "<b>Nord</b>".
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        wrong << QStringLiteral("\"%1\" is read as markup").arg(text);

    // The same text in a label that surely reads it as plain text, in the same place and look.
    QLabel plain(label->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setStyleSheet(label->styleSheet());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAutoFillBackground(label->autoFillBackground());
    plain.setAttribute(Qt::WA_OpaquePaintEvent, label->testAttribute(Qt::WA_OpaquePaintEvent));
    plain.setFrameStyle(label->frameStyle());
    plain.setContentsMargins(label->contentsMargins());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setTextInteractionFlags(label->textInteractionFlags());
    // The same geometry makes both grabs the same size, so the images can be compared pixel for
    // pixel.
    plain.setGeometry(label->geometry());
    plain.setText(text);

    // grab() polishes and renders each label off screen; const_cast is needed because grab is not
    // const.
    const bool drawnAlike = const_cast<QLabel*>(label)->grab().toImage() == plain.grab().toImage();   // both polished
    // (A label emptied and one never given a text lay out no text alike, in sizes of their own.)
    if (!text.isEmpty() && label->sizeHint() != plain.sizeHint())
        wrong << QStringLiteral("\"%1\" is laid out in %2 x %3 px, as text in %4 x %5 px")
                     .arg(text)
                     .arg(label->sizeHint().width())
                     .arg(label->sizeHint().height())
                     .arg(plain.sizeHint().width())
                     .arg(plain.sizeHint().height());
    if (!drawnAlike)
        wrong << QStringLiteral("\"%1\" is drawn otherwise than as text").arg(text);
    return wrong;
}

QString toolTipShown(const QWidget* widget)
{
    const QString tip = widget->toolTip();
    // A plain tip is returned as it stands; a markup tip is parsed as HTML and flattened, so
    // "<b>x</b>" gives "x".
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

} // namespace testsupport
