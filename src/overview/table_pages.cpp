// The overview's tables: a row per pupil and a row per measure, on as many
// pages as they need, the header repeated on each.
#include <algorithm>
#include <optional>

#include "overview/dutch_text.h"
#include "overview/overview_pages.h"
#include "overview/pdf_canvas.h"

namespace vm {
namespace {

constexpr float kRowHeight = 15.5f;
// The size at which layout measures; a table too wide for the page is drawn smaller.
constexpr float kTextSize = 9;

// One column of a table. Its place in the list ties it to the cell at the same index in every Row.
struct Column {
    const char* title;  // "\n" between its lines
    float width;        // at least; wider where a title or a cell needs it
    Align align;
};

// The 4 and the 6 are also written out where table places its cells, so a change here must be made
// there as well.
constexpr float kCellPadding = 10;  // 4 before a left-aligned text, 6 after a right-aligned one
constexpr float kTitleLeading = 10.5f;

// cells needs an entry for every column, in the columns' order: layout and table index it by
// column without checking its size. An empty string leaves a cell blank.
struct Row {
    std::vector<std::string> cells;
    bool highlighted = false;
    std::string note;  // a line of its own under the row, in red, where there is one
};

// Splits at each "\n" and returns at least one line, so an empty text gives one empty line.
// "Cijfer\nvan de les" gives "Cijfer" and "van de les".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

// Each column as wide as its title and its cells in the font's own widths,
// and the text made smaller where the columns would not fit the page.
struct Layout {
    std::vector<float> widths;
    float text_size = kTextSize;
    size_t title_lines = 1;
};

// Measures every row, including those that land on later pages, so that one result serves the
// whole table.
Layout layout(PdfCanvas& canvas, const std::vector<Column>& columns, const std::vector<Row>& rows) {
    Layout l;
    float total = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        float width = columns[k].width;
        std::vector<std::string> title = lines_of(columns[k].title);
        // The tallest title decides the height of the header for all columns.
        l.title_lines = std::max(l.title_lines, title.size());
        // Titles are measured in bold because they are drawn in bold; the cells below are measured
        // in the regular weight.
        for (const std::string& line : title)
            width = std::max(width, canvas.text_width(line, kTextSize, true) + kCellPadding);
        for (const Row& row : rows)
            width = std::max(width, canvas.text_width(row.cells[k], kTextSize) + kCellPadding);
        l.widths.push_back(width);
        total += width;
    }
    float room = canvas.width() - 2 * PdfCanvas::kMargin;
    // Widths and text shrink by the same factor. With a total of 600 and room for 500 the factor
    // is 5/6: a column of 60 becomes 50 and the text goes from 9 to 7.5. A narrower table is not
    // stretched.
    if (total > room) {
        for (float& width : l.widths) width *= room / total;
        l.text_size *= room / total;
    }
    return l;
}

// `text` cut to `width`, "..." where it was cut.
std::string fitted(PdfCanvas& canvas, std::string text, float width, float size) {
    // A text that fits is returned whole, without dots. Otherwise characters go from the end until
    // the rest fits together with the "...".
    if (canvas.text_width(text, size) <= width) return text;
    while (!text.empty() && canvas.text_width(text + "...", size) > width) text.pop_back();
    // Where not even one character fits beside them, the dots stand alone.
    return text + "...";
}

// Draws `rows` under `title`, starting a new page whenever one is full.
void table(HPDF_Doc pdf, const std::string& title, const std::string& subtitle, const std::vector<Column>& columns,
           const std::vector<Row>& rows) {
    // The first row not yet drawn. It carries over from page to page and also tells the first page
    // from the continuations.
    size_t next = 0;
    std::optional<Layout> sizes;
    // The body runs before the test, so a table without rows still gets a page with its title and
    // header.
    do {
        PdfCanvas canvas(pdf);
        // Laid out once, on the first page, because measuring needs a canvas; later pages reuse it
        // and their columns line up with the first.
        if (!sizes) sizes = layout(canvas, columns, rows);
        // The explanation under the title is given once; continuation pages use that space for
        // rows.
        float y = canvas.title(next == 0 ? title : title + " (vervolg)", next == 0 ? subtitle : "") - 8;
        // One line of cells on the baseline `baseline`.
        auto cells = [&](const std::vector<std::string>& texts, float baseline, bool bold, Colour colour) {
            float x = PdfCanvas::kMargin;
            for (size_t k = 0; k < columns.size(); ++k) {
                float width = sizes->widths[k];
                // The anchor is the text's end for right-aligned columns and its start for the
                // others. In a column at x = 40 and 60 wide, a number ends at 94 and a name starts
                // at 44.
                float at = columns[k].align == Align::Right ? x + width - 6 : x + 4;
                canvas.text(at, baseline, texts[k], sizes->text_size, columns[k].align, bold, colour);
                x += width;
            }
        };
        float full_width = canvas.width() - 2 * PdfCanvas::kMargin;
        // Height for title lines beyond the first: two lines give 10.5, so the header band is 15.5
        // + 10.5 = 26 high.
        float extra = kTitleLeading * static_cast<float>(sizes->title_lines - 1);
        // Rectangles are given by their lower edge, so y first drops by the extra height and the
        // band then grows up from there.
        y -= extra;
        canvas.rectangle(PdfCanvas::kMargin, y, full_width, kRowHeight + extra, {0.87f, 0.92f, 0.97f});
        // The titles' lines from the top, each title's last line on the row's baseline.
        for (size_t line = 0; line < sizes->title_lines; ++line) {
            std::vector<std::string> texts;
            for (const Column& c : columns) {
                std::vector<std::string> title_lines = lines_of(c.title);
                size_t skipped = sizes->title_lines - title_lines.size();
                texts.push_back(line < skipped ? "" : title_lines[line - skipped]);
            }
            cells(texts, y + 4.5f + kTitleLeading * static_cast<float>(sizes->title_lines - 1 - line), true,
                  colour::kBlack);
        }
        y -= kRowHeight;
        for (; next < rows.size(); ++next) {
            const Row& row = rows[next];
            // A row with a note takes two row heights, cells in the upper half and the note in the
            // lower.
            float height = row.note.empty() ? kRowHeight : 2 * kRowHeight;
            // y is the lower edge of the cells' half. With y = 200 a plain row ends at 200 and one
            // with a note at 184.5.
            float bottom = y - (height - kRowHeight);
            // Stops before anything of the row is drawn and leaves `next` on it, so the row opens
            // the next page and is never separated from its note. This counts on a fresh page
            // having room for at least one row, or `next` would not advance.
            if (bottom <= PdfCanvas::kMargin) break;
            // Backgrounds go down before the text, which would otherwise be covered. A highlight
            // takes the place of the stripe; stripes follow the index in the whole table, so they
            // don't restart on a new page.
            if (row.highlighted) canvas.rectangle(PdfCanvas::kMargin, bottom, full_width, height, colour::kFlagged);
            else if (next % 2 == 1) canvas.rectangle(PdfCanvas::kMargin, bottom, full_width, height, colour::kStripe);
            cells(row.cells, y + 4.5f, false, colour::kText);
            // The note runs across all columns, so it is cut to the table's full width instead of
            // one column's.
            if (!row.note.empty())
                canvas.text(PdfCanvas::kMargin + 4, bottom + 4.5f,
                            fitted(canvas, row.note, full_width - kCellPadding, sizes->text_size), sizes->text_size,
                            Align::Left, false, colour::kWrong);
            y = bottom - kRowHeight;
        }
    } while (next < rows.size());
}

}  // namespace

