#pragma once
// The exit question "Chiusura applicazione" of the display server and of both settings programs:
// "&Si" leaves the answer 36, "&No" 7; its close box leaves the 7 that every showing starts with.
// Each program gives the window its own size and button places.
#include "settings_data/Generation.h"

#include <QDialog>
#include <array>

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
        // The program part being closed, written on the picture with the question; none when empty.
        const char* partName = "";
    };
    static constexpr Shape kDisplayShape{5775, 4695, 3840, 4680, 1320, ""};
    // The settings program of a generation.
    static Shape settingsShape(const settings::Generation& generation);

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
    int answer_ = kAnswerStay;
};

// Shows a fresh exit window of the given shape modally through the dialog facade; true when it was
// left with "&Si", false for "&No" or its close box.
bool askExitQuestion(ui::Dialogs& dialogs, QWidget* parent = nullptr,
                     const FormUscita::Shape& shape = FormUscita::kDisplayShape);

// The exit window's background picture, drawn for its size; with a part name it also carries the
// product's name, that part and the question whether to close it.
QPixmap exitPicture(const QSize& size, const QString& partName = {});
