#pragma once
// "Decorazioni": the library of the pictures a layout can place as decorations, in three kinds
// (frames, banners, other elements). Each picture is a file in its kind's folder under the program
// folder and a row of Decorazioni in QV3.mdb; the rows with an ID of 171 or less come with the
// database and cannot be deleted. Adding copies the chosen picture into the kind's folder first
// (asking before it replaces a file of that name) and records the row only once the copy is there.
// The rows are settings_data/Decorations.h.
#include "settings_data/Decorations.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace settings_common { struct SettingsProgram; }

namespace quevset3 {

class Elementi : public QDialog {
    Q_OBJECT
public:
    explicit Elementi(settings_common::SettingsProgram& program, QWidget* parent = nullptr);
    ~Elementi() override;

    // The presets that come with the database: ID 171 or less.
    static constexpr int kLastPresetId = settings::Decorations::kLastPresetId;
    // The folder of a kind (1 frames, 2 banners, 3 elements), "\" + name, as the rows list them.
    static QString kindFolder(int kind);

    QGroupBox* GroupBox1 = nullptr;
    std::array<QRadioButton*, 3> RB1{};   // " Cornici", " Banner", "Elementi" (ui::OptionButton)
    QTableWidget* grid = nullptr;          // one column "File"
    QLabel* Image1 = nullptr;              // the preview, stretched
    QLineEdit* IlFileX = nullptr;          // the file chosen for adding
    QPushButton* PushButton1 = nullptr;    // "&Elimina"
    QPushButton* PushButton2 = nullptr;    // "&Aggiungi nel DB e nella cartella di destinazione"
    QPushButton* PushButton3 = nullptr;    // "Anteprima"
    QPushButton* Command5 = nullptr;       // "C&hiudi"

    int currentKind() const { return kind_; }
    // The picture of the current row; "" with an empty list.
    QString currentPicture() const;

    void Form_Load();
    void RB1_Click(int index);
    void grid_RowChosen();
    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void Command5_Click();

    void done(int r) override;

signals:
    void closing();

private:
    void ReadList(const QString& selectFile = {});
    void message(const QStringList& lines);

    settings_common::SettingsProgram& program_;
    int kind_ = 1;
};

void showElementi(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing = {});

}  // namespace quevset3
