/*
 * Loads the courseware's settings from a place (a folder, a file name and a trust rule) and stores
 * new secrets there as hashes. Loading opens the folder, has the file judged by the rule, splits
 * its text into lines and lays their values over the defaults in a Settings. A missing folder or
 * file leaves those defaults standing, but a file that fails the rule raises an exception. Storing
 * makes the folder if need be, applies the same rule, and replaces the file with a text in which
 * one key has changed.
 */
#include "services/settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "services/distrust_text.h"
#include "services/password_hash.h"
#include "services/posix_io.h"
#include "services/staged_file.h"

namespace vm {

const SecretKind kTeacherCode{"teacher_code", "--set-teacher-code", "teacher code", "1 to 10 letters", 10, ""};
const SecretKind kTeacherAccessName{"teacher_access_name", "--set-teacher-access-name", "teacher access name",
                                    "1 to 15 letters or the signs [ ] ^ _ `", 15, "[]^_`"};

namespace {

constexpr std::string_view kPrinterKey = "printer";
constexpr std::string_view kPrinterFormatKey = "printer_format";
// A settings file is readable by every account that runs the courseware and
// writable by its owner alone; a new settings folder likewise.
constexpr mode_t kSettingsFileMode = 0644;
constexpr mode_t kSettingsFolderMode = 0755;

const SecretKind* secret_kind(std::string_view key) {
    for (const SecretKind* kind : {&kTeacherCode, &kTeacherAccessName})
        if (kind->key == key) return kind;
    return nullptr;
}

std::filesystem::path absolute_folder(const std::filesystem::path& folder) {
    std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
    // Normalising "/a/b/." gives "/a/b/", whose filename is empty; callers split off the last
    // part, so it must not be. The root has an empty filename too and stays as it is.
    if (full.filename().empty() && full != full.root_path()) full = full.parent_path();  // "/a/b/." is /a/b
    return full;
}

// The place of a settings file in a class folder.
SettingsPlace class_folder_place(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name such as "velmorante.ini" has an empty parent path, which stands for the
    // current folder.
    return SettingsPlace{folder.empty() ? "." : folder, kClassFolderTrust, file.filename().string()};
}

// The place's folder; nullopt when there is none.
std::optional<UniqueFd> open_place_folder(const SettingsPlace& place) {
    try {
        return open_folder(place.folder);
    } catch (const std::system_error& e) {
        // Only a missing folder counts as "no settings here". Any other failure, such as a refused
        // permission, must go on to the caller, or a folder that exists would silently be taken
        // for an absent one.
        if (e.code().value() == ENOENT) return std::nullopt;
        throw;
    }
}

// The place's folder, made when it is missing.
UniqueFd made_place_folder(const SettingsPlace& place) {
    if (std::optional<UniqueFd> folder = open_place_folder(place)) return std::move(*folder);
    std::filesystem::path full = absolute_folder(place.folder);
    UniqueFd parent = open_folder(full.parent_path());
    make_directory_at(parent.get(), full.filename().string());
    UniqueFd made = open_subfolder_at(parent.get(), full.filename().string());
    // The umask can take bits from a new folder's mode, so the mode is set afterwards, on the
    // opened descriptor rather than by path.
    if (::fchmod(made.get(), kSettingsFolderMode) != 0) throw_errno("fchmod");
    return made;
}

// The text of the place's file in `folder` when it is there and trusted;
// nullopt when it is missing.
std::optional<std::string> trusted_text(int folder, const SettingsPlace& place) {
    TrustedOpen opened = open_trusted(folder, absolute_folder(place.folder), place.name, place.rule);
    // This has to come before the test for a missing file: a distrusted file also comes back
    // without a descriptor, and would otherwise pass for an absent one.
    if (opened.distrust) throw UntrustedSettings(place.file(), *opened.distrust, place.rule);
    if (!opened.file) return std::nullopt;
    try {
        std::vector<uint8_t> bytes = read_to_end(opened.file.get(), kMostSettingsBytes);
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileTooLarge&) {
        throw SettingsError(place.file().string() + ": larger than " + std::to_string(kMostSettingsBytes / 1024) +
                            " KiB, which no settings file is");
    }
}

}  // namespace

std::filesystem::path SettingsPlace::file() const { return absolute_folder(folder) / name; }

// The base class is initialised first, so the message is built from file and distrust before they
// are moved into the members.
UntrustedSettings::UntrustedSettings(std::filesystem::path file, Distrust distrust, TrustRule rule)
    : SettingsError(file.string() + ": not trusted, so nothing of it is used: " + english_reason(distrust)),
      file_(std::move(file)),
      distrust_(std::move(distrust)),
      rule_(rule) {}

std::vector<std::string> UntrustedSettings::screen_lines() const {
    std::vector<std::string> lines = {
        "De instellingen van het lesprogramma zijn niet te vertrouwen.",
        "",
        "Bestand: " + file_.string(),
        "",
        dutch_reason(distrust_),
        "",
        rule_.folder_owner_trusted ? "Zo lost de leraar het op:" : "Zo lost de systeembeheerder het op:",
    };
    for (const std::string& line : dutch_remedy(distrust_, rule_)) lines.push_back(line);
    lines.insert(lines.end(), {"", "Het lesprogramma stopt. Druk op een toets."});
    return lines;
}

bool Secret::matches(std::string_view typed) const {
    return hashed_ ? password_matches(held_, typed) : typed == held_;
}

std::optional<std::string> SecretKind::accepted(std::string_view typed) const {
    if (typed.empty() || typed.size() > max_length) return std::nullopt;
    std::string value;
    // Letters are folded to upper case before the test, so "kolba" gives "KOLBA". The first
    // character that is neither a letter nor one of the kind's signs refuses the whole value:
    // "a[b" gives "A[B" as an access name but nothing as a teacher code.
    for (char c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!(c >= 'A' && c <= 'Z') && signs.find(c) == std::string_view::npos) return std::nullopt;
        value += c;
    }
    return value;
}

