#pragma once
// "Anteprima TG Online": the TV-news page in a browser box the size of the editor's TV-news box,
// which the user widens, narrows, raises and lowers in steps of 100 twips while watching how the
// page fits; "Accetta Impostazioni" gives the editor's box the size the two text boxes hold.
//
// The editor keeps one instance from its first use: a mouse release over its TV-news box calls
// FollowBox (size and page, window not shown); the right button calls OpenFor and shows it modally.
// "C&hiudi" ends the page and closes the window, after which the editor drops the instance.
#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace web { class BrowserBox; }
namespace settings_common { struct SettingsProgram; class EditorSurface; }

namespace quevset3 {

class AnteprimaTGOnline : public QDialog {
    Q_OBJECT
public:
    using BrowserFactory = std::function<web::BrowserBox*(QWidget* parent)>;
    // Without a factory the box is the real web browser.
    AnteprimaTGOnline(settings_common::SettingsProgram& program, settings_common::EditorSurface& editor,
                      BrowserFactory makeBrowser = {}, QWidget* parent = nullptr);

    QPushButton* Allarga = nullptr;    // "Allarga"
    QPushButton* Stringi = nullptr;    // "Stringe"
    QPushButton* Alza = nullptr;       // "Alza"
    QPushButton* Abbassa = nullptr;    // "Abbassa"
    QLabel* Label1 = nullptr;          // "Larghezza/Altezza"
    QLineEdit* A1 = nullptr;           // the browser's width, twips
    QLineEdit* A2 = nullptr;           // the browser's height, twips
    QPushButton* Accetta = nullptr;    // "Accetta Impostazioni"
    QPushButton* Chiudi = nullptr;     // "C&hiudi"
    QScrollArea* Area = nullptr;       // holds the frame when it outgrows the screen
    QGroupBox* GB1 = nullptr;          // the frame around the browser
    web::BrowserBox* WB22 = nullptr;   // the browser box

    // Sizes in twips: the browser's and its frame's (240 wider and 480 higher).
    QSize browserSize() const { return browser_; }
    QSize frameSize() const { return frame_; }

    // Sizes the browser like the editor's box (its frame 240 twips wider and 480 higher) and points
    // it at the page. OpenFor is the right button, FollowBox the release; neither shows the window.
    void OpenFor(const QSize& boxTwips, const QString& address);
    void FollowBox(const QSize& boxTwips, const QString& address);

    void Form_Activate();
    void ShowPreviewSize();
    void Allarga_Click();
    void Stringi_Click();
    void Alza_Click();
    void Abbassa_Click();
    void Accetta_Click();
    void Chiudi_Click();

    // The largest width or height accepted, in twips: well beyond the largest screen (28800).
    static constexpr int kMaxTwips = 100000;
    static constexpr int kStep = 100;

protected:
    bool event(QEvent* e) override;

private:
    void setBrowser(const QSize& browser);
    void tell(const QString& line0, const QString& line1 = {});
    settings_common::SettingsProgram& p_;
    settings_common::EditorSurface& editor_;
    QSize browser_{0, 0};
    QSize frame_{240, 480};
};

// Parses a size typed into A1 or A2: a whole number of twips from 0 to kMaxTwips (blanks around it
// allowed; a decimal part, "." or ",", rounds half to even). nullopt for anything else.
std::optional<int> parseTwips(const QString& text);

}  // namespace quevset3
