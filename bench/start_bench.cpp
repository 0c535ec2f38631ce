// korval-start-bench [--runs N] [--scale F] [--platform P] [-- GAME OPTIONS]:
// how long the game takes to show its first window (on X: until the server
// maps it; elsewhere until the program sees it exposed) and its first
// painted start screen, and its
// resident memory one second later, against a bare Qt window of the board's
// size, both on the Qt platform P (offscreen unless named), run alternately.
// Prints the medians and their ratios.
//
// Both programs are found beside this one; sound stays on (as a player has
// it), so whatever the game prepares for it counts.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef KORVAL_BENCH_XCB
#include <xcb/xcb.h>

#include <atomic>
#endif

namespace {

struct Sample {
    double shownMs = 0;  // start to the first window shown (on X: mapped)
    double ms = 0;       // start to first painted window
    double kib = 0;      // resident memory one second after it
};

std::string ProgramDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The Qt platform both programs run on (xcb under Xvfb measures what a
// player's X server adds).
std::string& Platform() {
    static std::string platform = "offscreen";
    return platform;
}

// A fresh folder for the game's autosave, made once per run of the bench.
const std::string& DataFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/korval-start-bench-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

double ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

#ifdef KORVAL_BENCH_XCB
// Watches the X server (with `--platform xcb`) for the first window mapped
// on its screen, from before the program starts until `Stop`.
class MapWatch {
public:
    MapWatch() {
        if (Platform() != "xcb" || !std::getenv("DISPLAY")) return;
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root, XCB_CW_EVENT_MASK,
                                     &mask);
        xcb_flush(c_);
    }
    // From `start` on: the connection is made before the clock starts.
    void Start(std::chrono::steady_clock::time_point start) {
        start_ = start;
        if (c_ && !xcb_connection_has_error(c_)) thread_ = std::thread([this] { Watch(); });
    }
    ~MapWatch() {
        Stop();
        if (c_) xcb_disconnect(c_);
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    double ms() const { return ms_; }  // 0: not seen

private:
    void Watch() {
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        while (!stop_ && ms_ == 0) {
            if (poll(&fd, 1, 20) <= 0) continue;
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && ms_ == 0)
                    ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
                std::free(e);
            }
            if (xcb_connection_has_error(c_)) return;
        }
    }
    std::chrono::steady_clock::time_point start_;
    xcb_connection_t* c_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> ms_{0};
};
#else
struct MapWatch {
    void Start(std::chrono::steady_clock::time_point) {}
    void Stop() {}
    double ms() const { return 0; }
};
#endif

// Starts `argv`, waits for its "painted" line, measures, and ends it.
Sample Measure(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    MapWatch mapped;
    const auto start = std::chrono::steady_clock::now();
    mapped.Start(start);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("QT_QPA_PLATFORM", Platform().c_str(), 1);
        setenv("KORVAL_REPORT_FIRST_PAINT", "1", 1);
        // An empty data folder: no interrupted game to offer first.
        setenv("KORVAL_DATA_DIR", DataFolder().c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char c;
    Sample s;
    const auto elapsed = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    while (seen.find("painted\n") == std::string::npos && read(out[0], &c, 1) == 1) {
        seen += c;
        if (s.shownMs == 0 && seen.find("shown\n") != std::string::npos) s.shownMs = elapsed();
    }
    s.ms = elapsed();
    mapped.Stop();
    if (mapped.ms() > 0) s.shownMs = mapped.ms();
    if (seen.find("painted\n") == std::string::npos) {
        std::fprintf(stderr, "korval-start-bench: %s never painted\n", argv[0].c_str());
        std::exit(1);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    s.kib = ResidentKib(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double scale = 2;
    std::vector<std::string> extra;  // after "--": more options for the game
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            extra.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 < argc && arg == "--runs") runs = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && arg == "--scale") scale = std::atof(argv[++i]);
        else if (i + 1 < argc && arg == "--platform") Platform() = argv[++i];
    }
    const std::string dir = ProgramDir();
    // The board is 9075 x 6270 twips, 15 twips a pixel at scale 1.
    const std::vector<std::string> bare = {dir + "/korval-bare-window", std::to_string(std::lround(605 * scale)),
                                           std::to_string(std::lround(418 * scale))};
    char scaleText[32];
    std::snprintf(scaleText, sizeof scaleText, "%g", scale);
    std::vector<std::string> game = {dir + "/korval", "--scale", scaleText};
    game.insert(game.end(), extra.begin(), extra.end());

    DataFolder();  // made here, shared by every run of the game
    Measure(bare);  // warm the file cache for both
    Measure(game);
    std::vector<Sample> bareRuns, gameRuns;
    for (int i = 0; i < runs; ++i) {
        bareRuns.push_back(Measure(bare));
        gameRuns.push_back(Measure(game));
    }
    const auto median = [](const std::vector<Sample>& samples, double Sample::*figure) {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(s.*figure);
        return Median(v);
    };
    const double bs = median(bareRuns, &Sample::shownMs), bm = median(bareRuns, &Sample::ms);
    const double gs = median(gameRuns, &Sample::shownMs), gm = median(gameRuns, &Sample::ms);
    const double bk = median(bareRuns, &Sample::kib), gk = median(gameRuns, &Sample::kib);
    std::printf("medians of %d alternate runs, %s, scale %g\n", runs, Platform().c_str(), scale);
    std::printf("                shown        painted      memory\n");
    std::printf("bare Qt window  %7.1f ms   %7.1f ms   %7.1f MiB\n", bs, bm, bk / 1024);
    std::printf("korval          %7.1f ms   %7.1f ms   %7.1f MiB\n", gs, gm, gk / 1024);
    std::printf("ratios          %7.2fx     %7.2fx     %7.2fx\n", gs / bs, gm / bm, gk / bk);
    std::filesystem::remove_all(DataFolder());
    return 0;
}
