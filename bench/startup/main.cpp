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
//
// bench_startup --loop N [--parallel P] [--load K]: start-up under stress. K busy processes load the
// CPU (4 unless told), and each program is started N times, P at a time (4 unless told), each ended
// at its first painted window. The P starts run in folders of their own (each laid out by
// prepare-folder, with its own runtime folder, so that the single-copy locks do not meet) and are
// told apart by the process id their window carries (_NET_WM_PID). A start that ends before its
// first window, or shows none within 60 s, is an abnormal end: it is printed with its exit status,
// its standard error and a backtrace of every thread (from its core file, which each start may
// write into its own working directory and which is then moved into the folder "cores"; of the live
// process when it hangs). Prints each program's line once its starts are done, then how many
// starts ran and how many ended abnormally; exits with 2 when any did.
//
// bench_startup --help (or -h) prints the usage.
#include "bench/support/Usage.h"
#include "bench/support/Xvfb.h"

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
#include <sys/resource.h>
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

    // Every top-level window mapped since the last call, with the process id it carries (0 when none).
    std::vector<std::pair<xcb_window_t, pid_t>> mappedWindowsWithPid()
    {
        std::vector<xcb_window_t> mapped;
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (m->event == root_ && !m->override_redirect)
                    mapped.push_back(m->window);
            }
            free(e);
        }
        std::vector<std::pair<xcb_window_t, pid_t>> result;
        for (xcb_window_t w : mapped) {
            pid_t pid = 0;
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, w, netWmPid(), XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (r && xcb_get_property_value_length(r) >= 4)
                pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(r)));
            free(r);
            result.emplace_back(w, pid);
        }
        return result;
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
    xcb_atom_t netWmPid()
    {
        if (!netWmPid_) {
            const char name[] = "_NET_WM_PID";
            xcb_intern_atom_reply_t* r =
                xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, sizeof name - 1, name), nullptr);
            netWmPid_ = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(r);
        }
        return netWmPid_;
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmPid_ = 0;
};

// A program started and not yet ended.
struct Start {
    pid_t pid = 0;   // 0: none
    Clock::time_point started;
    std::optional<xcb_window_t> window;   // the first top-level window it mapped
};

// Starts `exe` in `cwd` on `display`, in a process group of its own, with `runtime` as its
// XDG_RUNTIME_DIR. Its standard error goes to `errorFile`, and a core file into `cwd` when it ends
// abnormally; with no `errorFile` both are dropped.
Start launch(const std::string& exe, const std::string& cwd, const std::string& display, const std::string& runtime,
             const std::string& errorFile)
{
    Start start;
    start.started = Clock::now();
    start.pid = fork();
    if (start.pid == 0) {
        setsid();
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        const int null = open("/dev/null", O_WRONLY);
        const int err = errorFile.empty() ? -1 : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 1);
        dup2(err >= 0 ? err : null, 2);
        if (!errorFile.empty()) {
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_CORE, &unlimited);
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_LOGGING_RULES", "qt.multimedia*=false", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SESSION_MANAGER");
        if (geteuid() == 0)
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return start;
}

// Gives each running start without a window yet the top-level window its process mapped since the
// last call, told by the process id the window carries.
void matchWindows(Screen& screen, const std::vector<Start*>& starts)
{
    for (const auto& [window, pid] : screen.mappedWindowsWithPid())
        for (Start* start : starts)
            if (start->pid && pid == start->pid && !start->window)
                start->window = window;
}

// What one look at a running start finds.
enum class Seen {
    Starting,   // nothing yet
    Painted,    // its first window shows painted pixels
    Ended,      // the process ended before (its wait status in `status`)
    NoWindow,   // no painted window within the time allowed
};

Seen look(Screen& screen, const Start& start, std::chrono::seconds allowed, int& status)
{
    if (start.window && screen.painted(*start.window))
        return Seen::Painted;
    if (waitpid(start.pid, &status, WNOHANG) == start.pid)
        return Seen::Ended;
    if (Clock::now() - start.started > allowed)
        return Seen::NoWindow;
    return Seen::Starting;
}

double millisecondsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Milliseconds from the start of the program to its first painted window.
double timeToFirstWindow(Screen& screen, const Program& p, const std::string& display, const std::string& runtime)
{
    screen.drain();
    Start start = launch(p.exe, p.cwd, display, runtime, {});
    for (;;) {
        matchWindows(screen, {&start});
        int status = 0;
        switch (look(screen, start, std::chrono::seconds(30), status)) {
        case Seen::Starting:
            usleep(200);
            break;
        case Seen::Painted: {
            const double ms = millisecondsSince(start.started);
            benchsupport::endProcessGroup(start.pid);
            return ms;
        }
        case Seen::Ended:
            die(p.name + " ended before showing a window");
        case Seen::NoWindow:
            benchsupport::endProcessGroup(start.pid);
            die(p.name + " showed no painted window within 30 s");
        }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---- start-up under stress (--loop) ----

struct LoopOptions {
    int starts = 300;
    int parallel = 4;
    int load = 4;
};

// One of the folders a start runs in, and the start running there now.
struct Slot {
    std::string root;      // laid out by prepare-folder
    std::string runtime;   // the start's XDG_RUNTIME_DIR
    Start start;           // pid 0: free
    int number = 0;        // which start of the program
    std::string cwd;
    std::string errorFile;
};

std::string readFile(const std::string& path)
{
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, f))
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

std::string describeStatus(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status))
            + ")" + (WCOREDUMP(status) ? ", core dumped" : "");
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended (status " + std::to_string(status) + ")";
}

// The core file an ended start left in its working directory, moved into `cores`; empty if none.
std::string collectCore(const Slot& slot, pid_t pid, const std::string& cores, const std::string& name)
{
    for (const std::string& candidate : {slot.cwd + "/core." + std::to_string(pid), slot.cwd + "/core"}) {
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::string kept = cores + "/" + name + "-" + std::to_string(slot.number) + "-" + std::to_string(pid) + ".core";
        if (rename(candidate.c_str(), kept.c_str()) == 0)
            return kept;
    }
    return {};
}