// Builds a row per pupil in the order of figures.pupils and leaves the paging to table. The cells
// pushed here and the columns passed below must keep the same order and number.
void pupil_table_pages(HPDF_Doc pdf, const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const PupilFigures& pupil : figures.pupils) {
        const MeasureStatistics& s = pupil.statistics;
        const LessonMark& mark = pupil.mark;
        // A pupil the pupil list lacks is said by the "-", not by a line of its own.
        bool noted = mark.check == RecordCheck::Disagrees;
        // A missing lesson mark prints as "-", and the current mark stays blank unless
        // shows_current() asks for it. The error count is cast so that it prints as a whole
        // number.
        rows.push_back({{pupil_name_text(pupil.results.name), date_time_text(pupil.results.saved),
                         mark.lesson ? grade_text(*mark.lesson) : "-",
                         mark.shows_current() ? grade_text(mark.current) : "",
                         std::to_string(static_cast<int>(s.error_count)), decimal_comma(s.mean_error, 3) + " mm",
                         decimal_comma(s.largest_error, 2) + " mm", std::to_string(pupil.results.attempts),
                         pupil.results.account},
                        false,
                        noted ? pupil_name_text(pupil.results.name) + ": cijfer van de les " + mark.note : ""});
    }
    table(pdf, "Leerlingen",
          "De laatste meetles van elke leerling. Cijfer van de les: zoals de leerling het kreeg en de "
          "leerlingenlijst het geeft (-: de leerlingenlijst heeft geen regel van de leerling). Cijfer met de huidige maten: waar de referentiewaarden (MEETGEGE.VES) sinds de "
          "les veranderd zijn en het cijfer daarmee anders is; de fouten en de afwijkingen (in millimeters) zijn "
          "die met de huidige maten. Bestand gewijzigd: de tijd van het resultatenbestand (een kopie van de klasmap "
          "kan die veranderen). Pogingen: hoe vaak de leerling de meetles deed. Account: van wie het "
          "resultatenbestand is.",
          {{"Naam", 80, Align::Left},
           {"Bestand\ngewijzigd", 60, Align::Left},
           {"Cijfer\nvan de les", 40, Align::Right},
           {"Cijfer met de\nhuidige maten", 40, Align::Right},
           {"Fouten", 30, Align::Right},
           {"Gemiddelde\nafwijking", 50, Align::Right},
           {"Grootste\nfout", 40, Align::Right},
           {"Pogingen", 40, Align::Right},
           {"Account", 50, Align::Left}},
          rows);
}

