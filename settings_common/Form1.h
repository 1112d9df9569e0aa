#pragma once
// Form1, the layout editor window: it stands for the display screen at the display's size, every
// element of one layout a control on it (placed in twips, 15 to the pixel). Elements are selected
// and moved with the left button, resized through eight grab handles, styled through Form2 with the
// right button, added from the tool panel and hidden with Delete; nothing reaches the settings
// database until " Salva Impostazioni" writes the layout table in one go.
//
// Written once for both settings generations: the counters, the element set and the window's
// chrome come from the generation's EditorDesign (EditorDesign.h).
//
// The window keeps the controls and their events; the layout it shows is its LayoutDocument (the
// table, its rows and the save, LayoutDocument.h) and the move and resize of its elements its
// DragController (DragController.h). The handlers here hand on to them.
#include "settings_common/CRect.h"
#include "settings_common/DragController.h"
#include "settings_common/EditorDesign.h"
#include "settings_common/EditorElement.h"
#include "settings_common/LayoutDocument.h"
#include "settings_common/SettingsProgram.h"
#include "settings_data/LayoutRow.h"
#include "settings_data/Outcome.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QFrame;

namespace settings { struct LayoutRow; }

namespace settings_common {

class Form1;
class BandOverlay;

// The dialogs the editor opens over itself that belong to the layout library's side: the
// background picture picker, the decoration picker and the TV-news preview. The default does
// nothing; the layout library's loader installs the program's windows (LayoutLoader.h).
class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // " Sfondo ": sets or clears the window's picture and the caption of Label2.
    virtual void backgroundPicture(Form1& editor);
    // The decoration picker for decoration n (1..25), its label "Decorazione n".
    virtual void decoration(Form1& editor, int n);
    // The TV-news preview sized like WB2 and pointed at TgPageAddress; shown modally when `show`,
    // else only loaded, sized and navigated.
    virtual void tvNewsPreview(Form1& editor, bool show);
};

// A grab handle: a 5 x 5 pixel box whose place is kept in twips (single precision).
class GrabHandle : public QWidget {
    Q_OBJECT
public:
    GrabHandle(int index, QWidget* window);
    int index() const { return index_; }
    float left = 0, top = 0, width = 0, height = 0;   // twips
    void place(float l, float t);
    void resizeTwips(float w, float h);
    std::function<void(int index, int button)> pressed;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int index_;
};

class Form1 : public QDialog, private LayoutScreen, private DragWindow {
    Q_OBJECT
public:
    explicit Form1(SettingsProgram& program, QWidget* parent = nullptr);
    ~Form1() override;

    SettingsProgram& program;
    const EditorDesign& design;
    EditorDialogs* editorDialogs;   // never null

    // ---- the elements ----
    std::vector<EditorElement*> Text1;       // 4 per counter
    std::array<EditorElement*, 4> Text9{};   // title, subtitle, date, clock
    EditorElement* Text2 = nullptr;          // scrolling text
    std::vector<EditorElement*> Command2;    // operator photos, one per counter
    EditorElement* IM1 = nullptr;            // slideshow box
    EditorElement* MP1 = nullptr;            // video box
    EditorElement* wb1 = nullptr;            // weather box (WB1 in generation 2)
    EditorElement* WB2 = nullptr;            // TV-news box (generation 3)
    EditorElement* LeNews = nullptr;         // news box (generation 3)
    EditorElement* YT = nullptr;             // YouTube box (generation 3)
    std::array<EditorElement*, 26> Image1{}; // decorations 1..25 (generation 3); [0] unused
    // Every element, in the order above.
    std::vector<EditorElement*> elements() const;
    // The element a name stands for ("Text1(13)", "WB1" for the weather box ...), or null.
    EditorElement* elementNamed(const QString& name) const;

    QLabel* Label2 = nullptr;                // hidden: the background picture's path

