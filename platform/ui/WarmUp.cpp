#include "platform/ui/WarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QIcon>

#include <future>
#include <mutex>
#include <thread>

namespace ui {

struct WarmUp::State {
    std::mutex mutex;
    QHash<QString, std::shared_future<QImage>> pictures;
    std::thread worker;
    std::thread bus;
    std::thread plugins;
};

namespace {

std::mutex g_activeMutex;
std::weak_ptr<WarmUp::State> g_active;

// What Qt's font database does at the first text: load the configuration, then list every font.
// The configuration and the mapped caches are the process's own after this, whichever thread
// asks next.
void warmFontconfig()
{
    if (!FcInit())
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
    state_->worker = std::thread([work = std::move(work)]() mutable {
        warmFontconfig();
        for (auto& [path, promise] : work)
            promise.set_value(QImage(path));
    });
}

void WarmUp::applicationReady()
{
    if (state_->bus.joinable())
        return;
    state_->bus = std::thread([] { QDBusConnection::sessionBus(); });
    state_->plugins = std::thread([] { QImageReader::supportedImageFormats(); });
}

WarmUp::~WarmUp()
{
    {
        const std::lock_guard lock(g_activeMutex);
        if (g_active.lock() == state_)
            g_active.reset();
    }
    if (state_->worker.joinable())
        state_->worker.join();
    if (state_->bus.joinable())
        state_->bus.join();
    if (state_->plugins.joinable())
        state_->plugins.join();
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
    std::shared_ptr<WarmUp::State> state;
    {
        const std::lock_guard lock(g_activeMutex);
        state = g_active.lock();
    }
    if (state) {
        std::shared_future<QImage> decoded;
        {
            const std::lock_guard lock(state->mutex);
            decoded = state->pictures.take(path);
        }
        if (decoded.valid())
            return decoded.get();
    }
    return QImage(path);
}

} // namespace ui
