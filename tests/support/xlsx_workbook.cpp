/*
 * Reads a workbook by unzipping its XML parts and picking out the wanted elements with regular
 * expressions. read_xlsx first loads the shared strings and the styles, because cells refer to
 * both by index, then walks the sheets in workbook order and fills each one's cell map. Every
 * sheet gets its own copy of the style tables, so format_of needs nothing but the sheet.
 */
#include "support/xlsx_workbook.h"

#include <cstring>
#include <regex>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

std::string part(const std::filesystem::path& workbook, const std::string& name) {
    return command_output("unzip -p " + shell_quote(workbook.string()) + " " + shell_quote(name));
}

std::string unescaped(std::string text) {
    // The ampersand comes last, so that the escaped text &amp;lt; ends as &lt; and is not decoded
    // a second time into a bracket.
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, strlen(entity), character);
    return text;
}

std::vector<std::string> all(const std::string& xml, const std::regex& pattern, int group = 1) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[group].str());
    return found;
}

int column_number(const std::string& letters) {
    int n = 0;
    // Base 26 with digits 1 to 26 and no zero: A is 1, Z is 26, and AB is 1 * 26 + 2 = 28.
    for (char c : letters) n = n * 26 + (c - 'A' + 1);
    return n;
}

std::string attribute(const std::string& attributes, const std::string& name) {
    std::smatch m;
    // The leading space makes the whole name match, so that asking for s does not find the end of
    // a longer name. A missing attribute gives an empty string, as an empty one does.
    std::regex pattern(" " + name + "=\"([^\"]*)\"");
    return std::regex_search(attributes, m, pattern) ? m[1].str() : "";
}

// The number format and whether it fills the cell, for every cell style.
void read_styles(const std::string& styles, std::vector<std::string>& formats, std::vector<bool>& filled) {
    std::map<std::string, std::string> custom;
    std::regex format(R"re(<numFmt numFmtId="(\d+)" formatCode="([^"]*)")re");
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), format); it != std::sregex_iterator(); ++it)
        custom[(*it)[1].str()] = unescaped((*it)[2].str());
    std::vector<std::string> fills = all(styles, std::regex(R"re(<fill>([\s\S]*?)</fill>)re"));
    std::smatch cell_styles;
    // Only the cellXfs list counts, as a cell's style index points into it; cellStyleXfs holds xf
    // elements too and would shift the indexes.
    std::regex_search(styles, cell_styles, std::regex(R"re(<cellXfs[^>]*>([\s\S]*?)</cellXfs>)re"));
    std::string xfs = cell_styles[1].str();
    for (const std::string& xf : all(xfs, std::regex(R"re(<xf([^>]*)>)re"))) {
        std::string id = attribute(xf, "numFmtId");
        // An id without a custom format code is a built-in format and stays as its number in text,
        // such as 0.
        formats.push_back(custom.count(id) ? custom[id] : id);
        size_t fill = static_cast<size_t>(std::stoi(attribute(xf, "fillId").empty() ? "0" : attribute(xf, "fillId")));
        filled.push_back(fill < fills.size() && fills[fill].find("solid") != std::string::npos);
    }
}

}  // namespace

std::string XlsxSheet::format_of(int row, int column) const {
    // Throws std::out_of_range when the sheet has no such cell.
    return number_formats.at(static_cast<size_t>(at(row, column).style));
}

std::vector<XlsxSheet> read_xlsx(const std::filesystem::path& workbook) {
    std::vector<std::string> shared;
    // Tags go before the entities are decoded, so that escaped angle brackets in the text are not
    // stripped as tags. Text split into formatted runs is joined.
    for (const std::string& item : all(part(workbook, "xl/sharedStrings.xml"), std::regex(R"re(<si>([\s\S]*?)</si>)re")))
        shared.push_back(unescaped(std::regex_replace(item, std::regex("<[^>]*>"), "")));
    std::vector<std::string> formats;
    std::vector<bool> filled;
    read_styles(part(workbook, "xl/styles.xml"), formats, filled);
    std::vector<XlsxSheet> sheets;
    std::vector<std::string> names = all(part(workbook, "xl/workbook.xml"), std::regex(R"re(<sheet name="([^"]*)")re"));
    for (size_t k = 0; k < names.size(); ++k) {
        XlsxSheet sheet;
        sheet.name = unescaped(names[k]);
        sheet.number_formats = formats;
        sheet.filled = filled;
        // Sheet names are paired with parts by position: the first name goes with sheet1.xml.
        std::string xml = part(workbook, "xl/worksheets/sheet" + std::to_string(k + 1) + ".xml");
        std::smatch pane;
        if (std::regex_search(xml, pane, std::regex(R"re(<pane([^>]*)/>)re")) &&
            attribute(pane[1].str(), "state") == "frozen" && !attribute(pane[1].str(), "ySplit").empty())
            sheet.frozen_rows = std::stoi(attribute(pane[1].str(), "ySplit"));
        // The self-closing form needs its own branch, or an empty cell would run on to the next
        // cell's end tag and swallow it.
        std::regex cell(R"re(<c r="([A-Z]+)(\d+)"([^>]*?)(?:/>|>([\s\S]*?)</c>))re");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            std::string attributes = m[3].str();
            XlsxCell c;
            std::string style = attribute(attributes, "s");
            c.style = style.empty() ? 0 : std::stoi(style);
            std::smatch value;
            std::string inner = m[4].str();
            bool has_value = std::regex_search(inner, value, std::regex(R"re(<v>([\s\S]*?)</v>)re"));
            // The value of a shared text cell is an index from 0, so 3 takes the fourth string.
            if (attribute(attributes, "t") == "s" && has_value) {
                c.text = shared.at(static_cast<size_t>(std::stoi(value[1].str())));
            } else if (has_value) {
                c.text = value[1].str();
                c.number = true;
            }
            // Cells without a value are kept too, with empty text, so their style can still be
            // looked up.
            sheet.cells[std::stoi(m[2].str())][column_number(m[1].str())] = c;
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

}  // namespace vm::test
