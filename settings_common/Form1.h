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
// The window keeps its controls, keys, menus and placement. The layout is its LayoutDocument
// (LayoutDocument.h: the table, every element's state and change, the rules, the save), which the
// elements show and report the user's drags and edits to; the move and resize are its
// DragController (DragController.h) over the handles and band of its DragLayer (DragLayer.h); the
// tool panel is a ToolPanel (ToolPanel.h), the older editor's element panel an ElementPanel
// (ElementPanel.h).
#include "settings_common/DragController.h"
#include "settings_common/DragLayer.h"
#include "settings_common/EditorDesign.h"
#include "settings_common/EditorElement.h"
#include "settings_common/LayoutDocument.h"
#include "settings_common/SettingsProgram.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace settings_common {

class Form1;
class ToolPanel;
class ElementPanel;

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

// One of the editor's placeholder pictures drawn by the build (tools/mkmedia, ":/editor/<name>.png"),
// or a plain tile of `fallback` when it is missing: the boxes' placeholders and the panel's grips.
QPixmap editorPicture(const QString& name, const QColor& fallback);

class Form1 : public QDialog, private LayoutView {
    Q_OBJECT
public:
    explicit Form1(SettingsProgram& program, QWidget* parent = nullptr);
    ~Form1() override;

    SettingsProgram& program;
    const EditorDesign& design;
    EditorDialogs* editorDialogs;   // never null

    // The layout shown: its table, its elements, its rules and its save.
    LayoutDocument& document() { return document_; }
    // ShownLayoutTable: the table the save writes (the document's table).
    const QString& Tag() const { return document_.table(); }
    // The move and resize of the elements, and the selection the handles stand for.
    DragController& drag() { return drag_; }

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
    std::array<GrabHandle*, 8> picHandle{};
    ToolPanel* SSPanel1 = nullptr;           // the tool panel (generation 3)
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
    ElementPanel* GroupBox1 = nullptr;       // "Tabella Oggetti", hidden until T1
    void T1_Click();

    // ---- values of the window ----
    QString SelectedElementName;
    QString SavedCaption;
    bool FirstActivationDone = false;
    int32_t WorkHeight = 0, WorkWidth = 0;

    // The screen's picture as shown (the base layout's fixed background, or the background picture).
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

    // ---- handlers and commands ----
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int keyCode);
    void Image3_MouseMove(int button, QPoint global);
    void M11_Click();
    void CloseEditor();
    void MoveToDisplayScreen();
    void EditScreenBackColor();
    // An add button of a kind of which there are several: the first hidden one comes onto the
    // screen (a decoration's picker opens for it), or the message `allUsed` when every one is shown.
    void addCounterElement(settings::layout::ElementKind kind, const QStringList& allUsed);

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

    void LoadHandles();
    void TwipsToPixels();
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
    void buildMenus();
    void onElementPressed(EditorElement* e, int button, QPoint global);
    // The first steps of a press on an element: refused on the base layout; the caption restored
    // (when `restoreCaption`); a left press names the element and begins its move. True when the
    // handler goes on (another button).
    bool beginPress(EditorElement* e, int button, QPoint global, bool restoreCaption = true);
    void raiseFloating();
    void placeWindow();
    EditorElement* elementOf(const settings::layout::Element& element) const;

    // LayoutView: what the document changed.
    void showElement(const settings::layout::Element& element, const ElementProps& props) override;
    void showBackgroundPath(const QString& path) override;
    bool showBackgroundPicture(const QString& file) override;
    void showBackColor(uint32_t bgr) override;
    bool showDecorationPicture(int n, const QString& file) override;
    void showDecorationOrder(int n, bool inFront) override;

    LayoutDocument document_;
    DragLayer dragLayer_;
    DragController drag_;
    QPixmap picture_;
    double leftTwips_ = 0, topTwips_ = 0;
    bool movingWindow_ = false;
    bool systemMove_ = false;
    bool placedAfterMapping_ = false;
    QElapsedTimer placedAt_;        // since the program last gave the window a place
    QPoint settledPos_;             // where the window system put the window given that place
    QPoint windowGrab_;
};

} // namespace settings_common