    // ---- the tool panel (generation 3) ----
    QFrame* SSPanel1 = nullptr;
    QLabel* Image2 = nullptr;                // the panel's grip
    QGroupBox* GroupBox2 = nullptr;
    std::array<QPushButton*, 22> BTN{};
    QLabel* Image3 = nullptr;                // the window's grip
    QMenu* M2 = nullptr;                     // "Menu2": pop-up for the base layout
    QAction* M11 = nullptr;                  // "Chiudi Schermata"

    // ---- the pop-up menu and the element panel (generation 2, in place of the tool panel) ----
    QMenu* M1 = nullptr;                     // "Menu": pop-up for every table but the base layout
    QAction* T1 = nullptr;                   // "Tabella Inserimento Oggetti"
    QAction* A1 = nullptr;                   // "Sfondo della Schermata"
    QAction* CSS = nullptr;                  // "Colore Sfondo Schermata"
    QAction* S1 = nullptr;                   // "Salva posizione finestra"
    QAction* A99 = nullptr;                  // "Salva Impostazioni"
    QAction* C11 = nullptr;                  // "Chiudi Schermata"
    QGroupBox* GroupBox1 = nullptr;          // "Tabella Oggetti", hidden until T1
    QListWidget* LB1 = nullptr;              // the 48 elements by name
    std::array<QPushButton*, 3> PushButton1{};   // 0 "Inserisci", 1 "Elimina", 2 "Chiudi"
    // The element an entry of LB1 stands for (position 0..47), null for any other position.
    EditorElement* elementOfListEntry(int position) const;
    void T1_Click();
    void PushButton1_Click(int index);

    std::array<GrabHandle*, 8> picHandle{};

    // ---- values of the window ----
    QString SelectedElementName;
    QString SavedCaption;
    bool FirstActivationDone = false;
    bool PanelDragging = false;
    double PanelGrabX = 0, PanelGrabY = 0;
    int32_t WorkHeight = 0, WorkWidth = 0;
    // The layout shown: its table, rows and save.
    LayoutDocument& document() { return document_; }
    const LayoutDocument& document() const { return document_; }
    // ShownLayoutTable: the table the save writes (the document's table).
    const QString& Tag() const { return document_.table(); }
    // The move and resize of the elements, and the selection the handles stand for.
    DragController& drag() { return drag_; }
    const DragController& drag() const { return drag_; }
    EditorElement* SelectedControl() const { return drag_.SelectedControl(); }
    int32_t DragState() const { return drag_.DragState(); }
    int16_t DragHandle() const { return drag_.DragHandle(); }

    // The screen: back colour (0x00BBGGRR) and picture.
    uint32_t BackColor() const override { return backColor_; }
    void setBackColor(uint32_t bgr) override;
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    // The window's place on the desktop, twips (its outer top-left corner).
    double LeftTwips() const { return leftTwips_; }
    double TopTwips() const { return topTwips_; }
    void MoveTwips(double left, double top);
    // True while the window system may still be answering the place the program last gave (before the
    // first activation, and for a moment after each place given): moves then are not the user's.
    bool PlacementSettling() const;
    static constexpr int kPlacementSettleMs = 1500;
    // The window's client size, twips.
    void setSizeTwips(double width, double height);
    double WidthTwips() const;
    double HeightTwips() const;

    // ---- what the layout document and the dialogs show ----
    // Puts decoration n in front of (true) or behind the other elements.
    void SetDecorationOrder(int n, bool inFront) override;
    // Loads a picture file into decoration n (no change when it cannot be read).
    bool LoadDecorationPicture(int n, const QString& path) { return document_.LoadDecorationPicture(n, path); }

    // ---- handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int keyCode);
    void BTN_Click(int index);
    void Image2_MouseDown(int button, double x, double y);
    void Image2_MouseMove(int button, double x, double y);
    void Image2_MouseUp(int button, double x, double y);
    void Image3_MouseMove(int button, QPoint global);
    void M11_Click();
    void CloseEditor();
    void MoveToDisplayScreen();
    void EditScreenBackColor();

