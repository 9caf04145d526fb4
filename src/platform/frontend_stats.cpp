/*
 * Writes each event as a line of text and ties a key to its effect through the display's
 * generation. key_taken queues the key with the generation of that moment; the first frame
 * presented with another generation reports it as shown and drops it from the queue.
 */
#include "platform/frontend_stats.h"

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

namespace vm {
namespace {

long long microseconds(FrontendStats::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

}  // namespace

// Mode "w" empties an existing file, so the numbering from 1 matches one run.
FrontendStats::FrontendStats(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {
    if (!file_) throw std::runtime_error("cannot write " + file.string());
}

FrontendStats::~FrontendStats() { std::fclose(file_); }

// Adds the newline itself, so formats come without one.
void FrontendStats::line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(file_, format, args);
    va_end(args);
    std::fputc('\n', file_);
    std::fflush(file_);  // a reader sees every event at once
}

void FrontendStats::key_taken(KeyPress key, Clock::time_point arrived, Clock::time_point taken, uint64_t generation) {
    // A key still waiting for its frame while nothing changed since it was taken changed nothing.
    std::erase_if(pending_, [&](const Pending& p) { return p.generation == generation; });
    // Numbered before the line is written, which uses the same keys_.
    pending_.push_back({++keys_, generation});
    line("taken %ld %d %d %lld %lld", keys_, key.character, key.scan, microseconds(arrived), microseconds(taken));
}

// A key taken at generation 7 stays queued through frames of generation 7 and is reported with the
// first frame of 8. Removing it afterwards keeps it from being reported twice.
void FrontendStats::frame_presented(Clock::time_point at, uint64_t generation) {
    line("frame %lld", microseconds(at));
    for (const Pending& p : pending_)
        if (p.generation != generation) line("shown %ld %lld", p.number, microseconds(at));
    std::erase_if(pending_, [&](const Pending& p) { return p.generation != generation; });
}

void FrontendStats::clock_step(Clock::time_point at) { line("step %lld", microseconds(at)); }

void FrontendStats::woke(Clock::time_point at) { line("wake %lld", microseconds(at)); }

}  // namespace vm
