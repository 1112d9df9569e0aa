#pragma once
// Display content kept in the single settings record `Configurazione` that both settings
// programs set alike: the scrolling text line with its moving preview, and the MP3 folder.
#include "settings_common/SettingsProgram.h"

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

}  // namespace settings_common