Secret& Settings::secret(const SecretKind& kind) {
    // Kinds are told apart by address, not by key, so callers must pass the global objects
    // themselves; a copy of kTeacherCode would select the access name.
    return &kind == &kTeacherCode ? teacher_code_ : teacher_access_name_;
}

Settings Settings::of_class_folder() {
    Settings settings;
    // The class folder is read second, so its value replaces the system's for a key set in both,
    // and a key it leaves out keeps the system's value.
    settings.take_from(kSystemSettings);
    settings.take_from(kClassFolderSettings);
    return settings;
}

Settings Settings::load(const std::filesystem::path& file) { return load(class_folder_place(file)); }

Settings Settings::load(const SettingsPlace& place) {
    Settings settings;
    settings.take_from(place);
    return settings;
}

// Values are applied line by line, so an exception halfway leaves the earlier ones set. The
// callers fill a local Settings, which is then dropped.
void Settings::take_from(const SettingsPlace& place) {
    std::string file = place.file().string();
    std::optional<std::string> text;
    try {
        std::optional<UniqueFd> folder = open_place_folder(place);
        if (folder) text = trusted_text(folder->get(), place);
    } catch (const std::system_error& e) {
        throw SettingsError(file + ": cannot be read: " + e.code().message());
    }
    if (!text) return;
    // Made anew for each file: a key repeated within one file is an error, while the same key in a
    // second place is an ordinary override.
    std::set<std::string> seen;
    for (const SettingLine& line : parse_settings(*text, file)) {
        std::string where = file + ", line " + std::to_string(line.number) + ": ";
        if (!seen.insert(line.key).second) throw SettingsError(where + line.key + " is set a second time");
        if (line.key == kPrinterKey) {
            if (!printer_.set_destination(line.value))
                throw SettingsError(where + "printer must be spool:FOLDER, command:COMMAND, cups or cups:QUEUE");
            continue;
        }
        if (line.key == kPrinterFormatKey) {
            if (!printer_.set_format(line.value)) throw SettingsError(where + "printer_format must be pdf or text");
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
        secret(*kind) = Secret::hashed(line.value);
    }
}

std::optional<Distrust> distrust_of_writing(const SettingsPlace& place) {
    std::filesystem::path name = absolute_folder(place.folder);
    // A folder still to be made is as safe as the one it is made in.
    std::optional<UniqueFd> folder = open_place_folder(place);
    if (!folder) {
        // The name moves up together with the descriptor, so that a Distrust names the folder that
        // was really examined. Only the last folder may be missing; its parent has to exist.
        name = name.parent_path();
        folder = open_folder(name);
    }
    return distrust_of_writing(folder->get(), name, place.rule);
}

// The value is hashed as given, without a check against the kind's rule. Callers pass what
// accepted() returned, because lessons compare upper-cased text and a hash of "kolba" would not
// match "KOLBA".
void store_secret(const SettingsPlace& place, const SecretKind& kind, std::string_view value) {
    UniqueFd folder = made_place_folder(place);
    if (std::optional<Distrust> distrust = distrust_of_writing(folder.get(), absolute_folder(place.folder), place.rule))
        throw SettingsError(place.file().string() + " would not be trusted: " + english_reason(*distrust));
    // The old text is read under the trust rule as well, so lines from a distrusted file are never
    // carried over into the new one. A missing file starts from an empty text.
    std::string text = with_setting(trusted_text(folder.get(), place).value_or(""), kind.key, hash_password(value));
    // Never writable by the group or others, whatever the umask.
    StagedFile file(folder.get(), place.name, StagedFile::Placing::Replace, S_IWGRP | S_IWOTH);
    // Mode and contents are complete before place() gives the file its name, so a failure up to
    // here leaves the old settings as they were.
    if (::fchmod(file.fd(), kSettingsFileMode) != 0) throw_errno("fchmod");
    write_all(file.fd(), text);
    file.place();
}

void store_secret(const std::filesystem::path& file, const SecretKind& kind, std::string_view value) {
    store_secret(class_folder_place(file), kind, value);
}

}  // namespace vm
