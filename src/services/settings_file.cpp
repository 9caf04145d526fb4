/*
 * Parses settings text into numbered key and value pairs, and rewrites one key of such a text.
 * Both ways go through parse_line, so they agree on what a setting is. No file is opened here: the
 * text comes in as a view, and the results own copies of their strings.
 */
#include "services/settings_file.h"

namespace vm {
namespace {

// An editor may put this before the first line; left there, it would become part of the first key.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs go, so the CR of a line end has to be removed before this.
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The lines of `text`, each without its line end.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A last line needs no line end: "a\nb" and "a\nb\n" both give two lines.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

struct ParsedLine {
    enum Kind { Ignored, Setting, Malformed } kind;  // Ignored: blank or a comment
    std::string_view key;
    std::string_view value;
};

ParsedLine parse_line(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return {ParsedLine::Ignored, {}, {}};
    // The first "=" divides, so "printer = command:x=1" has the value "command:x=1". An empty
    // value is allowed, an empty key is not.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
        return {ParsedLine::Malformed, {}, {}};
    return {ParsedLine::Setting, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

}  // namespace

std::vector<SettingLine> parse_settings(std::string_view text, const std::string& file_name) {
    std::vector<SettingLine> settings;
    int number = 0;
    for (std::string_view line : lines_of(text)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        ParsedLine parsed = parse_line(line);
        if (parsed.kind == ParsedLine::Malformed)
            throw SettingsError(file_name + ", line " + std::to_string(number) +
                                ": expected \"key = value\" or a comment starting with \"#\"");
        if (parsed.kind == ParsedLine::Setting)
            settings.push_back(SettingLine{number, std::string(parsed.key), std::string(parsed.value)});
    }
    return settings;
}

std::string with_setting(std::string_view text, std::string_view key, std::string_view value) {
    std::string setting = std::string(key) + " = " + std::string(value);
    std::string out;
    bool replaced = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // The line keeps its own line end, so that copying it changes no byte.
        std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        ParsedLine parsed = parse_line(lines_of(line).front());
        // Only the first line with the key is replaced; a later one stays as it is.
        if (!replaced && parsed.kind == ParsedLine::Setting && parsed.key == key) {
            bool crlf = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
            out += setting + (crlf ? "\r\n" : line.back() == '\n' ? "\n" : "");
            replaced = true;
        } else {
            out += line;
        }
    }
    if (!replaced) {
        // Without this, adding b to "a = 1" would run both settings together on one line.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += setting + "\n";
    }
    return out;
}

}  // namespace vm
