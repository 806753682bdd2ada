// Starts a program, times it from exec until its window is viewable on the X
// server, closes that window the way a window manager's close button does
// (WM_DELETE_WINDOW) and reports the program's peak resident memory.
//
//   tinctavo_startup_probe [--settle-ms N] [--timeout-ms N] PROGRAM [ARGUMENT...]
//
// Prints one line, "map_ms=<milliseconds> peak_rss_kb=<kB> exit=<code>
// cpu_ms=<user+system milliseconds over the whole run> map_cpu_ms=<milliseconds
// its threads had run when the window became viewable>", and exits 0 only when
// the window appeared and the program then exited by itself with code 0. The
// CPU time until the map moves far less than the wall time when other work
// shares the machine; it is read from the scheduler's per-thread counters
// (/proc/PID/task/TID/schedstat), so threads that ended before the map are
// not in it.
// --settle-ms (default 300) is how long the window stays open before the
// close, so that the first paint counts towards the peak memory.
//
// The window is recognised by _NET_WM_PID, which Qt sets before mapping; a
// window manager's frame is seen through its CreateNotify and watched too, so
// the moment the client becomes viewable inside it is caught by an event.
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int settleMs = 300;
    int timeoutMs = 30000;
    std::vector<char*> command;
};

[[noreturn]] void Usage()
{
    std::fprintf(
        stderr, "usage: tinctavo_startup_probe [--settle-ms N] [--timeout-ms N] PROGRAM [ARGUMENT...]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char* argv[])
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--settle-ms" || arg == "--timeout-ms") && i + 1 < argc) {
            (arg == "--settle-ms" ? options.settleMs : options.timeoutMs) = std::atoi(argv[++i]);
        } else if (arg == "--") {
            ++i;
            break;
        } else if (arg.rfind("--", 0) == 0) {
            Usage();
        } else {
            break;
        }
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        Usage();
    options.command.push_back(nullptr);
    return options;
}

class Display {
public:
    Display()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "tinctavo_startup_probe: cannot open the X display\n");
            std::exit(2);
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        netWmPid_ = Intern("_NET_WM_PID");
        wmProtocols_ = Intern("WM_PROTOCOLS");
        wmDeleteWindow_ = Intern("WM_DELETE_WINDOW");
        Watch(root_);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int Fd() const { return xcb_get_file_descriptor(connection_); }

    // Handles the queued events; true when one may have made a window viewable.
    bool DrainEvents()
    {
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                candidates_.emplace(created->window, std::nullopt);
                Watch(created->window);
                changed = true;
                break;
            }
            case XCB_MAP_NOTIFY:
            case XCB_REPARENT_NOTIFY:
                changed = true;
                break;
            default:
                break; // errors for windows already gone end up here too
            }
            std::free(event);
        }
        xcb_flush(connection_);
        return changed;
    }

    // A viewable window that the process pid put up, if there is one yet.
    std::optional<xcb_window_t> ViewableWindowOf(std::uint32_t pid)
    {
        // Send every request first so that one round trip answers them all.
        std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> pidQueries;
        for (const auto& [window, owner] : candidates_) {
            if (!owner)
                pidQueries.emplace_back(
                    window, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1));
        }
        for (auto& [window, cookie] : pidQueries) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
            if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
                candidates_[window] = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
            std::free(reply);
        }
        std::vector<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> mapQueries;
        for (const auto& [window, owner] : candidates_) {
            if (owner && *owner == pid)
                mapQueries.emplace_back(window, xcb_get_window_attributes(connection_, window));
        }
        std::optional<xcb_window_t> found;
        for (auto& [window, cookie] : mapQueries) {
            xcb_get_window_attributes_reply_t* reply
                = xcb_get_window_attributes_reply(connection_, cookie, nullptr);
            if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE && !found)
                found = window;
            std::free(reply);
        }
        return found;
    }

    void SendDeleteWindow(xcb_window_t window)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(
            connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Intern(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
        std::free(reply);
        return atom;
    }

    // New top-levels and their children (a frame holds the client) report
    // their own maps and the windows created inside them.
    void Watch(xcb_window_t window)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, std::optional<std::uint32_t>> candidates_;
};

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Starts the command; returns its pid once exec has succeeded.
pid_t Start(const Options& options)
{
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        std::perror("tinctavo_startup_probe: pipe2");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("tinctavo_startup_probe: fork");
        std::exit(2);
    }
    if (pid == 0) {
        close(errorPipe[0]);
        execvp(options.command[0], options.command.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(errorPipe[1]);
    int error = 0;
    // The pipe closes at a successful exec, so this returns at once then.
    if (read(errorPipe[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error)) {
        std::fprintf(
            stderr, "tinctavo_startup_probe: cannot run %s: %s\n", options.command[0], std::strerror(error));
        std::exit(2);
    }
    close(errorPipe[0]);
    return pid;
}

// The milliseconds the threads of pid have run on a CPU so far, or -1 when
// the scheduler's counters cannot be read.
double RunningMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return -1;
    unsigned long long nanoseconds = 0;
    bool read = false;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = tasks + "/" + entry->d_name + "/schedstat";
        if (std::FILE* file = std::fopen(path.c_str(), "r")) {
            unsigned long long running = 0;
            if (std::fscanf(file, "%llu", &running) == 1) {
                nanoseconds += running;
                read = true;
            }
            std::fclose(file);
        }
    }
    closedir(folder);
    return read ? static_cast<double>(nanoseconds) / 1e6 : -1;
}

// Waits up to timeoutMs for the child; fills status and usage when it ended.
bool WaitForExit(pid_t pid, int timeoutMs, int& status, rusage& usage)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return true;
        if (Clock::now() >= deadline)
            return false;
        usleep(2000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = ParseOptions(argc, argv);
    Display display;

    const Clock::time_point started = Clock::now();
    const pid_t pid = Start(options);
    const auto deadline = started + std::chrono::milliseconds(options.timeoutMs);

    std::optional<xcb_window_t> window;
    Clock::time_point mapped;
    double mapCpuMs = -1;
    pollfd events { display.Fd(), POLLIN, 0 };
    while (!window) {
        if (Clock::now() >= deadline) {
            std::fprintf(stderr, "tinctavo_startup_probe: no window within %d ms\n", options.timeoutMs);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "tinctavo_startup_probe: the program ended before showing a window\n");
            return 1;
        }
        // Events say when to look; the short poll only backs up a missed one.
        poll(&events, 1, 2);
        display.DrainEvents();
        window = display.ViewableWindowOf(static_cast<std::uint32_t>(pid));
        if (window) {
            mapped = Clock::now();
            mapCpuMs = RunningMilliseconds(pid);
        }
    }

    const auto settleEnd = Clock::now() + std::chrono::milliseconds(options.settleMs);
    while (Clock::now() < settleEnd) {
        poll(&events, 1, 10);
        display.DrainEvents();
    }
    display.SendDeleteWindow(*window);

    int status = 0;
    rusage usage {};
    if (!WaitForExit(pid, options.timeoutMs, status, usage)) {
        std::fprintf(stderr, "tinctavo_startup_probe: the program did not exit after WM_DELETE_WINDOW\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto cpuMs = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("map_ms=%.1f peak_rss_kb=%ld exit=%d cpu_ms=%.1f map_cpu_ms=%.1f\n",
        MillisecondsBetween(started, mapped), usage.ru_maxrss, exitCode,
        cpuMs(usage.ru_utime) + cpuMs(usage.ru_stime), mapCpuMs);
    return exitCode == 0 ? 0 : 1;
}
