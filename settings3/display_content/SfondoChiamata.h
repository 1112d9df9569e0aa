#pragma once
// "Impostazione sfondo pannello chiamata": chooses, for each display size, the picture behind the
// call panel of the generation-3 display. The pictures are the .jpg files of "QV3Immagini" in the
// program folder; the choice is stored as the file name in BGImages of QV3A.mdb
// (settings_data/CallBackgrounds.h).
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
namespace settings_common { struct SettingsProgram; class FileList; }

namespace quevset3 {

class SfondoChiamata : public QDialog {
    Q_OBJECT
public:
    explicit SfondoChiamata(settings_common::SettingsProgram& program, QWidget* parent = nullptr);
    ~SfondoChiamata() override;

    QLabel* Label1 = nullptr;                  // " Cartella QV3\QV3Immagini"
    settings_common::FileList* File1 = nullptr;
    QLabel* Label2 = nullptr;                  // heading of the size buttons
    std::array<QRadioButton*, 3> RS{};         // 1024x768, 1366x768, 1920x1080
    QLabel* Label3 = nullptr;                  // "  File :"
    QLabel* Label4 = nullptr;                  // the chosen file name
    QLabel* Label5 = nullptr;                  // " Anteprima Immagine selezionata"
    QLabel* Image1 = nullptr;                  // the preview, stretched
    std::array<QPushButton*, 2> Command5{};    // 0 "C&hiudi", 1 "&Salva in archivio"

    // The BGImages field of a size button: Immagine1024, Immagine1366, Immagine1920.
    static QString fieldOf(int index);

    void Form_Load();
    void File1_Click(int row);
    void Command5_Click(int index);
    void done(int r) override;

signals:
    void closing();

private:
    void Save();
    settings_common::SettingsProgram& program_;
};

void showSfondoChiamata(settings_common::SettingsProgram& program, QWidget* parent);

}  // namespace quevset3
