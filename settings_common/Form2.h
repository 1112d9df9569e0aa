#pragma once
// Form2, "Impostazioni Elementi": the element style dialog of the layout editor. Its opener (a
// right press on an element, or the screen background colour) fills it with the style of one
// element and names the kind in Label1; "&Applica" copies the fields onto every element of that
// kind on the editor window at once (all counters' elements for the per-counter kinds, shown or
// not) and leaves the dialog open; "C&hiudi" closes it. Nothing is written to the database here.
#include "settings_data/LayoutMap.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace settings_common {

class Form1;
class EditorElement;

// Said when "&Applica" finds the height or width empty (generation 2): nothing is changed.
inline const char* const kEmptySizeMessage = "Altezza e larghezza in pixel non indicate !";
inline const char* const kEmptySizeMessage2 = "Nessun elemento è stato modificato.";

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(Form1& editor);

    // The openers, each showing a fresh dialog modally over the editor: a text element's kind
    // (filled from the element, the window `dialogHeight` twips high, with StessoLeft and the
    // element's Left when `sameLeft`), a picture's kind (its size only), the screen's back colour.
    static void openForText(Form1& editor, EditorElement* e, const QString& kind, int dialogHeight, bool sameLeft);
    static void openForPicture(Form1& editor, EditorElement* e, const QString& kind, bool sameLeft);
    static void openForScreenBackColor(Form1& editor);

    Form1& editor;

    QLabel* Label1 = nullptr;                 // the kind word
    QFrame* Line1 = nullptr;
    QGroupBox* box1 = nullptr;                // the text style fields
    std::array<QLabel*, 7> Label2{};          // "Font" .. "Testo"
    std::array<QLineEdit*, 6> FE1{};          // font, size, back colour, text colour, height, width
    std::array<QPushButton*, 3> PB1{};        // font, back colour, text colour pickers
    std::array<QCheckBox*, 2> CB1{};          // "Grassetto", "Italico"
    QCheckBox* CB2 = nullptr;                 // " Sfondo Trasparente"
    std::array<QRadioButton*, 3> RB1{};       // "A Sinistra", "Centrato", "A Destra"
    QLineEdit* Testo999 = nullptr;            // title or subtitle text
    QCheckBox* StessoLeft = nullptr;          // " Stesso margine sx per il gruppo"
    std::array<QPushButton*, 2> BTN{};        // "&Applica", "C&hiudi"
    QGroupBox* GB2 = nullptr;                 // "Testo Postazione"
    std::vector<QLabel*> Label3;              // "1".."N"
    std::vector<QLineEdit*> F1;               // the counters' names
    QLabel* Label4 = nullptr;                 // the clicked element's Left, twips

    int32_t HeightTwips = 0;
    int32_t WidthTwips = 0;
    int InfoTextIndex = 0;

    // The frame the dialog's outer heights are designed with: title bar and borders, twips.
    static constexpr double kDesignedFrameHeight = 375;
    // The dialog's outer height as designed, twips (5415, or 9015 to uncover the counters' names):
    // the client area is that height less the designed frame, with or without a window manager.
    void setHeightTwips(double height);

    void BTN_Click(int index);
    void PB1_Click(int index);
    void FE1_GotFocus(int index);
    // True when the character is taken (digits and Backspace in the size fields).
    bool FE1_KeyPress(int index, QChar c);

    void ReadSizeFields();
    void ApplyNumberStyle();
    void ApplyDeskStyle();
    void ApplyUserStyle();
    void ApplyStateStyle();
    void ApplyPhotoSize();
    void ApplyTitleStyle();
    void ApplySubtitleStyle();
    void ApplyDateStyle();
    void ApplyClockStyle();
    void ApplyInfoTextStyle();
    void ApplyScrollingTextStyle();
    void ApplySlideshowSize();
    void ApplyVideoSize();
    void ApplyScreenBackColor();

    // Fills the style fields from a text element (font, size, bold, italic, colours, alignment,
    // size in pixels, transparency; the title's and subtitle's caption into Testo999).
    void FillTextStyleFields(EditorElement* e);
    // Fills the size fields (pixels) from any element.
    void FillSizeFields(EditorElement* e);

    // Font sizes as the fields hold them: with a dot, whatever the locale.
    static QString sizeText(float points);
    static float sizeValue(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The text style applied to one element of the layout (and its Left, with StessoLeft ticked).
    void applyStyle(const settings::layout::Element& element, bool sameLeft);
    void applyCounterStyle(settings::layout::ElementKind kind);
    // The height and width applied to one element (and its Left, with StessoLeft ticked).
    void applySize(const settings::layout::Element& element, bool sameLeft);
};

} // namespace settings_common
