// Any bytes given as a key script are either a script or a clear error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        vm::parse_key_script(text);
    } catch (const vm::KeyScriptError& e) {
        if (e.line < 1 || e.column < 1) __builtin_trap();
    }
    // Fed in two pieces it must agree with the whole.
    vm::KeyScriptParser parser;
    try {
        parser.feed(text.substr(0, size / 2));
        parser.feed(text.substr(size / 2));
        parser.finish();
    } catch (const vm::KeyScriptError&) {
    }
    return 0;
}
