// The key scripts in docs/scripts that `make docs` makes the README's
// pictures and recordings from: each still runs and shows what its
// picture's caption says, and scripts/make-docs makes every picture and
// recording docs/ holds, and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson_vernier/lesson_two_support.h"
#include "practice/practice_support.h"
#include "support/gif_frames.h"
#include "support/images.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/screen_checks.h"
#include "support/screen_reading.h"

namespace vm::test {
namespace {

// This file is tests/docs/doc_pictures_test.cpp of the repository.
const std::filesystem::path kRepository = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// Measures 2, 4, 10, 11 and 30 of the lesson of results.keys are wrong.
const std::vector<int> kWrongMeasures = {2, 4, 10, 11, 30};

// Lesson 2: the vernier's zero at 23.0 mm.
void vernier_at_23_mm(const Runner& runner) {
    Image screen = read_png(runner.snapshots() / "lesson2.png");
    EXPECT_EQ(vernier_position(screen, caliper_picture(runner)), 230);
}

// The graph: a brown bar for each wrong measure, and only for those.
void brown_bars_for_the_wrong_measures(const Runner& runner) {
    constexpr uint32_t kBrown = 0xAA5500;
    Image graph = read_png(runner.snapshots() / "graph.png");
    std::vector<int> brown;
    for (int measure = 1; measure <= 30; ++measure) {
        int middle = 50 + 9 * (measure - 1) + 3;  // a bar is 8 pixels wide, 9 apart
        for (int y = 0; y < 120; ++y)             // the graph's frame, above its text panel
            if (graph.at(middle, y) == kBrown) {
                brown.push_back(measure);
                break;
            }
    }
    EXPECT_EQ(brown, kWrongMeasures);
}

// The list: the wrong measured values blink in magenta, and only those.
void wrong_values_blink_in_magenta(const Runner& runner) {
    constexpr int kBlinkingMagenta = 0x85;
    Snapshot list = runner.snapshot("list");
    std::vector<int> blinking;
    for (int measure = 1; measure <= 30; ++measure) {
        int row = 6 + (measure - 1) % 10;
        int column = 14 + 26 * ((measure - 1) / 10);  // a digit of the measured value
        if (list.attribute(row, column) == kBlinkingMagenta) blinking.push_back(measure);
    }
    EXPECT_EQ(blinking, kWrongMeasures);
}

// The printout: one PDF page of the lesson with three wrong measures.
void results_on_a_pdf_page(const Runner& runner) {
    std::vector<std::filesystem::path> pdfs = pdf_files(runner.spool_folder());
    ASSERT_EQ(pdfs.size(), 1u);
    PdfPrintout pdf = read_pdf_printout(pdfs[0]);
    ASSERT_EQ(pdf.pages, 1);
    const PageLines& page = pdf.text[0];
    for (const char* text : {"Maten 1 tot en met 30 van het gemeten werkstuk.", "*  maat  2 #  28.80 mm. *",
                             "* maat 11 #  44.40 mm. *", "* maat 30 #  41.75 mm. *", "Totaal 3 fouten gemaakt.",
                             "Cijfer:  8.5", "Naam leerling: JANSEN"}) {
        bool found = std::any_of(page.begin(), page.end(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
        EXPECT_TRUE(found) << text;
    }
}

// Practice: the 1/20 mm vernier at 8.45 mm, its mark 9 pointed out on the
// 26 mm mark.
void a_twentieths_reading_pointed_out(const Runner& runner) {
    Image screen = read_png(runner.snapshots() / "practice.png");
    EXPECT_EQ(reading_seen(kVernierKinds[1], screen), 845);
    EXPECT_EQ(lit_columns(screen, 12), std::vector<int>{18 + 10 * 8});
    EXPECT_EQ(lit_columns(screen, 68), std::vector<int>{18 + 10 * 26});
}

struct Picture {
    std::string script;    // in docs/scripts, without ".keys"
    std::string snapshot;  // the picture's snapshot; none for a printout
    std::vector<ScreenLine> lines;
    void (*also)(const Runner&) = nullptr;  // what the caption says beyond the texts
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.script << ".keys " << p.snapshot; }

const std::vector<Picture> kPictures = {
    {"menu", "menu", {{13, 5, "1. Benamingen van de velmorante."}, {19, 5, "4. Stoppen en terug naar dos."}}},
    {"lesson1",
     "lesson1",
     {{10, 40, "V A S T E - B E K."}, {15, 25, "Druk op de spatiebalk voor het volgende onderdeel."}}},
    {"lesson2", "lesson2", {{14, 3, "Hierboven zijn de liniaal en de nonius vergroot getekend."}}, vernier_at_23_mm},
    {"lesson3",
     "lesson3",
     {{21, 2, "U heeft  36.85  mm. gemeten."}, {23, 2, "Dat is  0.15 mm. te groot."}, {25, 2, "Moet  36.70 mm. zijn."}}},
    {"results",
     "graph",
     {{20, 2, "Gemiddelde fout   =  0.051 mm."}, {22, 2, "Naam : JANSEN"}},
     brown_bars_for_the_wrong_measures},
    {"results",
     "list",
     {{7, 4, "Maat : 2  20.11  20.00"}, {15, 56, "Maat :30 100.30 100.00"}, {18, 2, "Gemiddelde afwijking :  0.051 mm."}},
     wrong_values_blink_in_magenta},
    {"printout", "", {}, results_on_a_pdf_page},
    {"practice",
     "practice",
     {{14, 3, "Dat is niet goed. Jij typte : 8.5."}, {16, 3, "De nonius staat op 8.45 mm."}},
     a_twentieths_reading_pointed_out},
};

// The words of docs/scripts/NAME.options, the options its run needs besides.
std::vector<std::string> script_options(const std::string& script) {
    std::filesystem::path file = kRepository / "docs" / "scripts" / (script + ".options");
    std::vector<std::string> words;
    if (!std::filesystem::exists(file)) return words;
    std::istringstream in(read_file(file));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class DocPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(DocPicture, ItsScriptRunsAndShowsWhatTheCaptionSays) {
    const Picture& p = GetParam();
    Runner runner;
    runner.install_class_files();
    RunResult r = runner.run(read_file(kRepository / "docs" / "scripts" / (p.script + ".keys")), script_options(p.script));
    ASSERT_EQ(r.status, 0) << r.standard_error;
    if (!p.snapshot.empty()) {
        ASSERT_TRUE(std::filesystem::exists(runner.snapshots() / (p.snapshot + ".png")));
        expect_lines(runner.snapshot(p.snapshot), p.lines, p.snapshot);
    }
    if (p.also) p.also(runner);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DocPicture, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             return info.param.snapshot.empty() ? info.param.script : info.param.snapshot;
                         });

// Lesson 1's tour: the title of each of the six parts comes in turn, and
// the running chevron steps on with the clock (5 or 6 hundredths a frame).
void the_six_parts_in_turn(const GifAnimation& gif, const Runner&) {
    const std::vector<std::string> kTitles = {"V A S T E - B E K.",   "B I N N E N B E K K E N.", "L I N I A A L.",
                                              "D I E P T E M A A T.", "L O S S E - B E K.",      "N O N I U S."};
    std::vector<std::string> titles;
    long clock_steps = 0;
    for (const GifFrame& frame : gif.frames) {
        std::string row = screen_rows(frame.picture, {0, 0, 640, 200}).at(9);
        for (const std::string& title : kTitles)
            if (row.find(title) != std::string::npos && (titles.empty() || titles.back() != title))
                titles.push_back(title);
        clock_steps += frame.hundredths == 5 || frame.hundredths == 6;
    }
    EXPECT_EQ(titles, kTitles);
    EXPECT_GE(clock_steps, 200);  // five parts of three seconds, 18 steps a second
}

// Lesson 2: the vernier slides in to 23.0 mm, out to 39.0 mm and back to
// 27.0 mm, a few pixels a frame.
void the_vernier_slides(const GifAnimation& gif, const Runner& runner) {
    Display picture = caliper_picture(runner);
    std::vector<int> stops;  // the positions the vernier stands still at, in turn
    int frames_between = 0;
    for (const GifFrame& frame : gif.frames) {
        int position = vernier_position(frame.picture, picture);
        if (position < 0) continue;
        if (frame.hundredths >= 50 && (stops.empty() || stops.back() != position))
            stops.push_back(position);
        else if (frame.hundredths < 50)
            ++frames_between;
    }
    EXPECT_EQ(stops, (std::vector<int>{230, 390, 270}));
    EXPECT_GE(frames_between, 60);
}

struct Recording {
    std::string script;  // in docs/scripts/recordings, without ".keys"
    void (*shows)(const GifAnimation&, const Runner&);
};

void PrintTo(const Recording& r, std::ostream* os) { *os << "recordings/" << r.script << ".keys"; }

const std::vector<Recording> kRecordings = {
    {"lesson1-tour", the_six_parts_in_turn},
    {"lesson2-slide", the_vernier_slides},
};

class DocRecording : public ::testing::TestWithParam<Recording> {};

TEST_P(DocRecording, ItsScriptRunsAndTheRecordingShowsWhatTheCaptionSays) {
    const Recording& recording = GetParam();
    Runner runner;
    runner.install_class_files();
    std::string keys = read_file(kRepository / "docs" / "scripts" / "recordings" / (recording.script + ".keys"));
    RunResult r = runner.run(keys, {"--record", "run.gif"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    recording.shows(read_gif(runner.folder() / "run.gif"), runner);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DocRecording, ::testing::ValuesIn(kRecordings),
                         [](const ::testing::TestParamInfo<Recording>& info) {
                             std::string name = info.param.script;
                             std::erase(name, '-');
                             return name;
                         });

std::set<std::string> pictures_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png" || entry.path().extension() == ".gif")
            names.insert(entry.path().filename().string());
    return names;
}

// What to do when docs/ no longer holds what its scripts make: the one place that says it.
constexpr const char* kHowToRemake =
    "Run `make docs` to remake docs/ from docs/scripts (change a script first where its screen changed), "
    "then commit the pictures.";

// scripts/make-docs into a scratch folder makes every picture and recording
// of docs/, byte for byte, and no other: a screen text changed without its
// picture fails here, naming the picture.
TEST(MakeDocs, RemakesEveryPictureAndRecordingInDocsByteForByte) {
    Runner runner;
    runner.use_program("/bin/sh");
    std::filesystem::path made = runner.folder() / "pictures";
    RunResult r = runner.run_program({(kRepository / "scripts" / "make-docs").string(), VM_BUILD_DIR, made.string()});
    ASSERT_EQ(r.status, 0) << r.standard_error << kHowToRemake;
    std::set<std::string> names = pictures_in(kRepository / "docs");
    ASSERT_EQ(pictures_in(made), names) << kHowToRemake;
    std::vector<std::string> stale;
    for (const std::string& name : names)
        if (read_file(made / name) != read_file(kRepository / "docs" / name)) stale.push_back("docs/" + name);
    std::string listed;
    for (const std::string& name : stale) listed += "  " + name + " differs from what its script makes now\n";
    EXPECT_TRUE(stale.empty()) << listed << kHowToRemake;
}

}  // namespace
}  // namespace vm::test
