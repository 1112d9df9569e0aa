/*
 * Builds the element panel as a group box laid out in twips: a title label, the list LB1 and three
 * buttons. The panel stays hidden until it is asked for. The list is then filled with one entry
 * per layout element, in a fixed order. elementOfListEntry maps a list position back to the
 * editor's control by that same order, so the filling loops and its switch must change together.
 * PushButton1_Click uses that mapping to have the layout document show or park the chosen element,
 * or it hides the panel.
 */
#include "settings_common/ElementPanel.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/EditorDesign.h"
#include "settings_common/Form1.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace settings_common {

ElementPanel::ElementPanel(Form1& editor) : QGroupBox(&editor), editor_(editor)
{
    setObjectName(QStringLiteral("GroupBox1"));
    setAutoFillBackground(true);
    ui::place(this, 0, 0, kWidth, kHeight);
    ui::label(this, QStringLiteral("Label1"), -1, QStringLiteral("Tabella Oggetti"), {120, 120, 2295, 255});
    LB1 = new QListWidget(this);
    LB1->setObjectName(QStringLiteral("LB1"));
    ui::place(LB1, 120, 420, 2295, 3840);
    const char* const captions[3] = {"Inserisci", "Elimina", "Chiudi"};
    for (int i = 0; i < 3; ++i) {
        auto* b = ui::button(this, QStringLiteral("PushButton1"), i, QString::fromLatin1(captions[i]),
                             {120.0 + 780 * i, 4440, 735, 495});
        // i is captured by value, so each button reports its own index 0, 1 or 2 to the one click
        // handler.
        connect(b, &QPushButton::clicked, this, [this, i] { PushButton1_Click(i); });
        PushButton1[size_t(i)] = b;
    }
    hide();

    // The entries in the order the panel finds its elements by.
    const char* const counterWords[4] = {"Numero", "Postazione", "Utente", "Stato"};
    // Four words per counter, counter by counter ("Numero1", "Postazione1", "Utente1", "Stato1",
    // "Numero2" ...), so entry positions run in the same order as the Text1 controls.
    for (int k = 1; k <= editor.design.counters; ++k)
        for (const char* w : counterWords)
            LB1->addItem(QString::fromLatin1(w) + QString::number(k));
    for (int k = 1; k <= editor.design.counters; ++k)
        LB1->addItem(QStringLiteral("Foto%1").arg(k));
    for (const char* w : {"Titolo", "Sottotitolo", "Data", "Ora", "Video", "Meteo", "Immagini", "TestoScorrevole"})
        LB1->addItem(QString::fromLatin1(w));
}

EditorElement* ElementPanel::elementOfListEntry(int position) const
{
    // With two counters of four texts, texts is 8 and photos is 10. Position 9 gives Command2[1],
    // position 10 gives Text9[0] ("Titolo"), and position 14 gives MP1 ("Video").
    const int texts = kTextsPerCounter * editor_.design.counters;
    const int photos = texts + editor_.design.counters;
    if (position < 0)
        return nullptr;
    if (position < texts)
        return editor_.Text1[size_t(position)];
    if (position < photos)
        return editor_.Command2[size_t(position - texts)];
    // The order past the photos follows the list's last words: "Titolo".."Ora" are Text9[0..3],
    // then "Video", "Meteo", "Immagini" and "TestoScorrevole". Anything further is null.
    switch (position - photos) {
    case 0: case 1: case 2: case 3: return editor_.Text9[size_t(position - photos)];
    case 4: return editor_.MP1;
    case 5: return editor_.wb1;
    case 6: return editor_.IM1;
    case 7: return editor_.Text2;
    default: return nullptr;
    }
}

void ElementPanel::PushButton1_Click(int index)
{
    // "Chiudi" is handled first, so it works even when no entry is chosen.
    if (index == 2) {
        hide();
        return;
    }
    // Nothing chosen in the list: nothing to put on or take off.
    EditorElement* e = elementOfListEntry(LB1->currentRow());
    // currentRow() is -1 with no entry chosen, and elementOfListEntry turns that into null.
    if (!e || (index != 0 && index != 1))
        return;
    if (index == 0) {
        editor_.document().putOnScreen(e->element());
    } else {
        editor_.document().park(e->element(), kParkedCounterTop);
        // Handles left around an element that is no longer on the screen would stand for nothing.
        if (e == editor_.drag().SelectedControl())
            editor_.drag().ShowHandles(false);
    }
    // Keeps the panel above its sibling widgets once the document has shown the change.
    raise();
}

}  // namespace settings_common
