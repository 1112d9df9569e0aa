#pragma once
// Three settings panels of Quevset3's start window: the scrolling text with its moving preview
// (BoxImpostazioni(6)), the MP3 folder (BoxImpostazioni(5)) and the TV-news page
// (BoxImpostazioni(7), kept in table `TG` of QV3A.mdb). The start window places a panel and calls
// its Open() when its command shows it.
#include "settings3/panels/StartPanel.h"
#include "settings_common/ContentSettings.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace quevset3 {

class ScrollingTextBox final : public StartPanel {
    Q_OBJECT
public:
    explicit ScrollingTextBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;           // "Inserire testo"
    QPlainTextEdit* Testo = nullptr;    // the text
    QLineEdit* Text1 = nullptr;         // the moving preview
    QPushButton* PushButton3 = nullptr; // "Prova testo scorrevole"
    QPushButton* salva6 = nullptr;      // "Salva Dati"
    QTimer* Timer1 = nullptr;           // 150 ms, running while the window lives
    settings_common::ScrollBuffer Buffer;

    void Open() override;        // empties the preview buffer, shows StringaScorrevole
    void PushButton3_Click();
    void Timer1_Timer();
    void salva6_Click();
};

class MusicFolderBox final : public StartPanel {
    Q_OBJECT
public:
    explicit MusicFolderBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;     // "CARTELLA MP3"
    QLineEdit* FE1 = nullptr;     // FE1(1): the folder
    QPushButton* CBT2 = nullptr;  // CBT(2) "Seleziona Percorso"
    QPushButton* Salva5 = nullptr;

    void Open() override;         // shows cartellamp3
    void PickMusicFolder();
    void Salva5_Click();
};

class TgPageBox final : public StartPanel {
    Q_OBJECT
public:
    explicit TgPageBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;     // "Nome TG online"
    QLineEdit* FE1_0 = nullptr;   // FE1(0): the name
    QLabel* Label2 = nullptr;     // the address caption
    QLineEdit* FE1_2 = nullptr;   // FE1(2): the address
    QLabel* Nota = nullptr;       // the note for the user
    QPushButton* Salva7 = nullptr;

    void Open() override;         // shows the first TG row; with no row the boxes keep their text
    void Salva7_Click();          // stores the row and sets TgPageAddress
};

}  // namespace quevset3