void measure_table_page(HPDF_Doc pdf, const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const MeasureFigures& m : figures.measures) {
        // Filled only where the class agrees on another value; the same optional highlights the
        // row, so the text and the colour go together.
        std::string check = m.class_value ? "ja: " + millimetres_text(*m.class_value) : "";
        rows.push_back({{std::to_string(m.number), decimal_comma(m.reference, 2), std::to_string(m.wrong),
                         millimetres_text(m.median_measured), millimetres_text(m.median_deviation),
                         millimetres_text(m.spread), direction_text(m.direction), check},
                        m.class_value.has_value(), ""});
    }
    // None of these titles has a line break, so the header keeps the height of a single row.
    table(pdf, "Maten",
          "Per maat in millimeters: de mediaan van wat de klas mat, haar afwijking van de referentiewaarde en de "
          "spreiding (de interkwartielafstand). Richting: hoe de foute metingen meestal afwijken. Controleren: de "
          "klas is het eens over de waarde erachter, niet over de referentiewaarde.",
          {{"Maat", 36, Align::Right},
           {"Referentie", 60, Align::Right},
           {"Aantal fout", 60, Align::Right},
           {"Mediaan gemeten", 80, Align::Right},
           {"Mediaan afwijking", 86, Align::Right},
           {"Spreiding", 54, Align::Right},
           {"Richting", 55, Align::Left},
           {"Controleren", 68, Align::Left}},
          rows);
}

}  // namespace vm
