#pragma once
// GroupBox1 "Tabella Oggetti", the older editor's element panel (in place of the tool panel): the
// list LB1 of its 48 elements by name, "Inserisci" putting the chosen one at the screen's top-left
// corner, shown, "Elimina" parking it below the screen, hidden, and "Chiudi" hiding the panel. The
// pop-up menu's "Tabella Inserimento Oggetti" shows it (Form1::T1_Click).
#include <QGroupBox>
#include <array>

class QListWidget;
class QPushButton;

namespace settings_common {

class Form1;
class EditorElement;

class ElementPanel final : public QGroupBox {
    Q_OBJECT
public:
    explicit ElementPanel(Form1& editor);

    static constexpr double kWidth = 2570;    // twips
    static constexpr double kHeight = 5175;

    QListWidget* LB1 = nullptr;                   // "Numero1".."Stato8", "Foto1".."Foto8", "Titolo" ..
    std::array<QPushButton*, 3> PushButton1{};   // 0 "Inserisci", 1 "Elimina", 2 "Chiudi"

    // The element an entry of LB1 stands for (position 0..47), null for any other position.
    EditorElement* elementOfListEntry(int position) const;
    void PushButton1_Click(int index);

private:
    Form1& editor_;
};

}  // namespace settings_common
