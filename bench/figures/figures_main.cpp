// The courseware's own figures, each beside its target: the window waiting
// at no cost, keys shown within one refresh, the running chevron on the
// clock, the start-up, the memory, and whole lessons through the headless
// runner. Every figure is the median of several runs; --smoke measures for
// a second, once, to show that the measuring itself works.
//
// Usage: velmorante_figures [--smoke] [--runs N]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "figure_table.h"
#include "lesson_keys.h"
#include "platform/window/window_frontend.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/x_server.h"
#include "window_figures.h"

namespace vm::bench {
namespace {

using namespace std::chrono_literals;

// A classroom PC's full-HD screen.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr double kRefreshMs = 1000.0 / 60;
// The blink's edges, where text blinks: what the screen needs woken for.
constexpr double kBlinkEdgesPerSecond = 1e6 / static_cast<double>(kBlinkHalfPeriod.count());
// Where nothing changes, a wait ends only for input: none in a measurement.
constexpr double kNoWakeUps = 0.1;
// The kernel's context switches of the program's threads for each of its own
// wake-ups that shows a frame: the wake-up, and the wait for the display
// server's reply to the frame.
constexpr double kThreadWakeUpsPerWakeUp = 2;

struct Options {
    bool smoke = false;
    int runs = 3;
};

class Figures {
public:
    explicit Figures(const Options& o)
        : x_(kScreenWidth, kScreenHeight), d_(o.smoke ? Durations{1s, 250ms} : Durations{10s, 1s}) {}

    // The menu, lesson 2's first click wait, its demonstration and its results, in one run.
    void lesson_two_in_the_window() {
        WindowRun run(x_);
        started(run);
        idle("at the main menu", kBlinkEdgesPerSecond, run);
        run.type(kLessonTwo);
        idle("in a click wait (lesson 2, Screen 1)", 0, run);
        add("key latency p99, pointer moves (lesson 2)", "ms", kRefreshMs,
            key_latency_p99_ms(run, "<down><down><down><down><down><up><up><up><up><up>", d_));
        run.type(lesson_two_to_demonstration());
        add("key latency p99, vernier moves (lesson 2, Screen 7)", "ms", kRefreshMs,
            key_latency_p99_ms(run, "<left><left><left><left><left><right><right><right><right><right>", d_));
        run.type(lesson_two_demonstration_to_results());
        idle("on the lesson-2 results screen", 0, run);
        finished(run);
    }

    void lesson_one_chevron_in_the_window() {
        WindowRun run(x_);
        started(run);
        run.type(kLessonOneChevron);
        ChevronPace pace = frame_pace(run, d_);
        figure("lesson-1 chevron, frames a second", "1/s", 18.2, false).runs.push_back(pace.frames_per_second);
        figure("lesson-1 chevron, frames a clock step", "", 1, false).runs.push_back(pace.frames_per_clock_step);
        finished(run);
    }

    void lesson_three_typing_in_the_window() {
        WindowRun run(x_);
        started(run);
        const std::string to_first_measure = lesson_three_to_first_measure();
        // The main menu's key with its expectations, which the keys to the first measure start with.
        const size_t into_the_lesson = test::kStartLessonThree.size();
        if (to_first_measure.rfind(test::kStartLessonThree, 0) != 0)
            throw std::logic_error("the keys to the first measure start elsewhere");
        run.type(to_first_measure.substr(0, into_the_lesson));
        idle("in the name entry (lesson 3)", 0, run);
        run.type(to_first_measure.substr(into_the_lesson));
        add("key latency p99, typed characters (lesson 3, a measure)", "ms", kRefreshMs,
            key_latency_p99_ms(run, "24.65<bs><bs><bs><bs><bs>", d_));
        finished(run);
    }

    void headless_lessons() {
        add("headless whole lesson 2, wall time", "s", 1, headless_seconds(lesson_two_whole()));
        add("headless whole lesson 3, wall time", "s", 1, headless_seconds(lesson_three_whole()));
    }

    void print() const { table_.print(); }

private:
    static std::string lesson_two_whole() {
        return std::string(kLessonTwo) + lesson_two_to_demonstration() + lesson_two_demonstration_to_results() +
               kCloseResultsAndEnd;
    }

    static double headless_seconds(const std::string& keys) {
        test::Runner runner;
        runner.install_class_files();
        auto start = std::chrono::steady_clock::now();
        test::RunResult result = runner.run(keys);
        auto took = std::chrono::steady_clock::now() - start;
        if (result.status != 0) throw std::runtime_error("a headless lesson failed: " + result.standard_error);
        return std::chrono::duration<double>(took).count();
    }

    Figure& figure(const std::string& name, const std::string& unit, double target, bool at_most = true) {
        return table_.figure(name, unit, target, at_most);
    }
    void add(const std::string& name, const std::string& unit, double target, double value) {
        figure(name, unit, target).runs.push_back(value);
    }
    // Idle processor time, and the wake-ups against what the screen needs:
    // `needed` a second (the blink's edges where text blinks, else none).
    void idle(const std::string& where, double needed, WindowRun& run) {
        IdleCost cost = idle_cost(run, d_);
        add("idle CPU " + where, "%", 1, cost.cpu_percent);
        wake_ups("idle wake-ups a second " + where, needed, cost.wakeups_per_second);
        wake_ups("idle thread wake-ups a second " + where, kThreadWakeUpsPerWakeUp * needed,
                 cost.thread_wakeups_per_second);
    }
    // Near `needed`, or none at all.
    void wake_ups(const std::string& name, double needed, double value) {
        figure(name, "1/s", needed > 0 ? needed : kNoWakeUps, needed == 0).runs.push_back(value);
    }
    void started(const WindowRun& run) { add("start-up to the main menu presented", "ms", 150, run.startup_ms()); }
    void finished(WindowRun& run) {
        add("peak memory (VmHWM) of a window run", "MB", 40, static_cast<double>(run.peak_kilobytes()) / 1024);
        run.close();
    }

    test::XServer x_;
    Durations d_;
    FigureTable table_;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            o.smoke = true;
            o.runs = 1;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            o.runs = std::stoi(argv[++i]);
        } else {
            throw std::runtime_error(std::string("unknown option ") + argv[i]);
        }
    }
    return o;
}

}  // namespace
}  // namespace vm::bench

int main(int argc, char** argv) {
    try {
        vm::bench::Options options = vm::bench::parse(argc, argv);
        vm::bench::Figures figures(options);
        for (int run = 1; run <= options.runs; ++run) {
            std::fprintf(stderr, "velmorante_figures: run %d of %d\n", run, options.runs);
            figures.lesson_two_in_the_window();
            figures.lesson_one_chevron_in_the_window();
            figures.lesson_three_typing_in_the_window();
            figures.headless_lessons();
        }
        figures.print();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmorante_figures: %s\n", e.what());
        return 1;
    }
}
