#pragma once
// The call pop-ups: the called number, the counter's and the operator's names and "Avanti..." in
// large type over the display window, one window per screen size (EspandeNumero1024,
// EspandeNumero1366, EspandeNumero1920). A white fixed frame without title, not in the task bar,
// shown without taking the activation from the display window.
#include <QFrame>
#include <array>
#include <memory>

class QLabel;

namespace quevshow {

class LaMain;
struct ShowProgram;

class EspandeNumero : public QFrame {
    Q_OBJECT
public:
    // Places and sizes of one pop-up, twips; font sizes in points.
    struct Box { double left, top, width, height, points; };
    struct Design {
        const char* name;
        double width, height;   // outer size
        Box number, counterName, operatorName, avanti;
        double offsetLeft, offsetTop;   // place relative to the display window
    };
    // The design of the pop-up for a screen size code (1, 2, 3); nullptr for another code.
    static const Design* designFor(int screenSizeCode);
    // Loads the pop-up of that screen size over the display window; nullptr for another code.
    static std::unique_ptr<EspandeNumero> create(int screenSizeCode, LaMain& display, ShowProgram& program);

    ~EspandeNumero() override;

    // The close handler: the display window opaque again, and the video resumed when the layout
    // shows it.
    void Form_QueryUnload();

    std::array<QLabel*, 3> Label1{};   // index 2: the number
    std::array<QLabel*, 3> Label2{};   // index 2: "Avanti..."
    std::array<QLabel*, 3> Label3{};   // index 2: the operator's name
    std::array<QLabel*, 3> Label4{};   // index 2: the counter's name

    const Design& design() const { return design_; }

protected:
    EspandeNumero(const Design& design, LaMain& display, ShowProgram& program);
    void closeEvent(QCloseEvent* e) override;

private:
    const Design& design_;
    LaMain& display_;
    ShowProgram& program_;
    bool unloaded_ = false;
};

class EspandeNumero1024 final : public EspandeNumero {
    Q_OBJECT
public:
    EspandeNumero1024(LaMain& display, ShowProgram& program);
};

class EspandeNumero1366 final : public EspandeNumero {
    Q_OBJECT
public:
    EspandeNumero1366(LaMain& display, ShowProgram& program);
};

class EspandeNumero1920 final : public EspandeNumero {
    Q_OBJECT
public:
    EspandeNumero1920(LaMain& display, ShowProgram& program);
};

} // namespace quevshow
