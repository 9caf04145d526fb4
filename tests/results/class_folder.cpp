/*
 * Builds, in memory, the text that tests compare with or lay down as a class folder's files, and
 * reads back what a run left on disk. The value files share one formatter, which skips entry 0 of
 * the array and ends its lines in CR LF, while an index record is joined from blank-padded fields.
 * One worked lesson supplies both the keys that play it and the printout expected from it. That
 * printout is fixed text, so a change to the lesson's numbers has to be made there by hand too.
 */
#include "results/class_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "results/pupil_index.h"
#include "support/measuring_lesson_keys.h"

namespace vm::test {
namespace {

std::string picture_lines(const Values& values) {
    std::string out;
    char line[16];
    for (int i = 1; i <= 30; ++i) {
        // The width of 6 is a minimum: 8.6 becomes "  8.60" and 100 becomes "100.00", so up to
        // 999.99 a line is 8 bytes with its CR LF and the thirty lines are 240. From 1000 on the
        // line grows and the size no longer holds.
        std::snprintf(line, sizeof line, "%6.2f\r\n", static_cast<double>(values[i]));
        out += line;
    }
    return out;
}

// The text must not be longer than the width, because the subtraction is unsigned and would wrap
// round to a huge count.
std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string reference_values_file(const Values& values) { return picture_lines(values); }

std::string pupil_results_file(const std::string& name, const Values& measured) {
    return name + "\r\n" + picture_lines(measured);
}

std::string pupil_record(const std::string& name, const std::string& grade, const std::string& mean_error,
                         const std::string& largest_error, const std::string& error_count) {
    const std::string texts[] = {std::string(kUsedRecord), name, grade, mean_error, largest_error, error_count};
    // Ties the order and number of the texts above to the width table, since the loop pairs them
    // by position only.
    static_assert(std::size(texts) == kPupilFieldCount);
    std::string record;
    // Fields are filled up on the right, so a figure that needs a leading blank must bring it
    // along, as the default error count " 0" does.
    for (size_t field = 0; field < kPupilFieldCount; ++field)
        record += padded(texts[field], static_cast<size_t>(kPupilFieldWidths[field]));
    return record;
}

std::optional<std::filesystem::path> any_case(const std::filesystem::path& folder, const std::string& name) {
    // With several names differing only in case, the first one the directory yields wins, and that
    // order is unspecified. A folder that doesn't exist throws instead of giving nullopt.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    return std::nullopt;
}

std::vector<std::string> printer_jobs(const Runner& runner) {
    std::vector<std::filesystem::path> files;
    std::filesystem::path spool = runner.spool_folder();
    // A run that printed nothing may have no spool folder; the result is then an empty list, where
    // iterating would throw.
    if (std::filesystem::exists(spool))
        for (const auto& entry : std::filesystem::directory_iterator(spool))
            if (entry.path().extension() == ".prn") files.push_back(entry.path());
    // Directory order is unspecified, so the order of the jobs rests on their file names sorting
    // in printing order.
    std::sort(files.begin(), files.end());
    std::vector<std::string> jobs;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        jobs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return jobs;
}

}  // namespace vm::test

namespace vm::test {

KnownLesson::KnownLesson() {
    // Every measure starts out right, with equal values such as 22.00 for measure 12; the table
    // below then replaces nine of them. Entry 0 stays zero.
    for (int i = 1; i <= 30; ++i) reference[i] = measured[i] = static_cast<float>(10 + i);
    struct Measure {
        int number;
        float reference;
        float measured;
    };
    // The errors are 0.11, 0.11, 0.20, 0.10, 0.12, 0.60 and 0.30, together 1.54. Measures 2 and 3
    // both seem 0.11 off, but as floats 20.11 lies just above its decimal value and 10.11 just
    // below, so only measure 2 counts as wrong. Rewriting these values as doubles would lose that
    // edge.
    for (const Measure& m : {Measure{1, 12.50f, 12.50f}, Measure{2, 20.00f, 20.11f}, Measure{3, 10.00f, 10.11f},
                             Measure{4, 30.00f, 29.80f}, Measure{5, 15.00f, 14.90f}, Measure{10, 25.00f, 25.12f},
                             Measure{11, 8.60f, 8.00f}, Measure{21, 40.25f, 40.25f}, Measure{30, 100.00f, 100.30f}}) {
        reference[m.number] = m.reference;
        measured[m.number] = m.measured;
    }
}

std::string lesson_keys(const std::string& name, const Values& measured) {
    std::string keys = lesson_for(name) + repeat(kVerder, 3);
    char typed[16];
    for (int i = 1; i <= 30; ++i) {
        // No padding here, unlike in the files: 8 is typed as "8.00", without leading blanks.
        std::snprintf(typed, sizeof typed, "%.2f", static_cast<double>(measured[i]));
        keys += expect_measure(i) + typed + std::string("<enter>") + kVerder;
    }
    return keys;
}

std::string known_lesson_keys(const std::string& name) { return lesson_keys(name, KnownLesson().measured); }

std::string page_of_the_known_lesson(const std::string& pupil) {
    const std::string frame = "     " + std::string(71, '*');
    const std::string columns = "     *                       *                      *                      *";
    // Each row holds measures i, i + 10 and i + 20 with the measured values, and a # after the
    // five wrong ones. Nothing is computed from KnownLesson, so the two must be kept in step.
    const char* rows[] = {
        "     *  maat  1    12.50 mm. * maat 11 #   8.00 mm. * maat 21    40.25 mm. * ",
        "     *  maat  2 #  20.11 mm. * maat 12    22.00 mm. * maat 22    32.00 mm. * ",
        "     *  maat  3    10.11 mm. * maat 13    23.00 mm. * maat 23    33.00 mm. * ",
        "     *  maat  4 #  29.80 mm. * maat 14    24.00 mm. * maat 24    34.00 mm. * ",
        "     *  maat  5    14.90 mm. * maat 15    25.00 mm. * maat 25    35.00 mm. * ",
        "     *  maat  6    16.00 mm. * maat 16    26.00 mm. * maat 26    36.00 mm. * ",
        "     *  maat  7    17.00 mm. * maat 17    27.00 mm. * maat 27    37.00 mm. * ",
        "     *  maat  8    18.00 mm. * maat 18    28.00 mm. * maat 28    38.00 mm. * ",
        "     *  maat  9    19.00 mm. * maat 19    29.00 mm. * maat 29    39.00 mm. * ",
        "     *  maat 10 #  25.12 mm. * maat 20    30.00 mm. * maat 30 # 100.30 mm. * ",
    };
    std::string page = "     Maten 1 tot en met 30 van het gemeten werkstuk.\r\n"
                       "\r\n"
                       "     De maten met een # zijn fout.\r\n"
                       "\r\n"
                       "\r\n" +
                       frame + "\r\n" + columns + "\r\n";
    for (const char* row : rows) page += std::string(row) + "\r\n" + columns + "\r\n";
    page += frame + "\r\n" +
            "\r\n"
            "\r\n"
            "\r\n"
            "     Gemiddelde afwijking :  0.051 mm.\r\n"
            "     Grootste fout        :  0.60 mm.\r\n"
            "\r\n"
            "\r\n"
            "     Totaal 5 fouten gemaakt.\r\n"
            "\r\n"
            "     Cijfer:  7.5 \r\n"
            "\r\n"
            "\r\n"
            "     Naam leerling: " + pupil + "\r\n" +
            "\r\n"
            "     Klas : _____\r\n"
            "\f\r\n";
    return page;
}

}  // namespace vm::test
