/*
 * Runs the program in a folder of its own, types to it through xdotool and follows it through its
 * statistics file and /proc. The constructor returns once a first frame is recorded and the window
 * is active, so later keys have somewhere to go. Both ways of typing add to sent_ and compare it
 * with the keys the statistics show as taken; the Alt+F4 of close stays outside that count. The
 * polling loops throw when the program ends or kPatience runs out.
 */
#include "window_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/headless/key_script.h"

namespace vm::bench {
namespace {

using namespace std::chrono_literals;

// Generous: the smoke run shares the machine with the whole test suite.
constexpr auto kPatience = 30s;

// Extended keys are told apart by scan code, the others by character. A key without a case reaches
// the throw, so it stops the run instead of being silently left out.
std::string xdotool_key(KeyPress key) {
    if (key.extended()) {
        switch (key.scan) {
        case 72: return "Up";
        case 80: return "Down";
        case 75: return "Left";
        case 77: return "Right";
        default: break;
        }
    } else {
        char c = static_cast<char>(key.character);
        if (c == ' ') return "space";
        if (c == '.') return "period";
        if (c == 13) return "Return";
        if (c == 8) return "BackSpace";
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return std::string(1, c);
    }
    throw std::runtime_error("no xdotool name for key " + std::to_string(key.character) + "/" +
                             std::to_string(key.scan));
}

}  // namespace

std::vector<std::string> xdotool_keys(const std::string& keys) {
    std::vector<std::string> names;
    for (const ScriptItem& item : parse_key_script(keys)) {
        if (item.kind == ScriptItem::Kind::Expect) continue;  // the headless runner's to check; the window has no text
        if (item.kind != ScriptItem::Kind::Key) throw std::runtime_error("only keys can be typed into the window");
        names.push_back(xdotool_key(item.key));
    }
    return names;
}

// stats_ takes its path from folder_, so folder_ must stay declared before it in the class.
WindowRun::WindowRun(const test::XServer& x) : x_(x), stats_(folder_.folder() / "stats.txt") {
    folder_.install_class_files();
    // Kept in a file because close() quotes it when the program ends badly.
    int errors = ::open((folder_.folder() / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    test::Launch launch;
    launch.argv = {VM_PROGRAM, "--stats", (folder_.folder() / "stats.txt").string()};
    launch.folder = folder_.folder();
    launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0"};
    launch.descriptors = {-1, -1, errors, -1};
    started_ = monotonic_now();
    program_ = std::make_unique<test::Process>(launch);
    ::close(errors);
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    for (stats_.update(); stats_.frames().empty(); stats_.update()) {
        if (program_->wait_for_exit(0ms)) throw std::runtime_error("the program ended before its first frame");
        if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("no first frame");
        std::this_thread::sleep_for(200us);
    }
    x_.wait_for_active_window("velmorante");  // keys go to it from now on
}

WindowRun::~WindowRun() = default;

// The difference is in microseconds: 250000 gives 250.0 ms.
double WindowRun::startup_ms() const { return static_cast<double>(stats_.frames().front() - started_) / 1000.0; }

void WindowRun::send(const std::string& xdotool_key) const { x_.run("xdotool key " + xdotool_key); }

// The argument is the total since the program started, not the number still awaited.
void WindowRun::wait_until_taken(size_t keys) {
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    for (stats_.update(); stats_.keys().size() < keys; stats_.update()) {
        if (program_->wait_for_exit(0ms)) throw std::runtime_error("the program ended while it was typed to");
        if (std::chrono::steady_clock::now() > give_up)
            throw std::runtime_error("key " + std::to_string(stats_.keys().size() + 1) + " was never taken");
        std::this_thread::sleep_for(1ms);
    }
}

void WindowRun::type(const std::string& keys) {
    for (const std::string& key : xdotool_keys(keys)) {
        send(key);
        wait_until_taken(++sent_);
    }
}

void WindowRun::type_at_rate(const std::string& keys, std::chrono::milliseconds interval) {
    auto next = std::chrono::steady_clock::now();
    for (const std::string& key : xdotool_keys(keys)) {
        std::this_thread::sleep_until(next);
        send(key);
        ++sent_;
        // Counted from the schedule, not from the present, so a slow send does not shift later
        // keys: at 100 ms, a second key sent at 130 still leaves the third due at 200.
        next += interval;
    }
    wait_until_taken(sent_);
    // One more interval lets the last key's frame reach the statistics before the final update.
    std::this_thread::sleep_for(interval);
    stats_.update();
}

long WindowRun::context_switches() const {
    long switches = 0;
    std::filesystem::path tasks = "/proc/" + std::to_string(program_->pid()) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream status(task.path() / "status");
        // The pattern fits both the voluntary and the nonvoluntary line of each thread's status,
        // so the two are summed.
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos) switches += std::stol(line.substr(line.find(':') + 1));
    }
    return switches;
}

long WindowRun::peak_kilobytes() const {
    std::ifstream status("/proc/" + std::to_string(program_->pid()) + "/status");
    // The number follows the label after padding, which stol skips; it stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    throw std::runtime_error("no VmHWM for the program");
}

void WindowRun::close() {
    send("alt+F4");
    if (program_->wait_for_exit(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience)) != 0)
        throw std::runtime_error("the program did not end well when its window was closed: " +
                                 test::read_file(folder_.folder() / "stderr.txt"));
}

}  // namespace vm::bench
