// What the mouse does on the editor's elements: the left button selects and moves, the right one
// opens the dialog of the element's kind; the base layout refuses every press but on decorations.
#include "settings_common/Form1.h"
#include "settings_common/Form2.h"

#include <QMenu>

namespace settings_common {

namespace {
const char* const kCounterKinds[4] = {"Numeri", "Postazione", "Utente", "Stato"};
const char* const kInfoKinds[4] = {"Titolo", "SottoTitolo", "Data", "Orario"};
const char* const kTipWords[4] = {" Numero ", " Postazione ", " Utente ", " Stato "};
} // namespace

void Form1::onElementPressed(EditorElement* e, int button, QPoint global)
{
    // Each element's family selects its own handler; the index the element carries picks its slot
    // in arrays such as Text1, Text9, Command2 and Image1.
    switch (e->family()) {
    case ElementFamily::Text1: Text1_MouseDown(e->index(), button, global); break;
    case ElementFamily::Text9: Text9_MouseDown(e->index(), button, global); break;
    case ElementFamily::Text2: Text2_MouseDown(button, global); break;
    case ElementFamily::Command2: Command2_MouseDown(e->index(), button, global); break;
    case ElementFamily::IM1: IM1_MouseDown(button, global); break;
    case ElementFamily::MP1: MP1_MouseDown(button, global); break;
    case ElementFamily::Weather: wb1_MouseDown(button, global); break;
    case ElementFamily::WB2: WB2_MouseDown(button, global); break;
    case ElementFamily::LeNews: LeNews_MouseDown(button, global); break;
    case ElementFamily::YT: YT_MouseDown(button, global); break;
    case ElementFamily::Image1: Image1_MouseDown(e->index(), button, global); break;
    }
}

bool Form1::beginPress(EditorElement* e, int button, QPoint global, bool restoreCaption)
{
    // A refused press returns false, so the calling handler stops and no drag begins.
    if (document_.refusesPresses(e->element()))
        return false;
    if (restoreCaption)
        setWindowTitle(SavedCaption);   // takes away a decoration's mark
    // Buttons follow 1 = left, 2 = right. Any other button returns true and lets the handler go
    // on; the handlers act only on 2.
    if (button != 1)
        return true;
    // The weather box is named "WB1" whatever its control is called.
    SelectedElementName = e == wb1 ? QStringLiteral("WB1") : e->objectName();
    // A left press names the element and starts its move, then returns false so that no dialog
    // opens.
    drag_.DragBegin(e, global);
    return false;
}

// ---- texts -----------------------------------------------------------------------------------

void Form1::Text1_MouseDown(int index, int button, QPoint global)
{
    EditorElement* e = Text1[size_t(index)];
    if (!beginPress(e, button, global) || button != 2)
        return;
    // The index within the counter picks the kind. With 4 texts per counter, index 13 gives 13 % 4
    // = 1, "Postazione".
    const QString kind = QString::fromLatin1(kCounterKinds[index % kTextsPerCounter]);
    Form2::openForText(*this, e, kind, kind == QLatin1String("Postazione") ? 9015 : 5415, true);
}

void Form1::Text9_MouseDown(int index, int button, QPoint global)
{
    if (beginPress(Text9[size_t(index)], button, global) && button == 2)
        Form2::openForText(*this, Text9[size_t(index)], QString::fromLatin1(kInfoKinds[index]), 5415, false);
}

void Form1::Text2_MouseDown(int button, QPoint global)
{
    // The scrolling text leaves the caption as it is.
    if (beginPress(Text2, button, global, false) && button == 2)
        Form2::openForText(*this, Text2, QStringLiteral("Testo Scorrevole"), 5415, false);
}

void Form1::Text1_MouseMove(int index)
{
    // The tooltip names the kind and the 1-based counter: index 13 gives " Postazione 4".
    Text1[size_t(index)]->setToolTip(QString::fromLatin1(kTipWords[index % kTextsPerCounter])
                                     + QString::number(index / kTextsPerCounter + 1));
}

// ---- pictures and boxes ----------------------------------------------------------------------

void Form1::Command2_MouseDown(int index, int button, QPoint global)
{
    if (beginPress(Command2[size_t(index)], button, global) && button == 2)
        Form2::openForPicture(*this, Command2[size_t(index)], QStringLiteral("Foto"), true);
}

void Form1::IM1_MouseDown(int button, QPoint global)
{
    if (beginPress(IM1, button, global) && button == 2)
        Form2::openForPicture(*this, IM1, QStringLiteral("Immagini"), false);
}

void Form1::MP1_MouseDown(int button, QPoint global)
{
    if (beginPress(MP1, button, global) && button == 2)
        Form2::openForPicture(*this, MP1, QStringLiteral("Video"), false);
}

void Form1::Image1_MouseDown(int index, int button, QPoint global)
{
    // Decorations are not refused on the base layout; any press marks the caption.
    setWindowTitle(SavedCaption + QStringLiteral("  Controllo : Decorazione ") + QString::number(index));
    if (!beginPress(Image1[size_t(index)], button, global, false) || button != 2)
        return;
    Image1[size_t(index)]->pumpOnce();
    editorDialogs->decoration(*this, index);
}

void Form1::wb1_MouseDown(int button, QPoint global)
{
    // A right press on the weather box opens no dialog and calls only pumpOnce.
    if (beginPress(wb1, button, global) && button == 2)
        wb1->pumpOnce();
}

void Form1::WB2_MouseDown(int button, QPoint global)
{
    if (beginPress(WB2, button, global) && button == 2)
        editorDialogs->tvNewsPreview(*this, true);
}

void Form1::WB2_MouseUp(int)
{
    // Every release on the TV-news box loads, sizes and navigates the preview without showing it.
    editorDialogs->tvNewsPreview(*this, false);
}

void Form1::LeNews_MouseDown(int button, QPoint global)
{
    // News and YouTube boxes can only be selected and moved; their return value is not used.
    beginPress(LeNews, button, global);
}

void Form1::YT_MouseDown(int button, QPoint global)
{
    beginPress(YT, button, global);
}

void Form1::Form_MouseDown(int button, QPoint global)
{
    // On the base layout any button on the bare window opens M2.
    if (document_.isBaseLayout()) {
        M2->popup(global);
        return;
    }
    // M1 exists only in generation 2. A left press on the bare window hides the handles.
    if (button == 2 && M1)
        M1->popup(global);
    else if (button == 1)
        drag_.ShowHandles(false);
}

} // namespace settings_common
