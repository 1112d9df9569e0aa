#pragma once
// Display content kept in the single settings record `Configurazione` that both settings
// programs set alike: the scrolling text line with its moving preview, and the MP3 folder; and
// generation 3's TV-news page, the one row of `TG` in the second settings file (QV3A.mdb).
#include "settings_common/SettingsProgram.h"
#include "settings_data/TgPage.h"

#include <QString>
#include <optional>

class QWidget;

namespace settings_common {

// The scrolling preview: the buffer is 30 blanks followed by the text; every tick moves its first
// character to its end. An empty buffer stays empty.
class ScrollBuffer {
public:
    static constexpr int kLeadingBlanks = 30;
    static constexpr int kTickMs = 150;
    void start(const QString& text) { buffer_ = QString(kLeadingBlanks, QLatin1Char(' ')) + text; }
    void clear() { buffer_.clear(); }
    // One step to the left; returns the buffer as the preview box shows it.
    const QString& tick()
    {
        if (!buffer_.isEmpty())
            buffer_ = buffer_.mid(1) + buffer_.at(0);
        return buffer_;
    }
    const QString& text() const { return buffer_; }

private:
    QString buffer_;
};

// A load or a save that the database refused is told in the message window (the database
// layer's words) and changes nothing: a load then gives nullopt, a save false.

// `StringaScorrevole` ("" for Null) and its save (an empty text included).
std::optional<QString> LoadScrollingText(SettingsProgram& program, QWidget* parent = nullptr);
bool StoreScrollingText(SettingsProgram& program, const QString& text, QWidget* parent = nullptr);

// `cartellamp3` ("" for Null) and its save; an empty folder is never stored (false, nothing
// written, nothing shown).
std::optional<QString> LoadMusicFolder(SettingsProgram& program, QWidget* parent = nullptr);
bool StoreMusicFolder(SettingsProgram& program, const QString& folder, QWidget* parent = nullptr);

// The folder picker of the MP3 folder, titled "Selezionare la cartella", starting at `current`
// when that folder exists; nullopt when cancelled.
std::optional<QString> PickMusicFolder(SettingsProgram& program, const QString& current, QWidget* parent);

// The TV-news page's refusals, in the order they are checked.
inline const QString kTgNameMissing = QStringLiteral("Inserire Nome TG !");
inline const QString kTgAddressMissing = QStringLiteral("Inserire percorso URL TG !");

// The first row of `TG`; nullopt when the table has no row, and after a reported failure.
std::optional<settings::TgPage> LoadTgPage(SettingsProgram& program, QWidget* parent = nullptr);
// Refuses an empty name, then an empty address (the message, nothing written); otherwise writes
// the row (adding it when the file lost it) and makes the address the program's TgPageAddress.
// False when nothing was stored.
bool StoreTgPage(SettingsProgram& program, const settings::TgPage& page, QWidget* parent = nullptr);

}  // namespace settings_common
