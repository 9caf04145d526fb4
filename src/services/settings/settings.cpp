/*
 * Reads the courseware's settings from trusted files and stores the two secrets as hashes. A
 * SettingsPlace gives the folder, the file's name and the trust rule. To read, the folder is
 * opened, the file is judged and read through that descriptor, and each parsed line sets its field
 * in Settings; a place read later overrides an earlier one key by key. To store, the folder is
 * made if need be and judged, the value is hashed, and a staged file with the new text takes the
 * old one's place.
 */
#include "services/settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "services/settings/distrust_text.h"
#include "services/settings/password_hash.h"
#include "services/settings/setting_keys.h"
#include "services/files/posix_io.h"
#include "services/files/staged_file.h"

namespace vm {

// The 10 and the empty string are the limits that SecretKind::accepted applies: the longest length
// and the signs allowed besides letters. The words before them state the same limits and must
// change with them. Settings::secret recognises this object by its address, so it must be passed
// on by reference, never as a copy.
const SecretKind kTeacherCode{"teacher_code", "--set-teacher-code", N_("teacher code"), N_("1 to 10 letters"), 10,
                              ""};
const SecretKind kTeacherAccessName{"teacher_access_name", "--set-teacher-access-name", N_("teacher access name"),
                                    N_("1 to 15 letters or the signs [ ] ^ _ `"), 15, "[]^_`"};

namespace {

constexpr std::string_view kPrinterKey = "printer";
constexpr std::string_view kPrinterFormatKey = "printer_format";
// A settings file is readable by every account that runs the courseware and
// writable by its owner alone; a new settings folder likewise.
constexpr mode_t kSettingsFileMode = 0644;
constexpr mode_t kSettingsFolderMode = 0755;

// Returns the global object itself, which Settings::secret needs, since it compares addresses.
// Null means that the key names no secret.
const SecretKind* secret_kind(std::string_view key) {
    for (const SecretKind* kind : {&kTeacherCode, &kTeacherAccessName})
        if (kind->key == key) return kind;
    return nullptr;
}

// A relative folder is taken from the current one. The normalising works on the text alone, so
// symbolic links are not resolved. The trailing slash must go because made_place_folder takes
// filename() as the name of the folder to make, and that is empty after a slash.
std::filesystem::path absolute_folder(const std::filesystem::path& folder) {
    std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
    if (full.filename().empty() && full != full.root_path()) full = full.parent_path();  // "/a/b/." is /a/b
    return full;
}

// The place of a settings file in a class folder.
SettingsPlace class_folder_place(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which stands for the current folder.
    std::filesystem::path folder = file.parent_path();
    return SettingsPlace{folder.empty() ? "." : folder, kClassFolderTrust, file.filename().string()};
}

// The place's folder; nullopt when there is none.
std::optional<UniqueFd> open_place_folder(const SettingsPlace& place) {
    try {
        return open_folder(place.folder);
    } catch (const std::system_error& e) {
        // Only a folder that does not exist counts as missing. Any other failure goes on to the
        // caller, since settings that are there but cannot be reached must not look like settings
        // that were never made.
        if (e.code().value() == ENOENT) return std::nullopt;
        throw;
    }
}

// The place's folder, made when it is missing.
UniqueFd made_place_folder(const SettingsPlace& place) {
    if (std::optional<UniqueFd> folder = open_place_folder(place)) return std::move(*folder);
    // Only the last folder of the path is made: for /srv/school/klas3b, /srv/school has to be
    // there already. The new folder is made and opened through its parent's descriptor, so that
    // both steps act in the same parent.
    std::filesystem::path full = absolute_folder(place.folder);
    UniqueFd parent = open_folder(full.parent_path());
    make_directory_at(parent.get(), full.filename().string());
    UniqueFd made = open_subfolder_at(parent.get(), full.filename().string());
    // The umask takes bits off a mode given at creation but does not touch fchmod: even with a
    // umask of 077 the folder ends up at 0755, which other accounts can read.
    if (::fchmod(made.get(), kSettingsFolderMode) != 0) throw_errno("fchmod");
    return made;
}

// The text of the place's file in `folder` when it is there and trusted;
// nullopt when it is missing.
std::optional<std::string> trusted_text(int folder, const SettingsPlace& place) {
    // The text is read from the descriptor that open_trusted judged, not by opening the name
    // again, so that a file swapped in between is not read in its place. Distrust is tested before
    // the missing file, so it is reported and not taken for an absence.
    TrustedOpen opened = open_trusted(folder, absolute_folder(place.folder), place.name, place.rule);
    if (opened.distrust) throw UntrustedSettings(place.file(), *opened.distrust, place.rule);
    if (!opened.file) return std::nullopt;
    return read_settings_text(opened.file.get(), place.file().string());
}

// How a secret's line is mended: the command that sets it, where it is set.
Wording setting_the_secret(const SettingsPlace& place, const SecretKind& kind) {
    return place.rule.folder_owner_trusted
               ? Wording{N_("Remove the line and set it in the class folder, as its owner, with:\n    velmorante "
                            "{option}"),
                         {{"option", std::string(kind.option)}}}
               : Wording{N_("Remove the line and set it with:\n    sudo velmorante {option} --system"),
                         {{"option", std::string(kind.option)}}};
}

// The keys a place's file may hold, for the message on an unknown one.
std::string known_keys(const SettingsPlace& place) {
    // The one place property that tells the two kinds apart here is whether class_folder may be
    // set. The personal file has a loader of its own and does not come this way.
    return known_keys(place.names_class_folder ? kSystemFile : kClassFolderFile);
}

}  // namespace

// Built from the full folder, so a place given as "." is still named by its whole path in an
// error.
std::filesystem::path SettingsPlace::file() const { return absolute_folder(folder) / name; }

// Standard error's line stays in English for scripts; the screen is in the user's language.
UntrustedSettings::UntrustedSettings(const std::filesystem::path& file, Distrust distrust, TrustRule rule)
    : SettingsError(file.string(), 0,
                    {"not trusted, so nothing of it is used: {reason}", {{"reason", english_reason(distrust)}}}),
      distrust_(std::move(distrust)),
      rule_(rule) {}

// Says the same as the exception's message, but for the screen: the reason in the user's language,
// then who mends it, by the same rule that picks the remedy, then the remedy's sentence and
// command.
std::vector<std::string> UntrustedSettings::screen_lines() const {
    std::vector<std::string> body = {
        "",
        reason_text(distrust_),
        "",
        rule_.folder_owner_trusted ? _("This is how the teacher mends it:")
                                   : _("This is how the administrator mends it:"),
    };
    for (const std::string& line : remedy_lines(distrust_, rule_)) body.push_back(line);
    return screen(N_("The courseware's settings cannot be trusted."), body);
}

// A hashed secret costs a full password hash for each try, a plain one a simple comparison.
// Neither ignores case: turning letters into capitals is the work of SecretKind::accepted.
bool Secret::matches(std::string_view typed) const {
    return hashed_ ? password_matches(held_, typed) : typed == held_;
}

// Gives the value in capitals, or nullopt if a single character is not allowed: for kTeacherCode
// "kolba" becomes "KOLBA", and "kol-ba" is refused as a whole. The length is counted in bytes, and
// only the letters A to Z count, whatever the locale.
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

// The order sets the precedence. With scaling = integer in the system's file and nearest in the
// class folder's, nearest is the result; a key that the class folder's file leaves out keeps the
// system's value.
Settings Settings::of_class_folder() {
    Settings settings;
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

// Changes only the fields whose keys stand in the file, so calls can be laid one over another. A
// line that throws leaves the lines before it applied; the callers here fill a local Settings,
// which is then lost with the exception.
void Settings::take_from(const SettingsPlace& place) {
    std::string file = place.file().string();
    std::optional<std::string> text;
    try {
        std::optional<UniqueFd> folder = open_place_folder(place);
        if (folder) text = trusted_text(folder->get(), place);
    } catch (const std::system_error& e) {
        throw unreadable_settings(file, e.code());
    }
    // Neither a missing folder nor a missing file is an error: what was set before, or the
    // defaults, stay.
    if (!text) return;
    for (const SettingLine& line : parse_settings(*text, file)) {
        if (line.key == kPrinterKey) {
            if (!printer_.set_destination(line.value))
                throw SettingsError(file, line.number,
                                    {N_("printer must be one of {forms}"), {{"forms", printer_forms_list()}}},
                                    {N_("For example printer = {example} for that print queue, or remove the "
                                        "line to keep the printouts in the folder {spool_folder}."),
                                     {{"example", std::string(kRecommendedPrinterExample)},
                                      {"spool_folder", std::string(kDefaultSpoolFolder)}}});
            continue;
        }
        if (line.key == kPrinterFormatKey) {
            if (!printer_.set_format(line.value))
                throw SettingsError(file, line.number, {N_("printer_format must be pdf or text")},
                                    {N_("Write printer_format = pdf or printer_format = text.")});
            continue;
        }
        if (line.key == kScalingKey) {
            scaling_ = scaling_setting(line, file);
            continue;
        }
        if (line.key == kClassFolderKey) {
            if (!place.names_class_folder)
                throw SettingsError(file, line.number, {N_("class_folder is not set in a class folder's settings")},
                                    {N_("Set it in /etc/velmorante/velmorante.ini for every account of the PC, or "
                                        "in your own ~/.config/velmorante/velmorante.ini.")});
            class_folder_ = class_folder_setting(line, file);
            continue;
        }
        // The keys with a type of their own have all left the loop by now, so what remains is a
        // secret or an unknown key.
        const SecretKind* kind = secret_kind(line.key);
        if (!kind)
            throw SettingsError(file, line.number,
                                {N_("unknown key \"{key}\" (known: {known})"),
                                 {{"key", line.key}, {"known", known_keys(place)}}},
                                {N_("Correct the key's spelling, or remove the line.")});
        // Keeps the precondition of password_matches: a hash that gets into a Secret here has
        // passed is_password_hash. This refuses a code written in plain text, and also a hash
        // dearer than the limits, before anyone types a code to be checked against it.
        if (!is_password_hash(line.value))
            throw SettingsError(file, line.number,
                                {N_("{key} is not a password hash; set it with velmorante {option}"),
                                 {{"key", line.key}, {"option", std::string(kind->option)}}},
                                setting_the_secret(place, *kind));
        secret(*kind) = Secret::hashed(line.value);
    }
}

std::optional<Distrust> distrust_of_writing(const SettingsPlace& place) {
    std::filesystem::path name = absolute_folder(place.folder);
    // A folder still to be made is as safe as the one it is made in.
    std::optional<UniqueFd> folder = open_place_folder(place);
    // Unlike store_secret, this makes nothing. If /srv/school/klas3b is missing, /srv/school is
    // judged, and the name moves up with it so that a Distrust names the folder that was really
    // looked at.
    if (!folder) {
        name = name.parent_path();
        folder = open_folder(name);
    }
    return distrust_of_writing(folder->get(), name, place.rule);
}

double store_secret(const SettingsPlace& place, const SecretKind& kind, std::string_view value) {
    UniqueFd folder = made_place_folder(place);
    // Judged before the hashing, so that a refusal comes without the wait and with the old file
    // untouched.
    if (std::optional<Distrust> distrust = distrust_of_writing(folder.get(), absolute_folder(place.folder), place.rule))
        throw SettingsError(place.file().string(), 0,
                            {N_("would not be trusted: {reason}"), {{"reason", english_reason(*distrust)}}});
    MadeHash hash = hash_password(value);
    // An existing file must be trusted as well: otherwise trusted_text throws, and none of its
    // lines are carried over into a file that would then count as trusted. A missing file starts
    // from an empty text.
    std::string text = with_setting(trusted_text(folder.get(), place).value_or(""), kind.key, hash.text);
    // Never writable by the group or others, whatever the umask.
    StagedFile file(folder.get(), place.name, StagedFile::Placing::Replace, S_IWGRP | S_IWOTH);
    // Mode and text are both complete before place() gives the file its name, so a reader does not
    // meet a half-written file. fchmod sets exactly 0644, also where the umask would have closed
    // the file to other accounts.
    if (::fchmod(file.fd(), kSettingsFileMode) != 0) throw_errno("fchmod");
    write_all(file.fd(), text);
    file.place();
    return hash.seconds;
}

double store_secret(const std::filesystem::path& file, const SecretKind& kind, std::string_view value) {
    return store_secret(class_folder_place(file), kind, value);
}

}  // namespace vm
