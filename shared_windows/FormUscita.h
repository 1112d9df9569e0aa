#pragma once
// The exit question "Chiusura applicazione" of the display server and of both settings programs:
// "&Si" leaves the answer 36, "&No" 7; its close box leaves the 7 that every showing starts with.
// Each program gives the window its own size and button places.
#include "settings_data/Generation.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;
namespace ui { class Dialogs; }

class FormUscita : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAnswerStay = 7;
    static constexpr int kAnswerClose = 36;

    // Outer size and the places of the two buttons, in twips.
    struct Shape {
        int width;
        int height;
        int siLeft;
        int noLeft;
        int buttonsTop;
        // The program part being closed, written on the picture between the product's name and the
        // question; that line is left out when empty.
        const char* partName = "";
    };
    static constexpr Shape kDisplayShape{5775, 4695, 3840, 4680, 1320, "Modulo Server"};
    // The settings program of a generation.
    static Shape settingsShape(const settings::Generation& generation);
    // Where a shape puts button 0 ("&Si") or 1 ("&No"), in pixels of the client area.
    static QRect buttonRect(const Shape& shape, int index);

    explicit FormUscita(QWidget* parent = nullptr, const Shape& shape = kDisplayShape);

    QLabel* Picture = nullptr;                 // the background picture
    std::array<QPushButton*, 2> CBT{};         // 0 "&Si", 1 "&No"

    void CBT_Click(int index);

    // kAnswerClose after "&Si"; kAnswerStay after "&No", the close box, or before any button.
    int answer() const { return answer_; }

protected:
    // The picture covers the client area, also after the outer size has been kept against the
    // frame the window manager turns out to draw.
    void resizeEvent(QResizeEvent* e) override;

private:
    Shape shape_;
    int answer_ = kAnswerStay;
};

// Shows a fresh exit window of the given shape modally through the dialog facade; true when it was
// left with "&Si", false for "&No" or its close box.
bool askExitQuestion(ui::Dialogs& dialogs, QWidget* parent = nullptr,
                     const FormUscita::Shape& shape = FormUscita::kDisplayShape);

// What the exit window's background picture shows and where, in pixels of a client area of `size`:
// the open door of the logo, the product's name, the part being closed and the question, each line
// whole in its rectangle, all clear of the shape's two buttons and of the two small pictures at the
// bottom right. The block of door and texts takes the largest free room the buttons leave, its
// fonts as large as that room allows.
struct ExitPictureLayout {
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        QRect rect;   // holds the whole text: its advance, the font's height and every glyph's ink
    };
    QRect door;                      // empty when the room holds the texts only
    std::vector<Line> lines;         // product, part (when the shape names one), question; empty
                                     // when the free room is too small for them
    std::array<QRect, 2> ornaments;  // both empty when they would meet a button
};
ExitPictureLayout exitPictureLayout(const QSize& size, const FormUscita::Shape& shape);

// The exit window's background picture for a client area of `size`, drawn as exitPictureLayout
// places its parts.
QPixmap exitPicture(const QSize& size, const FormUscita::Shape& shape);
