// Times the program's start against a minimal window: from starting the
// process to its main window being mapped on the X server, the program and
// startup_reference (a QMainWindow with a menu bar, nothing else) started in
// turn, and prints the medians and their ratio.
//
// The windows are watched from outside, on the server, so neither program
// carries a hook: the first window mapped on the root after the start is the
// main window (a window manager's frame around it, or the window itself), and
// the time is taken when that event arrives here. Each program is then ended
// with SIGTERM, and the next one starts once the server is quiet again.
//
// Usage: DISPLAY=:n bench_startup [pairs] [program]   (default 30 pairs after
// two warm-up pairs, the program of this build; exit status 1 when the ratio
// of the medians exceeds 1.25, 2 when the display or a program fails). Run it on a quiet machine, under
// Xvfb with a window manager, e.g. pinned: taskset -c 2,3 bench_startup.
// The programs keep their settings in a throw-away folder.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr double MaxRatio = 1.25;
constexpr int WarmUpPairs = 2;
constexpr auto MapTimeout = std::chrono::seconds(20);
constexpr auto QuietTime = std::chrono::milliseconds(300);

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;

    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c))
            return false;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Every window mapped, unmapped or destroyed on the root is told here.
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

    // Waits for the next window mapped on the root (no pop-up: override-
    // redirect windows do not count) until the deadline; its time of arrival.
    std::optional<Clock::time_point> nextMap(Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
                const bool mapped = (ev->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                const bool counts = mapped && m->event == root && !m->override_redirect;
                free(ev);
                if (counts)
                    return Clock::now();
            }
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

// Starts the program, waits for its window and ends it: milliseconds from the
// start to the window mapped, nothing when no window came.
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
    const std::optional<Clock::time_point> mapped = display.nextMap(start + MapTimeout);
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    display.settle();
    if (!mapped) {
        std::fprintf(stderr, "%s: no window mapped\n", path.c_str());
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(*mapped - start).count();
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
        std::fprintf(stderr, "bench_startup needs an X display (DISPLAY), e.g. Xvfb with a window manager\n");
        return 2;
    }
    display.settle();

    // Both programs see the same environment, the program's settings in a
    // folder of their own that lives for the run.
    char folder[] = "/tmp/bench_startup_XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 2;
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

    std::printf("start to main window mapped, %d pairs\n", pairs);
    printRow(std::filesystem::path(program).filename().c_str(), programMs);
    printRow("minimal window", referenceMs);
    const double ratio = median(programMs) / median(referenceMs);
    std::printf("ratio of the medians  %.2f (at most %.2f)\n", ratio, MaxRatio);
    return ratio <= MaxRatio ? 0 : 1;
}
