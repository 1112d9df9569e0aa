#pragma once
// The small setting dialogs of Quevset2, each opened modally from the start window and loaded
// afresh for each showing: the call time (TempoChiamata), the call pop-up (MostroAvviso), the
// scrolling text (Form4), the chime list (DinDon) and the MP3 folder (MP3). What they read and
// save is the settings core's (DisplayOptions, ContentSettings, ChimeList); these classes are the
// older program's windows around it.
#include "settings_common/ContentSettings.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace settings_common { class ChimeList; struct SettingsProgram; }

namespace quevset2 {

using settings_common::SettingsProgram;

// "Tempo di Chiamata": whole seconds 1..60, stored × 1000 in tempochiamata.
class TempoChiamata final : public QDialog {
    Q_OBJECT
public:
    explicit TempoChiamata(SettingsProgram& program, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* T1 = nullptr;
    std::array<QPushButton*, 2> PB1{};   // 0 "C&hudi", 1 "&Ok"

    void Form_Load();
    void T1_GotFocus();
    // Digits and Backspace pass; every other key is dropped.
    static bool T1_KeyPress(QChar key);
    void PB1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsProgram& program_;
};

// "Avviso di Chiamata": the call pop-up on (" SI") or off (" NO").
class MostroAvviso final : public QDialog {
    Q_OBJECT
public:
    explicit MostroAvviso(SettingsProgram& program, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> RB1{};  // 0 " SI" (selected at design), 1 " NO"
    std::array<QPushButton*, 2> PB1{};   // 0 "C&hudi", 1 "&Ok"

    void Form_Load();
    void PB1_Click(int index);

private:
    SettingsProgram& program_;
};

// "Impostazione Testo Scorrevole": the scrolling text, its moving preview and its save.
class Form4 final : public QDialog {
    Q_OBJECT
public:
    explicit Form4(SettingsProgram& program, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* testo = nullptr;
    QPushButton* PushButton1 = nullptr;  // "Prova"
    QLineEdit* Text1 = nullptr;          // the moving preview
    std::array<QPushButton*, 2> PB1{};   // 0 "C&hudi", 1 "&Salva dati"
    QTimer* Timer1 = nullptr;
    settings_common::ScrollBuffer ScrollBuffer;

    void Form_Load();
    void PushButton1_Click();
    void Timer1_Timer();
    void PB1_Click(int index);

private:
    SettingsProgram& program_;
};

// "Impostazione tipo di DinDon": the chime list on its one tab page.
class DinDon final : public QDialog {
    Q_OBJECT
public:
    explicit DinDon(SettingsProgram& program, QWidget* parent = nullptr);
    ~DinDon() override;
    QTabWidget* TC = nullptr;
    QTableView* grid = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 5> ctButton2{};   // 0 "C&hiudi", 1 "Predefinito !", 2 "&Cancella", 3 "&Nuovo", 4 " Prova il DinDon"
    settings_common::ChimeList* Data1 = nullptr;

    void Form_Load();
    void ctButton2_Click(int index);

private:
    SettingsProgram& program_;
};

// "Impostazione Cartella Attiva MP3": the reception desk's music folder.
class MP3 final : public QDialog {
    Q_OBJECT
public:
    explicit MP3(SettingsProgram& program, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* FE1 = nullptr;
    std::array<QPushButton*, 3> CBT{};   // 0 "C&hiudi", 1 "&Conferma", 2 "..."

    void Form_Load();
    void CBT_Click(int index);
    void PickMusicFolder();

private:
    SettingsProgram& program_;
};

inline const QString kScrollingTextSaved = QStringLiteral("Memorizzazione effettuata !");
inline const QString kMusicFolderSaved = QStringLiteral("Cartella MP3 impostata come predefinita !");

}  // namespace quevset2
