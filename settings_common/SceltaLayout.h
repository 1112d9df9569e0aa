#pragma once
// "Selezione del Layout": the layout library of both settings programs. It lists the eleven layouts
// of the settings database (the base layout "LayoutBase" and "Layout1".."Layout10") with their names
// and descriptions from DescrizioneLayout, shows and sets the display's default layout
// (Configurazione.qualelayout: 99 the base layout, 1..10 a user layout), saves the descriptions,
// opens the marked layout in the editor and opens the copy and reset windows. What differs between
// the two generations (captions, the base layout's description, the lines of the message window)
// comes from the program's generation. Loaded afresh for each showing.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace settings_common {

struct SettingsProgram;

class SceltaLayout : public QDialog {
    Q_OBJECT
public:
    explicit SceltaLayout(SettingsProgram& program, QWidget* parent = nullptr);
    ~SceltaLayout() override;

    static constexpr int kEntries = 11;   // entry 0 the base layout, 1..10 the user layouts

    QGroupBox* GroupBox1 = nullptr;
    std::array<QRadioButton*, kEntries> RB1{};        // one group; none marked for an unknown default
    std::array<QLineEdit*, 2 * kEntries> Text1{};      // 2k name box, 2k+1 description box of entry k
    std::array<QPushButton*, kEntries> PPBB1{};        // 1..10: "X", reset the layout (none for 0)
    std::array<QLabel*, 3> headings{};                 // Label3, Label4 "Tipo Layout", Label5 "Descrizione Layout"
    std::array<QPushButton*, 5> PB1{};                 // 0 close, 1 save, 2 default, 3 open, 4 copy
    QLabel* Label1 = nullptr;                          // "Layout Predefinito"
    QLineEdit* Label2 = nullptr;                       // the default layout, read-only

    // Opens layout table `table` ("LayoutBase", "Layout1".."Layout10") in the editor and returns
    // when the editor has closed. The program wires it to the editor's loader.
    std::function<void(SceltaLayout&, const QString& table)> openEditor;
    // Shows the copy window, and the reset window for layout k (1..10), modally. By default the
    // library's own CopiaLayout and CancellaLayout.
    std::function<void(SceltaLayout&)> openCopy;
    std::function<void(SceltaLayout&, int)> openReset;

    // The entry marked (0..10), -1 when none is.
    int markedEntry() const;

    void Form_Load();
    void PB1_Click(int index);
    void PPBB1_Click(int index);
    void SaveDescriptions();
    void SetDefaultLayout();
    void OpenMarkedLayout();
    void LoadLayoutIntoEditor(const QString& table);

    // "Layout Base" for 99, "Layout k" for 1..10, "" for any other value.
    static QString defaultLayoutText(int qualelayout);

private:
    void tell(const QStringList& lines);
    void databaseFailure(const QString& what, const QString& description);
    SettingsProgram& p_;
    QButtonGroup* group_ = nullptr;
};

// Builds the library, shows it modally through the program's dialog facade and destroys it.
// `openEditor` is handed to the window (see SceltaLayout::openEditor).
void showSceltaLayout(SettingsProgram& program, std::function<void(SceltaLayout&, const QString&)> openEditor,
                      QWidget* parent = nullptr);

}  // namespace settings_common
