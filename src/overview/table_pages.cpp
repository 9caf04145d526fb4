// The overview's tables: a row per pupil and a row per measure, on as many
// pages as they need, the header repeated on each.
#include "overview/dutch_text.h"
#include "overview/overview_pages.h"
#include "overview/pdf_canvas.h"

namespace vm {
namespace {

// In PDF units, as are the column widths.
constexpr float kRowHeight = 15.5f;
constexpr float kTextSize = 9;

// `width` covers the whole column, including the space that table() keeps between the text and the
// column's edge.
struct Column {
    const char* title;
    float width;
    Align align;
};

// `cells` needs a text for every column, in the order of the columns: table() indexes it by column
// number without checking its size.
struct Row {
    std::vector<std::string> cells;
    bool highlighted = false;
};

// Draws `rows` under `title`, starting a new page whenever one is full.
void table(HPDF_Doc pdf, const std::string& title, const std::string& subtitle, const std::vector<Column>& columns,
           const std::vector<Row>& rows) {
    // Kept outside the page loop, so each new page goes on with the row at which the one before
    // stopped.
    size_t next = 0;
    // The body runs before the test, so a table without rows still gets a page with its title and
    // header.
    do {
        PdfCanvas canvas(pdf);
        float y = canvas.title(next == 0 ? title : title + " (vervolg)", next == 0 ? subtitle : "") - 8;
        auto cells = [&](const std::vector<std::string>& texts, bool bold, Colour colour) {
            float x = PdfCanvas::kMargin;
            for (size_t k = 0; k < columns.size(); ++k) {
                const Column& c = columns[k];
                // A right-aligned text is placed by its right end, 6 inside the column, and a
                // left-aligned one by its start, 4 inside. In a column 40 wide starting at x, a
                // right-aligned number ends at x + 34.
                float at = c.align == Align::Right ? x + c.width - 6 : x + 4;
                canvas.text(at, y + 4.5f, texts[k], kTextSize, c.align, bold, colour);
                x += c.width;
            }
        };
        float full_width = canvas.width() - 2 * PdfCanvas::kMargin;
        std::vector<std::string> titles;
        for (const Column& c : columns) titles.push_back(c.title);
        // Drawn before the titles, because later drawing in a PDF covers earlier drawing; the rows
        // below keep the same order.
        canvas.rectangle(PdfCanvas::kMargin, y, full_width, kRowHeight, {0.87f, 0.92f, 0.97f});
        cells(titles, true, colour::kBlack);
        y -= kRowHeight;
        // y is stepped together with `next`, and the page is full once y reaches the bottom
        // margin.
        for (; next < rows.size() && y > PdfCanvas::kMargin; ++next, y -= kRowHeight) {
            const Row& row = rows[next];
            // A highlight takes precedence over the stripe. Stripes follow the row's number in the
            // whole table, not its place on the page.
            if (row.highlighted) canvas.rectangle(PdfCanvas::kMargin, y, full_width, kRowHeight, colour::kFlagged);
            else if (next % 2 == 1) canvas.rectangle(PdfCanvas::kMargin, y, full_width, kRowHeight, colour::kStripe);
            cells(row.cells, false, colour::kText);
        }
    } while (next < rows.size());
}

}  // namespace

void pupil_table_pages(HPDF_Doc pdf, const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const PupilFigures& pupil : figures.pupils) {
        const MeasureStatistics& s = pupil.statistics;
        // The cells follow the order of the columns passed to table() below, so a change to one
        // needs the same change in the other. The cast prints error_count as a whole number.
        rows.push_back({{pupil_name_text(pupil.results.name), date_time_text(pupil.results.saved),
                         grade_text(s.grade), std::to_string(static_cast<int>(s.error_count)),
                         decimal_comma(s.mean_error, 3) + " mm", decimal_comma(s.largest_error, 2) + " mm",
                         std::to_string(pupil.results.attempts)}});
    }
    // The column widths add up to 499, as they do in the measure table. The header's background
    // and the stripes span the page between its margins whatever the columns add up to, so a
    // changed width must be made up in another column to stay aligned with them.
    table(pdf, "Leerlingen",
          "De laatste meetles van elke leerling; de afwijkingen in millimeters. Pogingen: hoe vaak de leerling de "
          "meetles deed.",
          {{"Naam", 112, Align::Left},
           {"Datum", 84, Align::Left},
           {"Cijfer", 40, Align::Right},
           {"Fouten", 42, Align::Right},
           {"Gemiddelde afwijking", 96, Align::Right},
           {"Grootste fout", 70, Align::Right},
           {"Pogingen", 55, Align::Right}},
          rows);
}

void measure_table_page(HPDF_Doc pdf, const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const MeasureFigures& m : figures.measures) {
        // Without a class_value the cell stays empty and the row is not highlighted; both follow
        // from the same field.
        std::string check = m.class_value ? "ja: " + millimetres_text(*m.class_value) : "";
        rows.push_back({{std::to_string(m.number), decimal_comma(m.reference, 2), std::to_string(m.wrong),
                         millimetres_text(m.median_measured), millimetres_text(m.median_deviation),
                         millimetres_text(m.spread), direction_text(m.direction), check},
                        m.class_value.has_value()});
    }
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
