#pragma once
// "Impostazione playlists di YouTube" (window youtube): named YouTube playlists for the
// generation-3 display. The user pastes a playlist's embed code and types a title; the window stores
// the code's "src" address followed by "&autoplay=1&autohide=1" in VideoYT of QV3.mdb, and one of
// them as the default in Configurazione.plyt (settings_data/YouTubeLists.h). P1 ("Anteprima Video
// YT") previews a stored list.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace settings_common { struct SettingsProgram; }
namespace web { class BrowserBox; }

namespace quevset3 {

// The address of an embed code: the value of its src attribute (in double or single quotes, or bare
// up to a blank or ">") followed by "&autoplay=1&autohide=1"; nullopt when the code has no "src="
// or an empty address.
std::optional<QString> ExtractEmbedUrl(const QString& code);

class P1 : public QDialog {
    Q_OBJECT
public:
    explicit P1(settings_common::SettingsProgram& program, QWidget* parent = nullptr);
    web::BrowserBox* wb1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* ok = nullptr;   // "Ok"
    void ok_Click();
    void done(int r) override;   // closing stops the playing video
};

class youtube : public QDialog {
    Q_OBJECT
public:
    explicit youtube(settings_common::SettingsProgram& program, QWidget* parent = nullptr);
    ~youtube() override;

    QTableWidget* grid = nullptr;             // one column "Titolo"
    QGroupBox* GB1 = nullptr;                 // the entry group
    QPlainTextEdit* Codice = nullptr;         // the embed code
    QLineEdit* Titolo = nullptr;              // the title
    std::array<QPushButton*, 2> Confermaannulla{};   // 0 "&Ok", 1 "&Annulla"
    QLabel* Label2 = nullptr;                 // "Nuovo" in entry mode
    std::array<QPushButton*, 6> BTN{};        // 0 "&Nuova Playlist", 1 "&Cancella", 2 "&Informazione di incorporamento", 5 "Anteprima filmato"
    QPushButton* Predefinito = nullptr;       // "Predef&inita"
    QPushButton* chiudibtn = nullptr;         // "C&hiudi"
    QGroupBox* GB2 = nullptr;                 // the help panel
    QPushButton* PushButton1 = nullptr;       // "Ok " of the help panel

    bool entryMode() const;   // Label2 is "Nuovo"
    QString currentUrl() const;   // "" without a current row
    QString lastExtracted() const { return extracted_; }

    void Form_Load();
    void BTN_Click(int index);
    void Confermaannulla_Click(int index);
    void PushButton1_Click();
    void Predefinito_Click();
    void chiudibtn_Click();
    void done(int r) override;

signals:
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadList(const QString& select = {});
    void Store();
    void Delete();
    void LeaveEntryMode();
    void message(const QStringList& lines);

    settings_common::SettingsProgram& program_;
    QString extracted_;
};

void showYouTube(settings_common::SettingsProgram& program, QWidget* parent, const std::function<void()>& onClosing = {});

}  // namespace quevset3
