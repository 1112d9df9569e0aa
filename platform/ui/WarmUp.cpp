#include "platform/ui/WarmUp.h"

#include "platform/ui/Pictures.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QIcon>
#include <QThread>

#include <future>
#include <mutex>
#include <thread>

namespace ui {

struct WarmUp::State {
    std::mutex mutex;
    QHash<QString, std::shared_future<QImage>> pictures;
    std::promise<void> fontsMade;
    std::shared_future<void> fonts = fontsMade.get_future().share();
    // Opened once the application object exists (or the warm-up ends without one): only then may
    // the worker use Qt's file and plugin machinery. `decode` false: the pictures are not wanted.
    std::promise<bool> gateOpened;
    std::shared_future<bool> gate = gateOpened.get_future().share();
    bool gateOpen = false;   // the main thread's own record of the above
    std::thread worker;
    std::thread bus;
    std::thread plugins;

    void openGate(bool decode)
    {
        if (gateOpen)
            return;
        gateOpen = true;
        gateOpened.set_value(decode);
    }
    // Waits for every worker (on the thread that made the warm-up).
    void joinAll()
    {
        openGate(true);
        for (std::thread* t : {&worker, &bus, &plugins})
            if (t->joinable())
                t->join();
    }
};

namespace {

std::mutex g_activeMutex;
std::weak_ptr<WarmUp::State> g_active;

// The URW base fonts (the substitutes of Palatino, Times, Courier...) come in their Debian package
// both as Type 1 files (twice) and as OpenType files of the same families; Qt may pick either, and
// FreeType reads a Type 1 face about three times slower. URW's Type 1 copies are left out.
const char* const kFontRules = R"(<?xml version="1.0"?>
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern>
        <patelt name="foundry"><string>urw</string></patelt>
        <patelt name="fontformat"><string>Type 1</string></patelt>
      </pattern>
    </rejectfont>
  </selectfont>
</fontconfig>)";

// The default configuration with the rules above, made the process's own; false if it cannot be.
bool loadConfiguration()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return false;
    const bool ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcTrue)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config);   // the current configuration keeps its own reference
    return ok;
}

// What Qt's font database does at the first text: load the configuration, then list every font.
// The configuration and the mapped caches are the process's own after this, whichever thread
// asks next. Before the application object exists nothing has used fontconfig yet, and the
// configuration can still be the program's own.
void warmFontconfig(bool ownConfiguration)
{
    if (!(ownConfiguration && loadConfiguration()) && !FcInit())
        return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, static_cast<char*>(nullptr));
    if (pattern && objects)
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects))
            FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
}

// The running warm-up, if any.
std::shared_ptr<WarmUp::State> activeState()
{
    const std::lock_guard lock(g_activeMutex);
    return g_active.lock();
}

// Run as the application object goes away: its workers must not outlive it (Qt clears the plugin
// paths and the main thread's records there, unguarded, while a worker may be reading them).
void joinWorkersOfApplication()
{
    if (const std::shared_ptr<WarmUp::State> state = activeState())
        state->joinAll();
}

} // namespace

WarmUp::WarmUp(const QStringList& pictures)
    : state_(std::make_shared<State>())
{
    std::vector<std::pair<QString, std::promise<QImage>>> work;
    for (const QString& path : pictures) {
        if (path.isEmpty() || state_->pictures.contains(path))
            continue;
        std::promise<QImage> promise;
        state_->pictures.insert(path, promise.get_future().share());
        work.emplace_back(path, std::move(promise));
    }
    {
        const std::lock_guard lock(g_activeMutex);
        g_active = state_;
    }
    const bool beforeApplication = QCoreApplication::instance() == nullptr;
    if (beforeApplication) {
        // Qt takes the first thread that asks for its thread records as the program's main thread.
        // Asked here, before any worker runs, that is this one, whatever the workers do first.
        QThread::currentThread();
    } else {
        state_->openGate(true);
    }
    // Before the application object exists, the worker touches fontconfig only: a QImage opens a
    // QFile (thread records) and looks up Qt's plugin paths, which QCoreApplication's constructor
    // resets without a lock. The pictures wait for applicationReady().
    state_->worker = std::thread([state = state_, work = std::move(work), beforeApplication,
                                  gate = state_->gate]() mutable {
        warmFontconfig(beforeApplication);
        state->fontsMade.set_value();
        const bool decode = gate.get();
        for (auto& [path, promise] : work)
            promise.set_value(decode ? readPicture(path) : QImage());
    });
}

void WarmUp::applicationReady()
{
    if (state_->bus.joinable())
        return;
    state_->openGate(true);
    state_->bus = std::thread([] { QDBusConnection::sessionBus(); });
    state_->plugins = std::thread([] { QImageReader::supportedImageFormats(); });
    qRemovePostRoutine(joinWorkersOfApplication);
    qAddPostRoutine(joinWorkersOfApplication);
}

WarmUp::~WarmUp()
{
    {
        const std::lock_guard lock(g_activeMutex);
        if (g_active.lock() == state_)
            g_active.reset();
    }
    // Ended without an application: the pictures are not decoded (nobody can ask for them now).
    state_->openGate(false);
    state_->joinAll();
}

void waitForFontConfiguration()
{
    if (const std::shared_ptr<WarmUp::State> state = activeState())
        state->fonts.wait();
}

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void skipFallbackIconTheme()
{
    if (QIcon::themeName() != QLatin1String("hicolor"))
        return;
    QStringList resources;
    for (const QString& folder : QIcon::themeSearchPaths())
        if (folder.startsWith(QLatin1Char(':')))
            resources << folder;
    QIcon::setThemeSearchPaths(resources);
}

QImage warmedPicture(const QString& path)
{
    if (const std::shared_ptr<WarmUp::State> state = activeState()) {
        if (!state->gateOpen)   // asked for before applicationReady(): the worker waits for that
            return readPicture(path);
        std::shared_future<QImage> decoded;
        {
            const std::lock_guard lock(state->mutex);
            decoded = state->pictures.take(path);
        }
        if (decoded.valid())
            return decoded.get();
    }
    return readPicture(path);
}

} // namespace ui
