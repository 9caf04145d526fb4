#include "services/settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "services/password_hash.h"
#include "services/posix_io.h"

namespace vm {

const SecretKind kTeacherCode{"teacher_code", "--set-teacher-code", "teacher code", "1 to 10 letters", 10, ""};
const SecretKind kTeacherAccessName{"teacher_access_name", "--set-teacher-access-name", "teacher access name",
                                    "1 to 15 letters or the signs [ ] ^ _ `", 15, "[]^_`"};

namespace {

constexpr std::string_view kPrinterKey = "printer";
constexpr std::string_view kPrinterFormatKey = "printer_format";

const SecretKind* secret_kind(std::string_view key) {
    for (const SecretKind* kind : {&kTeacherCode, &kTeacherAccessName})
        if (kind->key == key) return kind;
    return nullptr;
}

// The file's text; nullopt when there is no such file.
std::optional<std::string> settings_text(const std::filesystem::path& file) {
    try {
        std::vector<uint8_t> bytes = read_to_end(open_regular(file, O_RDONLY).get(), 64 * 1024);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::system_error& e) {
        if (e.code().value() == ENOENT) return std::nullopt;
        throw SettingsError(file.string() + ": cannot be read: " + e.code().message());
    }
}

}  // namespace

bool Secret::matches(std::string_view typed) const {
    return hashed_ ? password_matches(held_, typed) : typed == held_;
}

std::optional<std::string> SecretKind::accepted(std::string_view typed) const {
    if (typed.empty() || typed.size() > max_length) return std::nullopt;
    std::string value;
    for (char c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!(c >= 'A' && c <= 'Z') && signs.find(c) == std::string_view::npos) return std::nullopt;
        value += c;
    }
    return value;
}

Secret& Settings::secret(const SecretKind& kind) {
    return &kind == &kTeacherCode ? teacher_code_ : teacher_access_name_;
}

Settings Settings::load(const std::filesystem::path& file) {
    Settings settings;
    auto text = settings_text(file);
    if (!text) return settings;
    std::set<std::string> seen;
    for (const SettingLine& line : parse_settings(*text, file.string())) {
        std::string where = file.string() + ", line " + std::to_string(line.number) + ": ";
        if (!seen.insert(line.key).second) throw SettingsError(where + line.key + " is set a second time");
        if (line.key == kPrinterKey) {
            if (!settings.printer_.set_destination(line.value))
                throw SettingsError(where + "printer must be spool:FOLDER or command:COMMAND");
            continue;
        }
        if (line.key == kPrinterFormatKey) {
            if (!settings.printer_.set_format(line.value)) throw SettingsError(where + "printer_format must be pdf or text");
            continue;
        }
        const SecretKind* kind = secret_kind(line.key);
        if (!kind)
            throw SettingsError(where + "unknown key \"" + line.key + "\" (known: " + std::string(kTeacherCode.key) +
                                ", " + std::string(kTeacherAccessName.key) + ", " + std::string(kPrinterKey) + ", " +
                                std::string(kPrinterFormatKey) + ")");
        if (!is_password_hash(line.value))
            throw SettingsError(where + line.key + " is not a password hash; set it with velmorante " +
                                std::string(kind->option));
        settings.secret(*kind) = Secret::hashed(line.value);
    }
    return settings;
}

void store_secret(const std::filesystem::path& file, const SecretKind& kind, std::string_view value) {
    auto text = settings_text(file);
    // Nobody but its owner may write the settings.
    replace_file(file, with_setting(text.value_or(""), kind.key, hash_password(value)), 022);
}

}  // namespace vm
