#pragma once
// SSPanel1, the current editor's floating tool panel: its grip Image2 drags it over the editor
// window (dropped with its corner outside the window it comes back to 0, 0), its 22 buttons
// BTN(0)..BTN(21) add elements and reach the editor's commands, each from one table of caption,
// place and action, and Image3 is the grip of the editor window itself (the window handles it).
#include <QFrame>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace settings_common {

class Form1;

class ToolPanel final : public QFrame {
    Q_OBJECT
public:
    explicit ToolPanel(Form1& editor);

    QLabel* Image2 = nullptr;                // the panel's grip
    QGroupBox* GroupBox2 = nullptr;
    std::array<QPushButton*, 22> BTN{};
    QLabel* Image3 = nullptr;                // the window's grip

    bool PanelDragging = false;              // while the panel follows its grip
    double PanelGrabX = 0, PanelGrabY = 0;   // where the grip was pressed, twips

    void BTN_Click(int index);
    // The grip: Button 1 left (2 right, 4 middle, summed), X and Y in twips of the grip.
    void Image2_MouseDown(int button, double x, double y);
    void Image2_MouseMove(int button, double x, double y);
    void Image2_MouseUp(int button, double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // A press on the panel between its buttons belongs to the panel, not to the screen below it.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Form1& editor_;
};

} // namespace settings_common
