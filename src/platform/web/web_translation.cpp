// The program's own words in the web page: the catalogue of the language
// the page sets (LANGUAGE) read whole at the start, a compiled gettext
// catalogue (LANGUAGE/LC_MESSAGES/velmorante.mo) as msgfmt writes it. The
// page's C library reads such catalogues through a memory mapping that its
// file system does not give it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "services/screen/translation.h"

namespace vm {
namespace {

constexpr uint32_t kMagic = 0x950412de;

std::unordered_map<std::string, std::string>& catalogue() {
    static std::unordered_map<std::string, std::string> texts;
    return texts;
}

uint32_t word(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) return 0;
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

// The `index`-th string of the table at `table`; empty when it lies outside the file.
std::string entry(const std::string& bytes, uint32_t table, uint32_t index) {
    uint32_t length = word(bytes, table + 8 * static_cast<size_t>(index));
    uint32_t offset = word(bytes, table + 8 * static_cast<size_t>(index) + 4);
    if (static_cast<size_t>(offset) + length > bytes.size()) return {};
    return bytes.substr(offset, length);
}

}  // namespace

void use_the_users_language(const std::filesystem::path& catalogue_folder) {
    const char* languages = std::getenv("LANGUAGE");
    if (!languages || !*languages) return;
    std::string language(languages);
    language = language.substr(0, language.find(':'));
    std::ifstream in(catalogue_folder / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"),
                     std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (word(bytes, 0) != kMagic) return;
    uint32_t count = word(bytes, 8);
    uint32_t originals = word(bytes, 12);
    uint32_t translations = word(bytes, 16);
    for (uint32_t i = 0; i < count; ++i) {
        std::string english = entry(bytes, originals, i);
        std::string translated = entry(bytes, translations, i);
        if (!english.empty() && !translated.empty()) catalogue().emplace(english, translated);
    }
}

const char* _(const char* english) {
    auto found = catalogue().find(english);
    return found == catalogue().end() ? english : found->second.c_str();
}

}  // namespace vm
