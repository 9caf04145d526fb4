#include "services/printer/printer_setting.h"

#include <array>

namespace vm {
namespace {

struct Prefix {
    std::string_view text;
    PrinterSetting::Kind kind;
};

// The spool's prefix first: the default printer is named with it.
constexpr std::array<Prefix, 3> kPrefixes = {{
    {"spool:", PrinterSetting::Kind::Spool},
    {"command:", PrinterSetting::Kind::Command},
    {"cups:", PrinterSetting::Kind::Cups},
}};
static_assert(kPrefixes[0].kind == PrinterSetting::Kind::Spool);

constexpr size_t kLongestQueueName = 127;

// A name lpadmin would give a queue: printable characters but the space and
// the few that CUPS keeps for its addresses.
bool is_queue_name(std::string_view name) {
    if (name.size() > kLongestQueueName) return false;
    for (char c : name) {
        auto code = static_cast<unsigned char>(c);
        if (code <= ' ' || code == 0x7F || std::string_view("/\\?'\"#").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// "NAME" or "NAME/INSTANCE", as lp -d takes a destination.
bool is_destination_name(std::string_view text) {
    size_t slash = text.find('/');
    if (slash == std::string_view::npos) return is_queue_name(text);
    std::string_view instance = text.substr(slash + 1);
    return slash > 0 && is_queue_name(text.substr(0, slash)) && !instance.empty() && is_queue_name(instance);
}

}  // namespace

bool PrinterSetting::set_destination(std::string_view text) {
    if (text == "cups") {
        kind = Kind::Cups;
        target.clear();
        return true;
    }
    for (const Prefix& prefix : kPrefixes) {
        if (text.substr(0, prefix.text.size()) != prefix.text) continue;
        text.remove_prefix(prefix.text.size());
        if (text.empty() || (prefix.kind == Kind::Cups && !is_destination_name(text))) return false;
        kind = prefix.kind;
        target = text;
        return true;
    }
    return false;
}

std::string default_printer_text() { return std::string(kPrefixes[0].text) + std::string(kDefaultSpoolFolder); }

bool PrinterSetting::set_format(std::string_view text) {
    if (text != "pdf" && text != "text") return false;
    format = text == "pdf" ? Format::Pdf : Format::Text;
    return true;
}

}  // namespace vm
