// What the mouse does on the editor's elements: the left button selects and moves, the right one
// opens the dialog of the element's kind; the base layout refuses every press but on decorations.
#include "settings_common/Form1.h"
#include "settings_common/Form2.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace settings_common {

namespace {
const char* const kCounterKinds[4] = {"Numeri", "Postazione", "Utente", "Stato"};
const char* const kInfoKinds[4] = {"Titolo", "SottoTitolo", "Data", "Orario"};
const char* const kTipWords[4] = {" Numero ", " Postazione ", " Utente ", " Stato "};
} // namespace

bool Form1::editingBaseLayout() const
{
    return document_.isBaseLayout();
}

void Form1::restoreCaption()
{
    setWindowTitle(SavedCaption);
}

void Form1::pumpOnce(EditorElement* e)
{
    e->setEnabled(false);
    QCoreApplication::processEvents();
    e->setEnabled(true);
}

namespace {
QString leftText(const EditorDesign& design, float left)
{
    const QString n = QString::number(double(left), 'g', 9);
    return design.leftWithLeadingBlank && left >= 0 ? QLatin1Char(' ') + n : n;
}
} // namespace

void Form1::openTextStyle(EditorElement* e, const QString& kind, int dialogHeight, bool sameLeft)
{
    auto dlg = std::make_unique<Form2>(*this);
    if (sameLeft)
        dlg->StessoLeft->setVisible(true);
    pumpOnce(e);
    dlg->Label1->setText(kind);
    dlg->FillTextStyleFields(e);
    dlg->setHeightTwips(dialogHeight);
    if (kind == QLatin1String("Postazione"))
        for (int j = 0; j < design.counters; ++j)
            dlg->F1[j]->setText(Text1[kTextsPerCounter * j + 1]->props().Caption);
    if (sameLeft)
        dlg->Label4->setText(leftText(design, e->Left()));
    if (e->family() == ElementFamily::Text9 && e->index() <= 1) {
        dlg->Label2[6]->setEnabled(true);
        dlg->Testo999->setEnabled(true);
    }
    if (e->family() == ElementFamily::Text2) {
        dlg->Label2[3]->setEnabled(false);
        for (QRadioButton* r : dlg->RB1)
            r->setEnabled(false);
    }
    program.dialogs->execModal(dlg.get());
}

void Form1::openPictureSize(EditorElement* e, const QString& kind, bool sameLeft)
{
    auto dlg = std::make_unique<Form2>(*this);
    pumpOnce(e);
    for (int i = 0; i < 4; ++i)
        dlg->Label2[i]->setEnabled(false);
    dlg->box1->setEnabled(false);
    if (sameLeft)
        dlg->StessoLeft->setVisible(true);
    dlg->Label1->setText(kind);
    dlg->FillSizeFields(e);
    if (sameLeft)
        dlg->Label4->setText(leftText(design, e->Left()));
    program.dialogs->execModal(dlg.get());
}

// ---- texts -----------------------------------------------------------------------------------

void Form1::Text1_MouseDown(int index, int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("Text1(%1)").arg(index);
        DragBegin(Text1[index], global);
        return;
    }
    if (button != 2)
        return;
    const QString kind = QString::fromLatin1(kCounterKinds[index % kTextsPerCounter]);
    openTextStyle(Text1[index], kind, kind == QLatin1String("Postazione") ? 9015 : 5415, true);
}

void Form1::Text9_MouseDown(int index, int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("Text9(%1)").arg(index);
        DragBegin(Text9[index], global);
        return;
    }
    if (button != 2)
        return;
    openTextStyle(Text9[index], QString::fromLatin1(kInfoKinds[index]), 5415, false);
}

void Form1::Text2_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    if (button == 1) {
        SelectedElementName = QStringLiteral("Text2");
        DragBegin(Text2, global);
        return;
    }
    if (button == 2)
        openTextStyle(Text2, QStringLiteral("Testo Scorrevole"), 5415, false);
}

void Form1::Text1_MouseMove(int index)
{
    Text1[index]->setToolTip(QString::fromLatin1(kTipWords[index % kTextsPerCounter])
                             + QString::number(index / kTextsPerCounter + 1));
}

// ---- pictures and boxes ----------------------------------------------------------------------

void Form1::Command2_MouseDown(int index, int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("Command2(%1)").arg(index);
        DragBegin(Command2[index], global);
        return;
    }
    if (button == 2)
        openPictureSize(Command2[index], QStringLiteral("Foto"), true);
}

void Form1::IM1_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("IM1");
        DragBegin(IM1, global);
        return;
    }
    if (button == 2)
        openPictureSize(IM1, QStringLiteral("Immagini"), false);
}

void Form1::MP1_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("MP1");
        DragBegin(MP1, global);
        return;
    }
    if (button == 2)
        openPictureSize(MP1, QStringLiteral("Video"), false);
}

void Form1::Image1_MouseDown(int index, int button, QPoint global)
{
    // Decorations are not refused on the base layout.
    setWindowTitle(SavedCaption + QStringLiteral("  Controllo : Decorazione ") + QString::number(index));
    if (button == 1) {
        SelectedElementName = QStringLiteral("Image1(%1)").arg(index);
        DragBegin(Image1[index], global);
        return;
    }
    if (button == 2) {
        pumpOnce(Image1[index]);
        editorDialogs->decoration(*this, index);
    }
}

void Form1::wb1_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("WB1");
        DragBegin(wb1, global);
        return;
    }
    if (button == 2)
        pumpOnce(wb1);
}

void Form1::WB2_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("WB2");
        DragBegin(WB2, global);
        return;
    }
    if (button == 2)
        editorDialogs->tvNewsPreview(*this, true);
}

void Form1::WB2_MouseUp(int)
{
    editorDialogs->tvNewsPreview(*this, false);
}

void Form1::LeNews_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("LeNews");
        DragBegin(LeNews, global);
    }
}

void Form1::YT_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout())
        return;
    restoreCaption();
    if (button == 1) {
        SelectedElementName = QStringLiteral("YT");
        DragBegin(YT, global);
    }
}

void Form1::Form_MouseDown(int button, QPoint global)
{
    if (editingBaseLayout()) {
        M2->popup(global);
        return;
    }
    if (button == 2 && M1)
        M1->popup(global);
    else if (button == 1)
        ShowHandles(false);
}

// ---- the screen background colour ------------------------------------------------------------

void Form1::EditScreenBackColor()
{
    auto dlg = std::make_unique<Form2>(*this);
    dlg->FE1[2]->setText(QString::number(int32_t(BackColor())));
    dlg->Label1->setText(QStringLiteral("Colore Sfondo Schermata"));
    dlg->PB1[0]->setEnabled(false);
    dlg->PB1[2]->setEnabled(false);
    dlg->CB2->setEnabled(false);
    for (QRadioButton* r : dlg->RB1)
        r->setEnabled(false);
    dlg->FE1[4]->setEnabled(false);
    dlg->FE1[5]->setEnabled(false);
    for (QLabel* l : dlg->Label2)
        l->setEnabled(false);
    program.dialogs->execModal(dlg.get());
}

} // namespace settings_common
