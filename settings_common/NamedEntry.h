#pragma once
// The entry fields of an operator or a radio station, as both settings programs show them: the
// group "Aggiunge / Modifica" with the name box text1(0) and the second box text1(1) under their
// captions; for operators also the photo chooser PB1 and the button PushButton1 that clears the
// path. Quevset3 shows the group in its dialogs GestioneUtenti / GestioneRadio; Quevset2 on the
// entry tab of its windows of the same names.
#include "settings_common/NamedList.h"

#include <QGroupBox>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace settings_common {

inline const QString kPhotoFilter =
    QStringLiteral("File Immagine (*.jpg)|*.jpg|File immagine (*.bmp) |*.bmp|File immagine (*.gif) |*.gif|");

class NamedEntry : public QGroupBox {
    Q_OBJECT
public:
    // `clearClipboardOnFocus`: a box getting the focus empties the system clipboard first (every
    // box of Quevset3, the operators' boxes of Quevset2).
    NamedEntry(SettingsProgram& program, const NamedListKind& kind, bool clearClipboardOnFocus,
               QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label2{};      // "Utente" / "Nome della Radio", "Percorso della Foto" / "URL della Radio"
    std::array<QLineEdit*, 2> text1{};
    QPushButton* PB1 = nullptr;           // operators: choose a photo file
    QPushButton* PushButton1 = nullptr;   // operators: clear the path

    // The photo chooser: the chosen file's full path replaces the path box; a cancelled choice
    // leaves the box as it was. The dialog starts in the folder of the path shown, when it exists.
    void PB1_Click();
    void PushButton1_Click();
    // A box getting the focus: clipboard emptied (when so told), whole text selected.
    void Text1_GotFocus(int index);

    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsProgram& program_;
    bool clearClipboard_;
};

}  // namespace settings_common
