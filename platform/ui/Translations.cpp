/*
 * Makes Italian the default locale and installs Qt's Italian catalogue, read from a folder that an
 * environment variable can replace.
 */
#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace ui {

QString qtTranslationsFolder()
{
    const QString own = qEnvironmentVariable("QUEVORA_QT_TRANSLATIONS");
    // An empty variable counts as unset.
    return own.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : own;
}

bool installItalian(QCoreApplication& app)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    // "qt_it" gathers the Qt modules' catalogues (qtbase_it, qtmultimedia_it ...).
    auto* translator = new QTranslator(&app);
    // load builds file names from "qt", "_" and the locale's languages, for example qt_it_IT then
    // qt_it, adding ".qm".
    if (!translator->load(italian, QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsFolder())
        || !QCoreApplication::installTranslator(translator)) {
        // Deleted at once rather than left as an unused child of app.
        delete translator;
        std::fprintf(stderr, "%s: Qt's Italian translations were not found in %s (Debian package "
                             "qt6-translations-l10n): the standard dialogs speak English.\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(qtTranslationsFolder()));
        return false;
    }
    return true;
}

} // namespace ui
