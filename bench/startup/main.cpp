// bench_startup [--rounds N] [--keep]: how long each program takes from its start until its first
// window is on the screen and painted, beside a bare Qt window, side by side in one run.
//
// An X server of its own (Xvfb, 1920 x 1080, black root), a ready installation laid out by
// scripts/prepare-folder from the built programs (the program folder, a console's working directory,
// the statistics folder and the generation-3 folder). Then, for each program, N times: the bare Qt
// window, then the program (Quevshow, Quevdesk, Quevstat, Quevset2, Quevset3). Each start is timed from just before the process
// is created until the first top-level window it maps shows painted pixels (sampled at nine points
// of the window until at least three are no longer black), then the program is ended. Prints the
// median (and the fastest) of each program, of the bare windows started beside it, and the ratio.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::string exe;
    std::string cwd;
};

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        if (pclose(p) != 0)
            die("failed: " + command + "\n" + out);
    }
    return out;
}

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Xvfb on a free display, which it picks itself and reports on a pipe.
pid_t startXvfb(std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0)
        die("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setsid();
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-br", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string digits;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        digits += c;
    close(fds[0]);
    if (digits.empty())
        die("Xvfb did not start (is it installed?)");
    display = ":" + digits;
    return pid;
}

void endGroup(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

class Screen {
public:
    explicit Screen(const std::string& display)
    {
        conn_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(conn_))
            die("cannot connect to " + display);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~Screen() { xcb_disconnect(conn_); }

    void drain()
    {
        xcb_flush(conn_);
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_))
            free(e);
    }

    // The first top-level window mapped since the last drain, if any.
    std::optional<xcb_window_t> mappedWindow()
    {
        std::optional<xcb_window_t> found;
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (m->event == root_ && !m->override_redirect && !found)
                    found = m->window;
            }
            free(e);
        }
        return found;
    }

    // True once at least three of nine points spread over the window are no longer black.
    bool painted(xcb_window_t w)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, w), nullptr);
        if (!g)
            return false;
        const int width = g->width, height = g->height;
        free(g);
        xcb_get_image_cookie_t cookies[9];
        for (int i = 0; i < 9; ++i) {
            const int x = width * (1 + 2 * (i % 3)) / 6, y = height * (1 + 2 * (i / 3)) / 6;
            cookies[i] = xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u);
        }
        int lit = 0;
        for (auto& cookie : cookies) {
            xcb_get_image_reply_t* r = xcb_get_image_reply(conn_, cookie, nullptr);
            if (!r)
                continue;
            uint32_t pixel = 0;
            std::memcpy(&pixel, xcb_get_image_data(r), std::min<int>(4, xcb_get_image_data_length(r)));
            lit += (pixel & 0xFFFFFF) != 0;
            free(r);
        }
        return lit >= 3;
    }

private:
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
};

// Milliseconds from the start of the program to its first painted window.
double timeToFirstWindow(Screen& screen, const Program& p, const std::string& display, const std::string& runtime)
{
    screen.drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        if (chdir(p.cwd.c_str()) != 0)
            _exit(126);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_LOGGING_RULES", "qt.multimedia*=false", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SESSION_MANAGER");
        if (geteuid() == 0)
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        execl(p.exe.c_str(), p.exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<xcb_window_t> window;
    double ms = -1;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        if (!window)
            window = screen.mappedWindow();
        if (window && screen.painted(*window)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            die(p.name + " ended before showing a window");
        usleep(200);
    }
    endGroup(pid);
    if (ms < 0)
        die(p.name + " showed no painted window within 30 s");
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep"))
            keep = true;
        else
            die("usage: bench_startup [--rounds N] [--keep]");
    }

    char pattern[] = "/tmp/quevora-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        die("no temporary folder");
    const std::string root = made;
    run(quoted(QUEVORA_SOURCE_DIR "/scripts/prepare-folder") + " " + quoted(QUEVORA_BUILD_DIR) + " " + quoted(root)
        + " 2>&1");
    const std::string runtime = root + "/runtime";
    mkdir(runtime.c_str(), 0700);

    std::string display;
    const pid_t xvfb = startXvfb(display);
    {
        Screen screen(display);
        const Program bare{"bare Qt window", QUEVORA_BARE_WINDOW, root};
        const Program programs[] = {
            {"Quevshow", root + "/Quevora/Quevshow", root + "/Quevora"},
            {"Quevdesk", root + "/Quevora/Quevdesk", root + "/console1"},
            {"Quevstat", root + "/Quevora/Quevstat", root + "/Statistiche"},
            {"Quevset2", root + "/Quevora/Quevset2", root + "/Quevora"},
            {"Quevset3", root + "/Quevset3/Quevset3", root + "/Quevset3"},
        };
        // One start of each first, not counted: the files the programs read come into the cache.
        timeToFirstWindow(screen, bare, display, runtime);
        for (const Program& p : programs)
            if (access(p.exe.c_str(), X_OK) == 0)
                timeToFirstWindow(screen, p, display, runtime);

        std::printf("First window painted, from the start of the process (Xvfb %s, %d starts each, median and fastest):\n\n",
                    display.c_str(), rounds);
        std::printf("| program | first window | bare Qt window beside it | ratio |\n|---|---|---|---|\n");
        for (const Program& p : programs) {
            if (access(p.exe.c_str(), X_OK) != 0) {
                std::printf("| %s | not built | | |\n", p.name.c_str());
                continue;
            }
            std::vector<double> own, floor;
            for (int r = 0; r < rounds; ++r) {
                floor.push_back(timeToFirstWindow(screen, bare, display, runtime));
                own.push_back(timeToFirstWindow(screen, p, display, runtime));
            }
            const double a = median(own), b = median(floor);
            std::printf("| %s | %.1f ms (%.1f) | %.1f ms (%.1f) | %.2f |\n", p.name.c_str(), a,
                        *std::min_element(own.begin(), own.end()), b, *std::min_element(floor.begin(), floor.end()),
                        a / b);
            std::fflush(stdout);
        }
    }
    endGroup(xvfb);
    if (keep)
        std::printf("\nkept %s\n", root.c_str());
    else
        run("rm -rf " + quoted(root));
    return 0;
}
