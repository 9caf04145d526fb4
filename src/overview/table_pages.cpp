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
constexpr float kTextSize = 9;

struct Column {
    const char* title;
    float width;  // at least; wider where a title or a cell needs it
    Align align;
};

constexpr float kCellPadding = 10;  // 4 before a left-aligned text, 6 after a right-aligned one

struct Row {
    std::vector<std::string> cells;
    bool highlighted = false;
};

// Each column as wide as its title and its cells in the font's own widths,
// and the text made smaller where the columns would not fit the page.
struct Layout {
    std::vector<float> widths;
    float text_size = kTextSize;
};

Layout layout(PdfCanvas& canvas, const std::vector<Column>& columns, const std::vector<Row>& rows) {
    Layout l;
    float total = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        float width = std::max(columns[k].width, canvas.text_width(columns[k].title, kTextSize, true) + kCellPadding);
        for (const Row& row : rows)
            width = std::max(width, canvas.text_width(row.cells[k], kTextSize) + kCellPadding);
        l.widths.push_back(width);
        total += width;
    }
    float room = canvas.width() - 2 * PdfCanvas::kMargin;
    if (total > room) {
        for (float& width : l.widths) width *= room / total;
        l.text_size *= room / total;
    }
    return l;
}

// Draws `rows` under `title`, starting a new page whenever one is full.
void table(HPDF_Doc pdf, const std::string& title, const std::string& subtitle, const std::vector<Column>& columns,
           const std::vector<Row>& rows) {
    size_t next = 0;
    std::optional<Layout> sizes;
    do {
        PdfCanvas canvas(pdf);
        if (!sizes) sizes = layout(canvas, columns, rows);
        float y = canvas.title(next == 0 ? title : title + " (vervolg)", next == 0 ? subtitle : "") - 8;
        auto cells = [&](const std::vector<std::string>& texts, bool bold, Colour colour) {
            float x = PdfCanvas::kMargin;
            for (size_t k = 0; k < columns.size(); ++k) {
                float width = sizes->widths[k];
                float at = columns[k].align == Align::Right ? x + width - 6 : x + 4;
                canvas.text(at, y + 4.5f, texts[k], sizes->text_size, columns[k].align, bold, colour);
                x += width;
            }
        };
        float full_width = canvas.width() - 2 * PdfCanvas::kMargin;
        std::vector<std::string> titles;
        for (const Column& c : columns) titles.push_back(c.title);
        canvas.rectangle(PdfCanvas::kMargin, y, full_width, kRowHeight, {0.87f, 0.92f, 0.97f});
        cells(titles, true, colour::kBlack);
        y -= kRowHeight;
        for (; next < rows.size() && y > PdfCanvas::kMargin; ++next, y -= kRowHeight) {
            const Row& row = rows[next];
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
        rows.push_back({{pupil_name_text(pupil.results.name), date_time_text(pupil.results.saved),
                         grade_text(s.grade), std::to_string(static_cast<int>(s.error_count)),
                         decimal_comma(s.mean_error, 3) + " mm", decimal_comma(s.largest_error, 2) + " mm",
                         std::to_string(pupil.results.attempts)}});
    }
    table(pdf, "Leerlingen",
          "De laatste meetles van elke leerling; de afwijkingen in millimeters. Pogingen: hoe vaak de leerling de "
          "meetles deed.",
          {{"Naam", 112, Align::Left},
           {"Bestand gewijzigd", 84, Align::Left},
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
