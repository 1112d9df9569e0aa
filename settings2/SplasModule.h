#pragma once
// Quevset2's start window "QV2  -  Modulo di Impostazione": the screen size and the numbering mode
// saved at a click, and one button for each window of the program, every one shown modally and
// loaded afresh. Closing asks through the exit window; "&Si" closes this window only.
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui { class SingleCopy; }
namespace settings_common { struct SettingsProgram; class EditorDialogs; }

namespace quevset2 {

using settings_common::SettingsProgram;

class SplasModule : public QWidget {
    Q_OBJECT
public:
    explicit SplasModule(SettingsProgram& program, ui::SingleCopy* singleCopy = nullptr, QWidget* parent = nullptr);
    ~SplasModule() override;

    // Start-up: the single-copy test (false: another copy runs, the program ends), the program
    // folder, the screen size and the numbering read from the database in one read (no save; a
    // trouble with the file or its fields told once).
    bool Form_Load();
    // The pictures Form_Load shows from the program folder: none (the start window's are built in).
    static QStringList startPictures(const QString&) { return {}; }
    // The fonts of the window's first texts, which main makes ready before building it.
    static QList<QFont> startFonts();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;                  // "Versione Beta 3.1.145"
    QGroupBox* GroupBox1 = nullptr;            // screen size
    std::array<QRadioButton*, 3> RB1{};
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* NumerazioneSingola = nullptr;
    QPushButton* Command1 = nullptr;           // "Imposta Meteo"
    QPushButton* Command0 = nullptr;           // "Testo Scorrevole"
    QPushButton* tempoc = nullptr;             // " Tempo chiamata"
    QPushButton* PushButton1 = nullptr;        // " DinDon"
    QPushButton* Avviso = nullptr;             // "Avviso"
    std::array<QPushButton*, 8> PB1{};         // 0 "C&hudi", 2..7; no member 1

    // The screen size option selected: 0..2, -1 when none.
    int SelectedScreenOption() const;
    // The screen size the file holds as last known (the editor is sized by it): 0..2, -1 none.
    int StoredScreenOption() const { return storedScreenSize_ - 1; }

    // Each saves at once; a refused save (told in the message window) shows what is stored again.
    void RB1_OptionChosen(int index);
    void NumerazioneSingola_Toggled();
    // The screen size options and the numbering box show what the window last knew stored (read at
    // load, saved since); the file is not read again and nothing is saved.
    void ShowStoredChoices();
    void PB1_Click(int index);
    void Avviso_Click();
    void Command0_Click();
    void Command1_Click();
    void PushButton1_Click();
    void tempoc_Click();
    bool Form_QueryUnload();

    // Opens the layout editor on layout table `table` (the layout library's Open command).
    void LoadLayoutIntoEditor(QWidget* library, const QString& table);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    template <class W> void showWindow();
    SettingsProgram& program_;
    ui::SingleCopy* singleCopy_;
    bool closing_ = false;
    // What the file was last known to hold: read at load or saved since. The screen size code 1..3,
    // 0 none; single numbering.
    int storedScreenSize_ = 0;
    bool storedSingle_ = false;
};

}  // namespace quevset2