    void Text1_MouseDown(int index, int button, QPoint global);
    void Text9_MouseDown(int index, int button, QPoint global);
    void Text2_MouseDown(int button, QPoint global);
    void Text1_MouseMove(int index);
    void Command2_MouseDown(int index, int button, QPoint global);
    void IM1_MouseDown(int button, QPoint global);
    void MP1_MouseDown(int button, QPoint global);
    void Image1_MouseDown(int index, int button, QPoint global);
    void wb1_MouseDown(int button, QPoint global);
    void WB2_MouseDown(int button, QPoint global);
    void WB2_MouseUp(int button);
    void LeNews_MouseDown(int button, QPoint global);
    void YT_MouseDown(int button, QPoint global);
    void Form_MouseDown(int button, QPoint global);
    // A press on an element as its own handler gets it (for tests that press at no screen place).
    void onElementPressedForTest(EditorElement* e, int button) { onElementPressed(e, button, QPoint()); }

    // ---- selection, drag, resize (the drag controller's) ----
    void LoadHandles();
    void DragBegin(EditorElement* ctl, QPoint pointer) { drag_.DragBegin(ctl, pointer); }
    void ShowHandles(bool show) { drag_.ShowHandles(show); }
    void DrawBand() { drag_.DrawBand(); }
    void TwipsToPixels();
    void Form_MouseMove(QPoint pointer) { drag_.Form_MouseMove(pointer); }
    void Form_MouseUp(int button) { drag_.Form_MouseUp(button); }
    void picHandle_MouseDown(int index, int button) { drag_.picHandle_MouseDown(index, button); }
    // The band rectangles drawn now (screen pixels); empty between drags.
    std::vector<QRect> bandRects() const;
    // The rectangle the pointer is confined to during a drag (screen pixels).
    QRect pointerConfinement() const { return drag_.pointerConfinement(); }

    // ---- saving ----
    void StoreWindowPosition();
    // " Salva Impostazioni": the document's save, and its message.
    void SaveLayoutRows();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildElements();
    void buildToolPanel();
    void buildPopupMenuAndPanel();
    void wire(EditorElement* e);
    void onElementPressed(EditorElement* e, int button, QPoint global);
    void addFirstHidden(const std::vector<EditorElement*>& candidates, float height, float width,
                        const QStringList& allUsed, int decorationBase);
    void addSingle(EditorElement* e);
    bool editingBaseLayout() const;
    void restoreCaption();
    void pumpOnce(EditorElement* e);
    void openTextStyle(EditorElement* e, const QString& kind, int dialogHeight, bool sameLeft);
    void openPictureSize(EditorElement* e, const QString& kind, bool sameLeft);
    void raiseFloating();
    void placeWindow();

    // LayoutScreen: the elements and the background as the document reads and writes them.
    EditorElement* elementOf(const settings::layout::Element& element) const;
    ElementProps elementProps(const settings::layout::Element& element) const override;
    void setElementProps(const settings::layout::Element& element, const ElementProps& props) override;
    void setElementSize(const settings::layout::Element& element, float width, float height) override;
    QString backgroundPath() const override;
    void setBackgroundPath(const QString& path) override;
    void showBackgroundPicture(const QString& file) override;
    bool showDecorationPicture(int n, const QString& file) override;

    // DragWindow: the band, the pointer and the handles as the drag controller uses them.
    void toggleBand(const QRect& screenRect) override;
    void capturePointer() override;
    void freePointer() override;
    QRect dragBounds() const override;
    QSizeF handleSizeTwips() const override;
    void placeHandle(int index, float left, float top) override;
    void setHandlesShown(bool shown) override;

    uint32_t backColor_ = 0;
    QPixmap picture_;
    double leftTwips_ = 0, topTwips_ = 0;
    BandOverlay* band_ = nullptr;
    bool movingWindow_ = false;
    bool systemMove_ = false;
    bool placedAfterMapping_ = false;
    QElapsedTimer placedAt_;        // since the program last gave the window a place
    QPoint settledPos_;             // where the window system put the window given that place
    QPoint windowGrab_;
    LayoutDocument document_;
    DragController drag_;
};

} // namespace settings_common
