#pragma once
// The programs speak Italian, their standard dialogs too: folder and file pickers, colour and font
// dialogs, the buttons of message boxes and the context menus of text boxes come from Qt, whose own
// Italian translations Debian ships (qt6-translations-l10n).

#include <QString>

class QCoreApplication;

namespace ui {

// Makes Italian (Italy) the default locale and installs Qt's Italian translations into `app`.
// Every program calls it once, right after creating its application object. Returns false when
// the translations are not installed: the dialogs then stay in English and a line on the standard
// error says which package brings them.
bool installItalian(QCoreApplication& app);

// Where Qt's translations are looked for ($QUEVORA_QT_TRANSLATIONS, else Qt's own folder).
QString qtTranslationsFolder();

} // namespace ui
