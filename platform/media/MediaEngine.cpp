/*
 * Loads the media module on first use and exposes its entry points as one table. api() runs load()
 * once through a function-local static; load() tries each folder in turn, loading the library and
 * resolving every symbol, and sets the flag that engineLoaded() reads. A failed search is reported
 * once on the standard error, and api() then returns nullptr for the rest of the program's life.
 */
#include "platform/media/MediaEngine.h"
#include "platform/files/ModuleFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <atomic>
#include <optional>

namespace media {

namespace {

std::atomic<bool> loaded{false};

// Casts the raw symbol address to the function-pointer type of `into`; false when the symbol is
// absent.
template <typename F>
bool resolve(QLibrary& lib, const char* name, F& into)
{
    into = reinterpret_cast<F>(lib.resolve(name));
    return into != nullptr;
}

bool resolveAll(QLibrary& lib, engine::Api& a)
{
    // The && chain stops at the first missing symbol, so a module lacking any one of the eleven
    // entry points is rejected as a whole.
    return resolve(lib, "quevmedia_play_pcm", a.playPcm) && resolve(lib, "quevmedia_player_create", a.create)
        && resolve(lib, "quevmedia_player_destroy", a.destroy) && resolve(lib, "quevmedia_player_screen", a.screen)
        && resolve(lib, "quevmedia_player_set_source", a.setSource)
        && resolve(lib, "quevmedia_player_has_source", a.hasSource)
        && resolve(lib, "quevmedia_player_play", a.play) && resolve(lib, "quevmedia_player_pause", a.pause)
        && resolve(lib, "quevmedia_player_stop", a.stop) && resolve(lib, "quevmedia_player_playing", a.playing)
        && resolve(lib, "quevmedia_player_set_gain", a.setGain);
}

QStringList folders()
{
    const QString only = qEnvironmentVariable("QUEVORA_MEDIA_MODULE_DIR");
    if (!only.isEmpty())
        return {only};
    return files::moduleFolders();
}

std::optional<engine::Api> load()
{
    // The last failure seen; this text stays only when there are no folders or every folder is
    // empty.
    QString why = QStringLiteral("no folder to look in");
    for (const QString& folder : folders()) {
        if (folder.isEmpty())
            continue;
        // The module stays loaded for the program's life: a QLibrary unloads only when told to.
        QLibrary lib(QDir(folder).filePath(QStringLiteral("libquevmedia.so")));
        if (!lib.load()) {
            why = lib.errorString();
            continue;
        }
        engine::Api a;
        if (resolveAll(lib, a)) {
            loaded = true;
            return a;
        }
        why = lib.errorString();
    }
    qWarning("%s: the sound and video module libquevmedia.so is not loaded (%s): no chime, music or video "
             "is played.", qPrintable(QCoreApplication::applicationName()), qPrintable(why));
    return std::nullopt;
}

} // namespace

bool engineLoaded()
{
    return loaded;
}

namespace engine {

const Api* api()
{
    static const std::optional<Api> a = load();
    return a ? &*a : nullptr;
}

} // namespace engine
} // namespace media
