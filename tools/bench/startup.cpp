// Times the program's start against a minimal window: from starting the
// process to the first paint of its main window reaching the X server, the
// program and startup_reference (a QMainWindow with a menu bar, nothing else)
// started in turn, and prints the medians and their ratio.
//
// The windows are watched from outside, on the server, so neither program
// carries a hook. Every window a program creates on the root gets a damage
// monitor (the X DAMAGE extension) at once, before it can be mapped; the
// first window then mapped on the root (a window manager's frame around one of
// them, or the window itself) is the main window, and the clock stops when
// the server reports the first drawing into it: the toolkit puts its first
// painted picture of the whole window there in one go. The toolkit's windows
// have no background the server would paint, and the window manager draws
// into its frame, not into the window, so nothing else counts as that
// drawing. Work the program moves into its first paint is counted; a window
// mapped but not yet drawn is not taken for a finished start.
//
// Both programs start with a stored port present: a pseudo-terminal that this
// bench opens and keeps open, named in a settings folder of their own that
// lives for the run, so the program's look for its stored port is counted.
// Each program is then ended with SIGTERM, and the next one starts once the
// server is quiet again.
//
// Usage: DISPLAY=:n bench_startup [pairs] [program]   (default 30 pairs after
// two warm-up pairs, the program of this build; exit status 1 when the ratio
// of the medians exceeds 1.25, 2 when the display or a program fails). Run it
// on a quiet machine, under Xvfb with a window manager, e.g. pinned:
// taskset -c 2,3 bench_startup.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr double MaxRatio = 1.25;
constexpr int WarmUpPairs = 2;
constexpr auto PaintTimeout = std::chrono::seconds(20);
constexpr auto QuietTime = std::chrono::milliseconds(300);

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0; // the first event code of the DAMAGE extension

    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c))
            return false;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present)
            return false;
        damageEvent = damage->first_event;
        // The extension answers only a client that has said which version it speaks.
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        // Every window created, reparented, mapped, unmapped or destroyed on
        // the root is told here.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t *e = xcb_request_check(c, ck)) {
            free(e);
            return false;
        }
        return true;
    }
    ~Display()
    {
        if (c)
            xcb_disconnect(c);
    }

    // Waits until the first window mapped on the root after now (no pop-up:
    // override-redirect windows do not count) has been drawn into, until the
    // deadline; the time that drawing was reported.
    std::optional<Clock::time_point> firstPaint(Clock::time_point deadline)
    {
        std::map<xcb_window_t, xcb_window_t> frameOf; // a watched window and the window manager's frame around it
        std::map<xcb_window_t, Clock::time_point> drawn;
        xcb_window_t mainWindow = 0;
        for (;;) {
            while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
                const Clock::time_point now = Clock::now();
                const uint8_t type = ev->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
                    if (e->parent == root && !e->override_redirect) {
                        // Watched before anything can draw into it; a window
                        // that cannot be drawn into (input only) or is gone
                        // again refuses, and its error is ignored.
                        xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                        frameOf[e->window] = e->window;
                        xcb_flush(c);
                    }
                } else if (type == XCB_REPARENT_NOTIFY) {
                    const auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(ev);
                    if (frameOf.count(e->window))
                        frameOf[e->window] = e->parent;
                } else if (type == XCB_MAP_NOTIFY) {
                    const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                    // The window manager's frames are windows on the root
                    // too: the window inside the frame is the one drawn.
                    if (!mainWindow && e->event == root && !e->override_redirect)
                        for (const auto &[window, frame] : frameOf)
                            if (frame == e->window && (!mainWindow || window != frame))
                                mainWindow = window;
                } else if (type == uint8_t(damageEvent + XCB_DAMAGE_NOTIFY)) {
                    const auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(ev);
                    drawn.emplace(e->drawable, now); // the first report stays
                }
                free(ev);
            }
            if (mainWindow && drawn.count(mainWindow))
                return drawn[mainWindow];
            if (xcb_connection_has_error(c))
                return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&p, 1, int(left.count()));
        }
    }

    // Reads what comes until nothing has come for a while.
    void settle()
    {
        Clock::time_point quietFrom = Clock::now();
        while (Clock::now() - quietFrom < QuietTime) {
            xcb_flush(c);
            while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
                free(ev);
                quietFrom = Clock::now();
            }
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }
};

// A pseudo-terminal held open for the run: a serial port that is there.
struct Terminal {
    int master = -1;
    std::string path;
    bool open()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return false;
        const char *name = ::ptsname(master);
        if (!name)
            return false;
        path = name;
        return true;
    }
    ~Terminal()
    {
        if (master >= 0)
            ::close(master);
    }
};

// Starts the program, waits for its main window's first paint and ends it:
// milliseconds from the start to that paint, nothing when none came.
std::optional<double> timeStart(Display &display, const std::string &path, const std::vector<std::string> &env)
{
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int rc = posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(rc));
        return std::nullopt;
    }
    const std::optional<Clock::time_point> painted = display.firstPaint(start + PaintTimeout);
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    display.settle();
    if (!painted) {
        std::fprintf(stderr, "%s: no main window painted\n", path.c_str());
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(*painted - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printRow(const char *name, const std::vector<double> &ms)
{
    const auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
    std::printf("%-20s min %7.1f ms   median %7.1f ms   max %7.1f ms\n", name, *lo, median(ms), *hi);
}

} // namespace

int main(int argc, char *argv[])
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    Display display;
    if (!std::getenv("DISPLAY") || !display.open()) {
        std::fprintf(stderr, "bench_startup needs an X display (DISPLAY) with the DAMAGE extension, e.g. Xvfb "
                             "with a window manager\n");
        return 2;
    }
    display.settle();

    // Both programs see the same environment, the program's settings in a
    // folder of their own that lives for the run, naming a port that is there.
    Terminal port;
    if (!port.open()) {
        std::perror("pseudo-terminal");
        return 2;
    }
    char folder[] = "/tmp/bench_startup_XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 2;
    }
    {
        std::error_code made;
        const std::filesystem::path settings = std::filesystem::path(folder) / "Vorka";
        std::filesystem::create_directories(settings, made);
        std::ofstream(settings / "Parvisto.conf") << "[General]\nPort=" << port.path << "\n";
    }
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.push_back(std::string("XDG_CONFIG_HOME=") + folder);
    env.emplace_back("QT_QPA_PLATFORM=xcb");

    const std::string program = argc > 2 ? argv[2] : PARVISTO_PROGRAM;
    const std::string reference = STARTUP_REFERENCE;
    std::vector<double> programMs, referenceMs;
    int failures = 0;
    for (int i = 0; i < WarmUpPairs + pairs && failures == 0; ++i) {
        // Alternately, so that a change in the machine's load meets both.
        const std::optional<double> p = timeStart(display, program, env);
        const std::optional<double> r = timeStart(display, reference, env);
        if (!p || !r) {
            ++failures;
            break;
        }
        if (i >= WarmUpPairs) {
            programMs.push_back(*p);
            referenceMs.push_back(*r);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (failures)
        return 2;

    std::printf("start to the main window's first paint, stored port %s, %d pairs\n", port.path.c_str(), pairs);
    printRow(std::filesystem::path(program).filename().c_str(), programMs);
    printRow("minimal window", referenceMs);
    const double ratio = median(programMs) / median(referenceMs);
    std::printf("ratio of the medians  %.2f (at most %.2f)\n", ratio, MaxRatio);
    return ratio <= MaxRatio ? 0 : 1;
}
