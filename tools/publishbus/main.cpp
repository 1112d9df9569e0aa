// publishbus: publishes a session bus on the X display ($DISPLAY), the way dbus-launch publishes the
// bus it autolaunches there, so that a program started on that display without a session bus
// address (a screen reader above all) finds that bus by itself.
//
//   publishbus ADDRESS PID
//       ADDRESS is the bus's address, PID the process of its daemon.
//
// A D-Bus client without DBUS_SESSION_BUS_ADDRESS (libdbus, and GLib's GDBus) asks
// "dbus-launch --autolaunch=MACHINE-ID" for the bus; it looks for the owner of the X selection
// _DBUS_SESSION_BUS_SELECTION_<user name>_<machine id> and reads the bus's address from the owner
// window's property _DBUS_SESSION_BUS_ADDRESS (STRING, 8 bits) and its daemon's process from
// _DBUS_SESSION_BUS_PID (CARDINAL, 32 bits); only when nothing owns the selection does it start a
// bus of its own. This tool makes that window, sets both properties and takes the selection, under
// a server grab as dbus-launch does, so that two publishers never both take it.
//
// It prints one line on the standard output:
//   published         the selection is this tool's: it holds it until it ends.
//   taken ADDRESS     the display has a bus of this user published already, at ADDRESS (empty when
//                     the owner's window gives none): it is left to its owner and the tool exits
//                     with 3.
// It holds the selection until it is ended (a signal), the bus's daemon ends, another client takes
// the selection, or the X server goes. Its end closes its X connection, and with it the X server
// destroys the window and drops the selection: no address of a bus that has gone is left on the
// display, however the tool ends (killed outright too). It writes no file.
//
// Exit status: 0 once it has held the selection and let it go; 1 when it could not publish (no X
// display, no machine id, the daemon not running), with the reason on the standard error; 2 for a
// wrong command line; 3 when the selection was taken already.
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// dbus-launch reads at most 1024 32-bit units of the address property.
constexpr std::size_t MaxAddressLength = 1024 * 4 - 1;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

int usage()
{
    std::fputs("usage: publishbus ADDRESS PID\n", stderr);
    return 2;
}

int fail(const std::string& why)
{
    std::fprintf(stderr, "publishbus: %s\n", why.c_str());
    return 1;
}

// The machine's id as libdbus and GDBus read it: /var/lib/dbus/machine-id, else /etc/machine-id;
// 32 hexadecimal digits.
std::optional<std::string> machineId()
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (!(in >> id))
            continue;
        if (id.size() == 32 && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            return id;
    }
    return std::nullopt;
}

std::optional<pid_t> parsePid(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value != static_cast<pid_t>(value))
        return std::nullopt;
    return static_cast<pid_t>(value);
}

xcb_atom_t atom(xcb_connection_t* c, const std::string& name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t selectionOwner(xcb_connection_t* c, xcb_atom_t selection)
{
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// The address a window gives, as dbus-launch reads it (empty when it gives none it would take).
std::string addressOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_STRING, 0, (MaxAddressLength + 1) / 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8 || reply->bytes_after != 0)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const std::string address = argv[1];
    const std::optional<pid_t> pid = parsePid(argv[2]);
    if (address.empty() || address.size() > MaxAddressLength || !pid)
        return usage();

    // Watched from the start: a daemon that has ended is not published.
    const int busEnded = static_cast<int>(syscall(SYS_pidfd_open, *pid, 0));
    if (busEnded < 0 && errno == ESRCH)
        return fail("the bus daemon " + std::to_string(*pid) + " is not running");

    const std::optional<std::string> machine = machineId();
    if (!machine)
        return fail("no machine id in /var/lib/dbus/machine-id or /etc/machine-id");
    const passwd* user = getpwuid(getuid());
    if (user == nullptr || user->pw_name == nullptr)
        return fail("no user name for uid " + std::to_string(getuid()));

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return fail(std::string("cannot open the X display ") + (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(none)"));

    const xcb_atom_t selection = atom(c, "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + *machine);
    const xcb_atom_t addressAtom = atom(c, "_DBUS_SESSION_BUS_ADDRESS");
    const xcb_atom_t pidAtom = atom(c, "_DBUS_SESSION_BUS_PID");
    if (selection == XCB_ATOM_NONE || addressAtom == XCB_ATOM_NONE || pidAtom == XCB_ATOM_NONE)
        return fail("the X server did not give the atoms");

    // The first screen's root window, as dbus-launch takes it.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);

    xcb_grab_server(c);
    const xcb_window_t owner = selectionOwner(c, selection);
    if (owner != XCB_WINDOW_NONE) {
        const std::string theirs = addressOf(c, owner, addressAtom);
        xcb_ungrab_server(c);
        xcb_flush(c);
        std::printf("taken %s\n", theirs.c_str());
        return 3;
    }
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, -20, -20, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, addressAtom, XCB_ATOM_STRING, 8, address.size(),
                        address.data());
    const uint32_t pid32 = static_cast<uint32_t>(*pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid32);
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    const xcb_window_t now = selectionOwner(c, selection);
    xcb_ungrab_server(c);
    xcb_flush(c);
    if (now != window)
        return fail("the X server did not give the selection");
    std::puts("published");
    std::fflush(stdout);

    // Held until one of the ends above. Without a process descriptor (an old kernel), the daemon
    // is looked at once a second.
    pollfd watched[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {busEnded, POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool lost = (event->response_type & 0x7f) == XCB_SELECTION_CLEAR
                              && reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == selection;
            std::free(event);
            if (lost)
                return 0;
        }
        if (xcb_connection_has_error(c))
            return 0;
        const int ready = poll(watched, busEnded >= 0 ? 2 : 1, busEnded >= 0 ? -1 : 1000);
        if (ready < 0 && errno != EINTR)
            return fail(std::string("poll: ") + std::strerror(errno));
        if (busEnded >= 0 ? (watched[1].revents != 0) : (kill(*pid, 0) != 0 && errno == ESRCH))
            return 0;
    }
}
