// The older editor's way to reach its commands: no tool panel, but a pop-up menu on the bare window
// (background picture and colour, window position, save, close) and an element panel that puts any
// of the 48 elements on the screen at the top-left corner or parks it below the screen, hidden.
#include "settings_common/Form1.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace settings_common {

namespace {
constexpr double kPanelWidth = 2570;
constexpr double kPanelHeight = 5175;
}  // namespace

void Form1::buildPopupMenuAndPanel()
{
    M1 = new QMenu(QStringLiteral("Menu"), this);
    M1->setObjectName(QStringLiteral("M1"));
    auto add = [this](const char* name, const char* caption, void (Form1::*handler)()) {
        QAction* a = M1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    T1 = add("T1", "Tabella Inserimento Oggetti", &Form1::T1_Click);
    A1 = add("A1", "Sfondo della Schermata", nullptr);
    CSS = add("CSS", "Colore Sfondo Schermata", &Form1::EditScreenBackColor);
    M1->addSeparator()->setObjectName(QStringLiteral("q1"));
    S1 = add("S1", "Salva posizione finestra", &Form1::StoreWindowPosition);
    A99 = add("A99", "Salva Impostazioni", &Form1::SaveLayoutRows);
    M1->addSeparator()->setObjectName(QStringLiteral("qwq"));
    C11 = add("C11", "Chiudi Schermata", &Form1::CloseEditor);
    // The background dialog belongs to the layout library's side.
    connect(A1, &QAction::triggered, this, [this] { editorDialogs->backgroundPicture(*this); });

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setAutoFillBackground(true);
    ui::place(GroupBox1, 0, 0, kPanelWidth, kPanelHeight);
    ui::label(GroupBox1, QStringLiteral("Label1"), -1, QStringLiteral("Tabella Oggetti"), {120, 120, 2295, 255});
    LB1 = new QListWidget(GroupBox1);
    LB1->setObjectName(QStringLiteral("LB1"));
    ui::place(LB1, 120, 420, 2295, 3840);
    const char* const captions[3] = {"Inserisci", "Elimina", "Chiudi"};
    for (int i = 0; i < 3; ++i) {
        auto* b = ui::button(GroupBox1, QStringLiteral("PushButton1"), i, QString::fromLatin1(captions[i]),
                             {120.0 + 780 * i, 4440, 735, 495});
        connect(b, &QPushButton::clicked, this, [this, i] { PushButton1_Click(i); });
        PushButton1[size_t(i)] = b;
    }
    GroupBox1->hide();

    // The entries in the order the panel finds its elements by.
    const char* const counterWords[4] = {"Numero", "Postazione", "Utente", "Stato"};
    for (int k = 1; k <= design.counters; ++k)
        for (const char* w : counterWords)
            LB1->addItem(QString::fromLatin1(w) + QString::number(k));
    for (int k = 1; k <= design.counters; ++k)
        LB1->addItem(QStringLiteral("Foto%1").arg(k));
    for (const char* w : {"Titolo", "Sottotitolo", "Data", "Ora", "Video", "Meteo", "Immagini", "TestoScorrevole"})
        LB1->addItem(QString::fromLatin1(w));
}

EditorElement* Form1::elementOfListEntry(int position) const
{
    const int texts = kTextsPerCounter * design.counters;
    const int photos = texts + design.counters;
    if (position < 0)
        return nullptr;
    if (position < texts)
        return Text1[size_t(position)];
    if (position < photos)
        return Command2[size_t(position - texts)];
    switch (position - photos) {
    case 0: case 1: case 2: case 3: return Text9[size_t(position - photos)];
    case 4: return MP1;
    case 5: return wb1;
    case 6: return IM1;
    case 7: return Text2;
    default: return nullptr;
    }
}

void Form1::T1_Click()
{
    if (!GroupBox1 || GroupBox1->isVisible())
        return;
    ui::move(GroupBox1, WidthTwips() - kPanelWidth - 100, 0);
    GroupBox1->show();
    GroupBox1->raise();
}

void Form1::PushButton1_Click(int index)
{
    if (index == 2) {
        GroupBox1->hide();
        return;
    }
    // Nothing chosen in the list: nothing to put on or take off.
    EditorElement* e = elementOfListEntry(LB1->currentRow());
    if (!e || (index != 0 && index != 1))
        return;
    if (index == 0) {
        e->setPlace(0, 0);
        e->setShown(true);
    } else {
        e->setPlace(0, kParkedCounterTop);
        e->setShown(false);
        // Handles left around an element that is no longer on the screen would stand for nothing.
        if (e == SelectedControl())
            ShowHandles(false);
    }
    GroupBox1->raise();
}

}  // namespace settings_common
