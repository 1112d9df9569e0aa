#pragma once
// "Modulo Vocale (Text-to-Speech)": the phrase the generation-3 display speaks when a number is
// called, with the placeholders "@varnum@", "@varpos@", "@varute@", and its options, kept in
// "FraseTTS.txt" in the program folder. "Prova lettura" reads the phrase with sample values.
#include "records/VoicePhraseRecord.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTextEdit;
namespace settings_common { struct SettingsProgram; }
namespace speech { class SpeechBox; }

namespace quevset3 {

class Boccuccia : public QDialog {
    Q_OBJECT
public:
    explicit Boccuccia(settings_common::SettingsProgram& program, QWidget* parent = nullptr);
    ~Boccuccia() override;

    static constexpr double kHeightWithHelp = 7575;
    static constexpr double kHeightWithoutHelp = 4305;
    // At most this many occurrences of each placeholder are replaced in the test reading.
    static constexpr int kMaxReplacements = 10;
    static const QStringList& placeholders();   // "@varnum@", "@varpos@", "@varute@"

    QGroupBox* GroupBox1 = nullptr;            // "Frase da pronunciare da parte del modulo vocale"
    QTextEdit* Frase = nullptr;                // the phrase (plain text)
    std::array<QPushButton*, 3> PB1{};         // insert a placeholder
    QCheckBox* Check1 = nullptr;               // " Utilizza la frase nel Modulo Server"
    QGroupBox* GroupBox2 = nullptr;
    std::array<QRadioButton*, 2> RB1{};        // 0 "Voce Femminile", 1 "Voce Maschile"
    QGroupBox* GroupBox3 = nullptr;
    std::array<QRadioButton*, 2> VociPS{};     // 0 "Voci programma", 1 "Voce sistema" (ui::OptionButton)
    QTextEdit* Testo = nullptr;                // working copy for the test reading (hidden)
    QLineEdit* FE1 = nullptr;                  // the sample text read aloud
    QPushButton* PushButton1 = nullptr;        // "Prova lettura"
    std::array<QPushButton*, 3> ctButton2{};   // 0 "C&hiudi", 1 "&Salva ", 2 "Apri Info"
    QTextBrowser* RT2 = nullptr;               // the help text
    std::array<QLabel*, 3> Label2{};           // the sample values
    speech::SpeechBox* Bocca = nullptr;

    // The sample text of `phrase`: up to kMaxReplacements whole-word occurrences of each
    // placeholder replaced by its sample value, in the order of placeholders().
    static QString SampleText(const QString& phrase, const QStringList& samples);

    void Form_Load();
    void PB1_Click(int index);
    void VociPS_Click(int index);
    void PushButton1_Click();
    void ctButton2_Click(int index);
    void done(int r) override;

    // The help file shown in RT2: "th19.html" in the program folder.
    QString helpFile() const;
    QString phraseFile() const;

signals:
    void closing();

private:
    void Save();
    settings_common::SettingsProgram& program_;
    bool reading_ = false;   // a test reading is being prepared: a second press waits for it
};

void showBoccuccia(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing = {});

}  // namespace quevset3
