/*
 * Follows a growing text file of timed events: each update reads on from where the last one
 * stopped, cuts the new bytes into lines and sorts them into frame, step, wake and key records.
 * Keys are numbered from 1 in the order taken, and a later line adds the time a key was shown, so
 * that line must follow the key's own. A malformed line throws.
 */
#include "support/stats_reader.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace vm::test {

Microseconds monotonic_now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void StatsReader::update() {
    if (!in_.is_open()) {
        in_.open(file_);
        if (!in_) return;  // not written yet
    }
    // Reaching the end of the file leaves eofbit and failbit set; without the clear, later reads
    // would deliver nothing.
    in_.clear();
    std::string chunk(4096, '\0');
    while (true) {
        in_.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::streamsize n = in_.gcount();
        if (n <= 0) break;
        partial_.append(chunk.data(), static_cast<size_t>(n));
    }
    // An unfinished last line waits in partial_: "frame 12" now and "34" with its newline later
    // become the one line "frame 1234".
    size_t start = 0;
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1)
        take(partial_.substr(start, end - start));
    partial_.erase(0, start);
}

void StatsReader::take(const std::string& line) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "frame" || kind == "step" || kind == "wake") {
        Microseconds t = 0;
        fields >> t;
        (kind == "frame" ? frames_ : kind == "step" ? steps_ : wakes_).push_back(t);
    } else if (kind == "taken") {
        size_t number = 0;
        KeyRecord key;
        fields >> number >> key.character >> key.scan >> key.arrived >> key.taken;
        // With two keys stored, the next number must be 3.
        if (number != keys_.size() + 1) throw std::runtime_error("stats: key " + std::to_string(number) + " out of order");
        keys_.push_back(key);
    } else if (kind == "shown") {
        size_t number = 0;
        Microseconds t = 0;
        fields >> number >> t;
        if (number < 1 || number > keys_.size()) throw std::runtime_error("stats: no key " + std::to_string(number));
        keys_[number - 1].shown = t;
    } else {
        throw std::runtime_error("stats: unknown line \"" + line + "\"");
    }
    if (!fields) throw std::runtime_error("stats: bad line \"" + line + "\"");
}

long count_between(const std::vector<Microseconds>& times, Microseconds from, Microseconds to) {
    return std::count_if(times.begin(), times.end(), [&](Microseconds t) { return t >= from && t < to; });
}

}  // namespace vm::test
