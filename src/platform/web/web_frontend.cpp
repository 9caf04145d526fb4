#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <cerrno>
#include <vector>

#include "platform/blink.h"
#include "platform/snapshot_text.h"
#include "platform/web/web_key_map.h"
#include "platform/web/web_pointer.h"

namespace vm {
namespace {

// The page's side: page.js puts its object on Module.page before the program starts.
EM_JS(int, page_event_count, (), { return Module.page.events.length; });
// The first event's text and its length, written into `buffer` (cut at `size`).
EM_JS(int, page_peek_event, (char* buffer, int size), {
    return stringToUTF8(Module.page.events[0], buffer, size);
});
EM_JS(void, page_drop_event, (), { Module.page.events.shift(); });
EM_ASYNC_JS(void, page_wait, (double milliseconds, int queued), {
    await Module.page.wait(milliseconds, queued);
});
EM_JS(void, page_show, (const uint32_t* rgb, int width, int height), {
    Module.page.show(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height), width, height);
});
EM_JS(void, page_snapshot, (const char* name, const char* text), {
    Module.page.snapshot(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, page_beep, (), { Module.page.beep(); });
EM_JS(void, page_screen, (const char* text, const char* asking), {
    Module.page.screen(UTF8ToString(text), UTF8ToString(asking));
});
// What the program looks for now: 0 nothing (a pause), 1 a key, 2 any input.
EM_JS(void, page_looking, (int looking), { Module.page.lookingNow(looking); });
EM_JS(int, page_input_undecided, (), { return Module.page.undecided() ? 1 : 0; });

// The page's names of what the program waits for.
constexpr const char* kAskingNames[] = {"keys", "space", "name", "number", "code"};
EM_JS(void, page_storage_errors, (int full, int refused, int failed), {
    Module.page.storageErrors = {full, refused, failed};
});

}  // namespace

WebFrontend::WebFrontend(const Display& display) : LiveFrontend(display) { page_storage_errors(ENOSPC, EROFS, EIO); }

void WebFrontend::beep() {
    ++beeps_;
    page_beep();
}

int WebFrontend::take_events() {
    std::vector<char> buffer(256);
    while (page_event_count() > 0) {
        int length = page_peek_event(buffer.data(), static_cast<int>(buffer.size()));
        std::string event(buffer.data(), static_cast<size_t>(length));
        if (event.empty()) {
            page_drop_event();
            continue;
        }
        std::string body = event.substr(1);
        switch (event[0]) {
        case 's':  // "s" NAME: a snapshot, once the keys before it are taken
            if (!snapshot_due()) return page_event_count();
            snapshot(body);
            break;
        case 'k':  // "k" CONTROL KEY: a key press, CONTROL "1" with Control or Meta down
            if (body.empty()) break;
            if (auto key = key_for_web_key(body.substr(1)))
                push_key(*key);
            else if (is_typed_text(body.substr(1), body[0] == '1'))
                push_text(body.substr(1));
            break;
        case 'm':  // "m" KIND X "," Y: the mouse (web_pointer.h)
            if (auto pointer = pointer_for_web_event(body)) push_pointer(*pointer);
            break;
        default:
            break;
        }
        page_drop_event();
    }
    return 0;
}

template <class Call>
auto WebFrontend::looking_for(Looking looking, Call call) {
    looking_ = looking;
    // Input the page holds until the program looks for some is decided by this call.
    if (page_input_undecided()) tell_page_screen();
    auto found = call();
    looking_ = Looking::Nothing;
    return found;
}

std::optional<KeyPress> WebFrontend::poll_key() {
    return looking_for(Looking::Key, [this] { return LiveFrontend::poll_key(); });
}

KeyPress WebFrontend::wait_key() {
    return looking_for(Looking::Key, [this] { return LiveFrontend::wait_key(); });
}

Input WebFrontend::poll_input() {
    return looking_for(Looking::Input, [this] { return LiveFrontend::poll_input(); });
}

// A key poll passes over the mouse events before the next key: only the keys
// hold a snapshot back there; a poll for input takes the mouse events too.
bool WebFrontend::snapshot_due() const {
    if (looking_ == Looking::Key) return keys_waiting() == 0;
    return looking_ == Looking::Input && inputs_waiting() == 0;
}

// The page's wait has no timer at all when no deadline is given (-1).
void WebFrontend::wait_for_input(Clock::time_point deadline) {
    tell_page_screen();
    int queued = take_events();
    if (page_event_count() > queued) return;
    if (deadline == Clock::time_point::max()) {
        page_wait(-1, queued);
    } else {
        auto left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (left <= 0) return;
        page_wait(left, queued);
    }
    take_events();
}

void WebFrontend::tell_page_screen() {
    Told now{asking_, display_.generation(), beeps_};
    if (told_ != now) {
        told_ = now;
        page_screen(snapshot_text(display_, SnapshotInfo{beeps_}).c_str(), kAskingNames[static_cast<int>(asking_)]);
    }
    if (told_looking_ != looking_) {
        told_looking_ = looking_;
        page_looking(static_cast<int>(looking_));
    }
}

void WebFrontend::draw(bool blink_visible) {
    shown_blink_visible_ = blink_visible;
    render_frame(display_, blink_visible, frame_);
    page_show(frame_.rgb.data(), frame_.width, frame_.height);
}

void WebFrontend::show() { draw(blink_visible(Clock::now())); }

void WebFrontend::snapshot(const std::string& name) {
    draw(true);
    page_snapshot(name.c_str(), snapshot_text(display_, SnapshotInfo{beeps_}).c_str());
}

bool WebFrontend::stale() {
    bool visible = blink_visible(Clock::now());
    if (visible != shown_blink_visible_ && !has_blinking_text(display_)) shown_blink_visible_ = visible;
    return visible != shown_blink_visible_;
}

// Only a display with blinking text goes out of date by itself.
LiveFrontend::Clock::time_point WebFrontend::stale_at() const {
    return has_blinking_text(display_) ? next_blink_change(Clock::now()) : Clock::time_point::max();
}

}  // namespace vm

namespace vm {

EM_JS(void, page_ended, (int status), { Module.page.ended(status); });

void tell_page_program_ended(int status) { page_ended(status); }

}  // namespace vm
