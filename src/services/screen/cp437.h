#pragma once
// Code page 437, the character set of the courseware's screens and printouts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

char32_t cp437_to_unicode(uint8_t code);
std::optional<uint8_t> unicode_to_cp437(char32_t c);

// UTF-8 text of a code-page-437 string.
std::string cp437_to_utf8(const std::string& text);
void append_utf8(std::string& out, char32_t c);
// The code-page-437 string of UTF-8 text; characters the code page lacks, and
// bytes that are not UTF-8, are left out.
std::string utf8_to_cp437(std::string_view text);

}  // namespace vm
