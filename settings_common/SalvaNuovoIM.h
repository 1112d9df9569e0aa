#pragma once
// "Salva PlayList in nuovo File": names a new playlist in the program folder and writes the calling
// window's working list into it. Loaded afresh for each showing.
#include "records/PlaylistFile.h"

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace settings_common {

struct SettingsProgram;

class SalvaNuovoIM : public QDialog {
    Q_OBJECT
public:
    SalvaNuovoIM(SettingsProgram& program, records::PlaylistKind kind, QStringList entries,
                 QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // the extension without its dot, "qvi" or "qvv"
    QLabel* Label2 = nullptr;        // the kind, "Foto" or "Video"
    QGroupBox* GroupBox1 = nullptr;  // "Inserire nome del file"
    QLineEdit* FE = nullptr;         // the name
    QPushButton* PushButton1 = nullptr;  // "C&onferma"
    QPushButton* Command5 = nullptr;     // "&Annulla"

    void PushButton1_Click();
    void Command5_Click();

    // The file name written (with its extension), "" until a playlist was written.
    QString savedName() const { return savedName_; }

    // The key filter of the name box: true when the typed character is kept. Generation 3 takes
    // the digits and the small letters a..z only; generation 2 takes any character but the path
    // separators (its small letters become capitals, see typedText).
    bool acceptsKey(QChar c) const;
    QChar typedText(QChar c) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsProgram& program_;
    records::PlaylistKind kind_;
    QStringList entries_;
    QString savedName_;
};

}  // namespace settings_common
