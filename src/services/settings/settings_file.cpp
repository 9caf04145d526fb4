/*
 * Reads and edits the "key = value" text, and words the errors about it. parse_settings and
 * with_setting both go through lines_of and parse_line, so the reader and the writer agree on
 * which line sets a key. A SettingsError builds its English message at once but keeps the problem
 * and remedy as Wordings, which are translated only when a screen asks for them.
 */
#include "services/settings/settings_file.h"

#include <set>

#include "services/files/posix_io.h"

namespace vm {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips spaces and tabs only. For " a b " first is 1 and last is 3, which gives the three
// characters "a b". The result points into the caller's text.
std::string_view trimmed(std::string_view s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The lines of `text`, each without its line end.
std::vector<std::string_view> lines_of(std::string_view text) {
    // Some editors put this mark in front of the text; left in place it would become part of the
    // first key, or hide the # of a comment.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A line end closes a line and does not open another: "a\nb\n" gives two lines, as does
        // "a\nb".
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The key and value are views into the parsed line, so they have to be copied before that text
// goes away.
struct ParsedLine {
    enum Kind { Ignored, Setting, Malformed } kind;  // Ignored: blank or a comment
    std::string_view key;
    std::string_view value;
};

ParsedLine parse_line(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return {ParsedLine::Ignored, {}, {}};
    // The first equals sign splits the line, and later ones belong to the value. A password hash
    // needs this: "teacher_code = $argon2id$v=19..." has the key teacher_code and keeps "v=19" in
    // its value. "key =" is a setting with an empty value, while "= x" is malformed.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
        return {ParsedLine::Malformed, {}, {}};
    return {ParsedLine::Setting, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// The remedy's lines as the screen shows them: a command on a line of its own.
void append_lines(std::vector<std::string>& lines, const std::string& text) {
    // The bound includes the text's size so that the last line is taken as well: for "ab\ncd" at
    // goes 0, 3, 6 and stops past size 5. An empty text gives one empty line.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
}

}  // namespace

SettingsError::SettingsError(std::string file, int line, Wording problem, Wording remedy)
    : std::runtime_error((file.empty() ? "" : file + (line ? ", line " + std::to_string(line) : "") + ": ") +
                         problem.english()),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)),
      remedy_(std::move(remedy)) {}

SettingsError::SettingsError(const std::string& english) : std::runtime_error(english), problem_{english, {}} {}

std::string SettingsError::translated() const {
    if (file_.empty()) return problem_.translated();
    if (!line_) return file_ + ": " + problem_.translated();
    return filled(_("{file}, line {line}: {problem}"),
                  {{"file", file_}, {"line", std::to_string(line_)}, {"problem", problem_.translated()}});
}

// The heading comes untranslated and is looked up here, while the body's lines have to be
// translated already.
std::vector<std::string> SettingsError::screen(const char* heading, const std::vector<std::string>& body) const {
    std::vector<std::string> lines = {_(heading), ""};
    if (!file_.empty()) lines.push_back(filled(_("File: {file}"), {{"file", file_}}));
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"", _("The courseware stops. Press a key.")});
    return lines;
}

std::vector<std::string> SettingsError::screen_lines() const {
    Fields fields = {{"line", std::to_string(line_)}, {"problem", problem_.translated()}};
    std::vector<std::string> body = {line_ ? filled(_("Line {line}: {problem}"), fields)
                                           : filled(_("What is wrong: {problem}"), fields)};
    if (!remedy_.empty()) {
        body.insert(body.end(), {"", _("How to mend it:")});
        append_lines(body, remedy_.translated());
    }
    return screen(N_("The courseware's settings cannot be used."), body);
}

SettingsError unreadable_settings(const std::string& file, const std::error_code& error) {
    return SettingsError(file, 0, {N_("cannot be read: {error}"), {{"error", error.message()}}},
                         {N_("Check that every account may read it:\n    ls -l {file}"), {{"file", file}}});
}

std::vector<SettingLine> parse_settings(std::string_view text, const std::string& file_name) {
    std::vector<SettingLine> settings;
    // Holds the keys of this text alone, so the system's file and the class folder's may both set
    // the same key.
    std::set<std::string> seen;
    int number = 0;
    for (std::string_view line : lines_of(text)) {
        // Blank lines and comments count too, so the number in a message is the one an editor
        // shows.
        ++number;
        ParsedLine parsed = parse_line(line);
        if (parsed.kind == ParsedLine::Malformed)
            throw SettingsError(file_name, number, {N_("expected \"key = value\" or a comment starting with \"#\"")},
                                {N_("Write every setting on a line of its own as key = value, and begin every line "
                                    "of explanation with #.")});
        if (parsed.kind != ParsedLine::Setting) continue;
        std::string key(parsed.key);
        // A repeated key is an error, so neither of two contradicting lines wins silently.
        if (!seen.insert(key).second)
            throw SettingsError(file_name, number, {N_("{key} is set a second time"), {{"key", key}}},
                                {N_("Remove one of the two lines.")});
        settings.push_back(SettingLine{number, key, std::string(parsed.value)});
    }
    return settings;
}

std::string read_settings_text(int fd, const std::string& file) {
    try {
        // Other read errors pass through as they are; take_from and text_of turn them into
        // unreadable_settings.
        std::vector<uint8_t> bytes = read_to_end(fd, kMostSettingsBytes);
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileTooLarge&) {
        throw SettingsError(file, 0,
                            {N_("larger than {size} KiB, which no settings file is"),
                             {{"size", std::to_string(kMostSettingsBytes / 1024)}}},
                            {N_("Look at what the file holds: a settings file has a few lines.")});
    }
}

std::string with_setting(std::string_view text, std::string_view key, std::string_view value) {
    std::string setting = std::string(key) + " = " + std::string(value);
    std::string out;
    bool replaced = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // The slice keeps its line end, so lines that are not replaced are copied byte for byte,
        // comments and malformed ones included.
        std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        ParsedLine parsed = parse_line(lines_of(line).front());
        if (!replaced && parsed.kind == ParsedLine::Setting && parsed.key == key) {
            bool crlf = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
            // The new line ends as the old one did, with CR LF, LF or nothing, so a file from
            // Windows keeps its style.
            out += setting + (crlf ? "\r\n" : line.back() == '\n' ? "\n" : "");
            replaced = true;
        } else {
            out += line;
        }
    }
    if (!replaced) {
        // Without this a last line lacking its line end would swallow the new setting: "printer =
        // cups" would run on into the added key.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += setting + "\n";
    }
    return out;
}

}  // namespace vm
