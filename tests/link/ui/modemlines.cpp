#include "modemlines.h"

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>

namespace {

std::atomic<bool> g_active{false};
std::mutex g_mutex;
std::map<int, int> g_lines; // descriptor -> TIOCM_* bits

using IoctlFn = int (*)(int, unsigned long, ...);

IoctlFn realIoctl()
{
    static const IoctlFn fn = reinterpret_cast<IoctlFn>(dlsym(RTLD_NEXT, "ioctl"));
    return fn;
}

} // namespace

// Takes the place of the C library's ioctl for this test program; anything
// but the line requests, and everything while no ModemLines lives, goes on
// to the real one.
extern "C" int ioctl(int fd, unsigned long request, ...) __THROW
{
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    const bool lineRequest = request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS
                             || request == TIOCMBIC;
    if (!g_active || !lineRequest)
        return realIoctl()(fd, request, arg);
    std::lock_guard lock(g_mutex);
    auto it = g_lines.try_emplace(fd, TIOCM_DTR | TIOCM_RTS).first;
    int &lines = it->second;
    int *bits = static_cast<int *>(arg);
    switch (request) {
    case TIOCMGET: *bits = lines; break;
    case TIOCMSET: lines = *bits; break;
    case TIOCMBIS: lines |= *bits; break;
    default: lines &= ~*bits; break;
    }
    return 0;
}

namespace pvtest {

ModemLines::ModemLines()
{
    std::lock_guard lock(g_mutex);
    g_lines.clear();
    g_active = true;
}

ModemLines::~ModemLines()
{
    g_active = false;
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

} // namespace pvtest
