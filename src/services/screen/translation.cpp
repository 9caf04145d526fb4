/*
 * Fills the named fields of a message by scanning the text once and appending to a separate
 * result, so braces inside a value are never expanded.
 */
#include "services/screen/translation.h"

namespace vm {

std::string filled(const std::string& text, const Fields& fields) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('{', at);
        size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // An opening brace that is never closed is ordinary text, copied with the rest.
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        std::string name = text.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        // No early exit, so the last of several equal names wins.
        for (const auto& [field, v] : fields)
            if (field == name) value = &v;
        out += value ? *value : text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

}  // namespace vm
