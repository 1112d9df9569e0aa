#pragma once
// "Imposta Sfondo schermata FrontEnd": the layout editor's background picture picker. The user
// browses drives and folders, clicks a JPEG or bitmap file, sees it stretched in the preview with
// its own size in pixels, and sets it as the editor's background ("Imposta") or removes the
// background ("Elimina"). The choice goes straight to the editor window; the layout table changes
// only when the editor saves. Loaded afresh for each showing (showImpostaSfondo).
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace settings_common {

struct SettingsProgram;
class EditorSurface;
class DriveList;
class DirList;
class FileList;

class ImpostaSfondo : public QDialog {
    Q_OBJECT
public:
    ImpostaSfondo(SettingsProgram& program, EditorSurface& editor, QWidget* parent = nullptr);

    DriveList* Drive1 = nullptr;
    DirList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    QPushButton* Sfoglia = nullptr;   // the folder picker, beside the drive list
    QLabel* Label4 = nullptr;         // "Selezione File"
    QLabel* Label1 = nullptr;         // "Anteprima Foto"
    QLabel* Image1 = nullptr;         // the preview, the picture stretched to the box
    QLabel* Label3 = nullptr;         // "Misure Immagine"
    std::array<QLabel*, 2> Label2{};  // "Larghezza", "Altezza"
    QLineEdit* F1 = nullptr;          // width in pixels
    QLineEdit* F2 = nullptr;          // height in pixels
    QPushButton* PushButton1 = nullptr;   // "Imposta"
    QPushButton* PushButton3 = nullptr;   // "Elimina"
    QPushButton* Command5 = nullptr;      // "C&hiudi"

    // The full path of the file last clicked, "" before any.
    QString chosenPath() const { return chosenPath_; }

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Sfoglia_Click();
    void PushButton1_Click();
    void PushButton3_Click();
    void Command5_Click();

    static constexpr const char* kPattern = "*.jpg;*.bmp";

private:
    SettingsProgram& p_;
    EditorSurface& editor_;
    QString chosenPath_;
};

// Builds the window, shows it modally through the program's dialog facade and destroys it.
void showImpostaSfondo(SettingsProgram& program, EditorSurface& editor, QWidget* parent = nullptr);

}  // namespace settings_common