std::string backtraceOf(const std::string& exe, const std::string& coreOrPid)
{
    std::string out;
    const std::string command = "gdb -batch -q -nx -ex 'set pagination off' -ex 'info threads' -ex 'thread apply all bt' "
        + quoted(exe) + " " + coreOrPid + " 2>&1";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Busy processes that keep `count` cores loaded until they are ended.
std::vector<pid_t> startLoad(int count)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

int runLoop(const LoopOptions& options)
{
    char pattern[] = "/tmp/quevora-startloop-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        die("no temporary folder");
    const std::string root = made;
    const std::string cores = root + "/cores";
    mkdir(cores.c_str(), 0755);
    std::vector<Slot> slots(size_t(options.parallel));
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].root = root + "/slot" + std::to_string(i);
        run(quoted(QUEVORA_SOURCE_DIR "/scripts/prepare-folder") + " " + quoted(QUEVORA_BUILD_DIR) + " "
            + quoted(slots[i].root) + " 2>&1");
        slots[i].runtime = slots[i].root + "/runtime";
        mkdir(slots[i].runtime.c_str(), 0700);
    }
    struct LoopProgram {
        std::string name, exe, cwd;   // relative to a slot's folder
    };
    const LoopProgram programs[] = {
        {"Quevshow", "/Quevora/Quevshow", "/Quevora"},   {"Quevdesk", "/Quevora/Quevdesk", "/console1"},
        {"Quevstat", "/Quevora/Quevstat", "/Statistiche"}, {"Quevset2", "/Quevora/Quevset2", "/Quevora"},
        {"Quevset3", "/Quevset3/Quevset3", "/Quevset3"},
    };

    const benchsupport::Xvfb xvfb = benchsupport::startXvfb(true);
    if (!xvfb.pid)
        die("Xvfb did not start (is it installed?)");
    const std::string& display = xvfb.display;
    const std::vector<pid_t> load = startLoad(options.load);
    std::printf("Start-up under stress: Xvfb %s, %d starts of each program, %d at a time, %d busy processes, "
                "core files in %s\n\n",
                display.c_str(), options.starts, options.parallel, options.load, cores.c_str());
    std::fflush(stdout);
    int totalStarts = 0, totalAbnormal = 0;
    {
        Screen screen(display);
        screen.drain();
        for (const LoopProgram& program : programs) {
            const std::string exe0 = slots[0].root + program.exe;
            if (access(exe0.c_str(), X_OK) != 0) {
                std::printf("%s: not built\n", program.name.c_str());
                continue;
            }
            int launched = 0, finished = 0, abnormal = 0;
            std::vector<double> times;
            const Clock::time_point began = Clock::now();
            while (finished < options.starts) {
                std::vector<Start*> running;
                for (Slot& slot : slots) {
                    if (!slot.start.pid && launched < options.starts) {
                        slot.number = ++launched;
                        slot.cwd = slot.root + program.cwd;
                        slot.errorFile = slot.root + "/stderr.txt";
                        slot.start = launch(slot.root + program.exe, slot.cwd, display, slot.runtime, slot.errorFile);
                    }
                    running.push_back(&slot.start);
                }
                matchWindows(screen, running);
                for (Slot& slot : slots) {
                    if (!slot.start.pid)
                        continue;
                    const std::string exe = slot.root + program.exe;
                    int status = 0;
                    const pid_t pid = slot.start.pid;
                    switch (look(screen, slot.start, std::chrono::seconds(60), status)) {
                    case Seen::Starting:
                        continue;
                    case Seen::Painted: {
                        times.push_back(millisecondsSince(slot.start.started));
                        benchsupport::endProcessGroup(pid);
                        // A core left by a start that died as it was ended is reported too.
                        const std::string core = collectCore(slot, pid, cores, program.name);
                        if (!core.empty()) {
                            ++abnormal;
                            std::printf("=== %s start %d (pid %d): ended abnormally as it was closed after its first window; core %s\n%s\n",
                                        program.name.c_str(), slot.number, int(pid), core.c_str(),
                                        backtraceOf(exe, quoted(core)).c_str());
                        }
                        break;
                    }
                    case Seen::Ended: {
                        ++abnormal;
                        const std::string core = collectCore(slot, pid, cores, program.name);
                        std::printf("=== %s start %d (pid %d): %s before its first window\n--- standard error:\n%s\n",
                                    program.name.c_str(), slot.number, int(pid), describeStatus(status).c_str(),
                                    readFile(slot.errorFile).c_str());
                        if (!core.empty())
                            std::printf("--- backtrace (core %s):\n%s\n", core.c_str(), backtraceOf(exe, quoted(core)).c_str());
                        else
                            std::printf("--- no core file in %s\n", slot.cwd.c_str());
                        std::fflush(stdout);
                        kill(-pid, SIGKILL);   // anything it started
                        break;
                    }
                    case Seen::NoWindow:
                        ++abnormal;
                        std::printf("=== %s start %d (pid %d): no window within 60 s\n--- standard error:\n%s\n"
                                    "--- backtrace of the live process:\n%s\n",
                                    program.name.c_str(), slot.number, int(pid), readFile(slot.errorFile).c_str(),
                                    backtraceOf(exe, "-p " + std::to_string(pid)).c_str());
                        std::fflush(stdout);
                        benchsupport::endProcessGroup(pid);
                        break;
                    }
                    slot.start = {};
                    ++finished;
                }
                usleep(500);
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
            std::printf("%s: %d starts, %d ended abnormally (first window: median %.0f ms, slowest %.0f ms; %.0f s)\n",
                        program.name.c_str(), options.starts, abnormal, times.empty() ? 0.0 : median(times),
                        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), seconds);
            std::fflush(stdout);
            totalStarts += options.starts;
            totalAbnormal += abnormal;
        }
    }
    for (pid_t pid : load)
        kill(pid, SIGKILL);
    for (pid_t pid : load)
        waitpid(pid, nullptr, 0);
    benchsupport::endProcessGroup(xvfb.pid);
    std::printf("\nIn all: %d starts, %d ended abnormally.\n", totalStarts, totalAbnormal);
    // The folders are kept when something went wrong: the cores and the folders they ran in.
    if (totalAbnormal == 0)
        run("rm -rf " + quoted(root));
    else
        std::printf("kept %s\n", root.c_str());
    return totalAbnormal ? 2 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    bool keep = false;
    std::optional<LoopOptions> loop;
    const char* const options = "[--rounds N] [--keep] | --loop N [--parallel P] [--load K]";
    for (int i = 1; i < argc; ++i) {
        if (benchsupport::asksForHelp(argv[i]))
            benchsupport::usage("bench_startup", options, true);
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep"))
            keep = true;
        else if (!std::strcmp(argv[i], "--loop") && i + 1 < argc)
            (loop ? *loop : loop.emplace()).starts = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--parallel") && i + 1 < argc)
            (loop ? *loop : loop.emplace()).parallel = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--load") && i + 1 < argc)
            (loop ? *loop : loop.emplace()).load = std::max(0, std::atoi(argv[++i]));
        else
            benchsupport::usage("bench_startup", options, false);
    }
    if (loop)
        return runLoop(*loop);

    char pattern[] = "/tmp/quevora-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        die("no temporary folder");
    const std::string root = made;
    run(quoted(QUEVORA_SOURCE_DIR "/scripts/prepare-folder") + " " + quoted(QUEVORA_BUILD_DIR) + " " + quoted(root)
        + " 2>&1");
    const std::string runtime = root + "/runtime";
    mkdir(runtime.c_str(), 0700);

    const benchsupport::Xvfb xvfb = benchsupport::startXvfb(true);
    if (!xvfb.pid)
        die("Xvfb did not start (is it installed?)");
    const std::string& display = xvfb.display;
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
    benchsupport::endProcessGroup(xvfb.pid);
    if (keep)
        std::printf("\nkept %s\n", root.c_str());
    else
        run("rm -rf " + quoted(root));
    return 0;
}
