// What the teacher sees of a pupil whose record in the pupil list or whose
// results file was falsified: the pupil list, the pupil view, its results
// list and its printout each say, on a line the courseware leaves empty,
// that the record does not agree with the results file; a pupil whose
// record agrees is shown and printed exactly as the courseware does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "results/class_folder.h"

namespace vm::test {
namespace {

const std::string kMark = "  ^ klopt niet met het resultatenbestand: ";
constexpr size_t kLineUnderTheName = 41;  // the page's line 42, empty in the courseware's page

// The known lesson with measures 2 and 4 right: three errors, grade 8.5.
Values three_errors() {
    Values measured = KnownLesson().measured;
    measured[2] = 20.00f;
    measured[4] = 30.00f;
    return measured;
}

// The page's lines as the printer received them, without their line ends.
std::vector<std::string> lines_of(const std::string& job) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < job.size();) {
        size_t end = job.find("\r\n", at);
        if (end == std::string::npos) end = job.size();
        lines.push_back(job.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The pupil list's line of the index's record `n` (from 0), as the courseware prints it.
std::string list_line(const std::string& index, size_t n) {
    const std::string record = index.substr(n * 33, 33);
    return "Naam : " + record.substr(1, 15) + " gem. fout : " + record.substr(19, 6) + " maxfout : " + record.substr(25, 6) +
           " cijfer : " + record.substr(16, 3);
}

// The line under `pupil`'s line in the pupil list printout.
std::string under_in_the_list(const std::string& list, const std::string& pupil) {
    size_t line = list.find("Naam : " + pupil + " ");
    if (line == std::string::npos) return "(no line for " + pupil + " in " + list + ")";
    size_t next = list.find("\r\n", line) + 2;
    return list.substr(next, list.find("\r\n", next) - next);
}

class FalsifiedRecord : public testing::Test {
protected:
    // JANSEN (grade 8.5) and BOS (the known lesson, 7.5) save their lessons
    // as pupils do; the index and JANSEN's file as they left them are kept.
    void SetUp() override {
        KnownLesson lesson;
        runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
        RunResult saved = runner.run(lesson_keys("jansen", three_errors()) + kCloseTheLesson + known_lesson_keys("bos") +
                                     kCloseTheLessonAndStop);
        ASSERT_EQ(saved.status, 0) << saved.standard_error;
        index = runner.folder() / "datasort.asc";
        honest_index = read_file(index);
        ASSERT_EQ(honest_index.substr(0, 19), "*JANSEN         8.5") << honest_index;
        ASSERT_EQ(honest_index.substr(33, 19), "*BOS            7.5") << honest_index;
        honest_file = read_file(runner.folder() / "JANSEN.geg");
    }

    // The teacher prints the pupil list, then views `pupil`: the pupil
    // view's screen, its results list and its printout; the printer jobs.
    std::vector<std::string> teacher_looks_at(const std::string& pupil, const std::string& at) {
        const std::string keys = kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2" +
                                 expect(kOnTheTeacherMenu) + "3" + expect("Typ de naam van de leerling.") + pupil +
                                 "<enter>" + expect("Maak uw keuze !") + "<snap " + at + "-view>" + "2" +
                                 expect("Resultaten meetles maat 1 / 30.") + "<snap " + at + "-list> " +
                                 expect("Naam leerling : ") + "3" + expect("P R I N T E N.") + " " +
                                 expect("5. S T O P P E N.") + "<snap " + at + "-named>5" + kLeaveTeacherMenu;
        RunResult r = runner.run(keys);
        EXPECT_EQ(r.status, 0) << r.standard_error;
        std::vector<std::string> jobs = printer_jobs(runner);
        std::filesystem::remove_all(runner.spool_folder());
        return jobs;
    }

    // The row of a snapshot, as far as the line under a name goes.
    std::string row(const std::string& snap, int number) { return runner.snapshot(snap).text_at(number, 1, 80); }

    Runner runner;
    std::filesystem::path index;
    std::string honest_index, honest_file;
};

// Records that agree: the courseware's list, screens and pages to the byte.
TEST_F(FalsifiedRecord, RecordsThatAgreeAreShownAndPrintedAsTheCoursewareDoes) {
    std::vector<std::string> jobs = teacher_looks_at("bos", "bos");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n" + list_line(honest_index, 1) +
                           "\r\n" + list_line(honest_index, 0) + "\r\n");
    EXPECT_EQ(jobs[1], page_of_the_known_lesson("BOS"));
    const std::string blank(80, ' ');
    EXPECT_EQ(row("bos-view", 11), blank);
    EXPECT_EQ(row("bos-named", 9), blank);
    EXPECT_EQ(row("bos-list", 23), blank);
}

// A record rewritten, a results file cut short or open to others' writing:
// marked in each view of the teacher, with what the results file says.
TEST_F(FalsifiedRecord, WhatDoesNotAgreeIsMarkedInTheListThePupilViewAndThePrintouts) {
    std::vector<std::string> honest = teacher_looks_at("jansen", "honest");
    ASSERT_EQ(honest.size(), 2u);
    const std::vector<std::string> honest_page = lines_of(honest[1]);
    ASSERT_EQ(honest_page.size(), 44u);
    ASSERT_EQ(honest_page[kLineUnderTheName - 1], "     Naam leerling: JANSEN");
    ASSERT_EQ(honest_page[kLineUnderTheName], "");
    EXPECT_EQ(under_in_the_list(honest[0], "JANSEN"), "");

    const std::filesystem::path file = runner.folder() / "JANSEN.geg";
    struct Case {
        const char* what;
        std::function<void()> falsify;
        std::string why;
        bool viewable;  // a file cut short is the pupil view's recovery message instead
    };
    const Case cases[] = {
        {"a record raised from 8.5 to 10",
         [&] {
             int fd = ::open(index.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::pwrite(fd, " 10", 3, 16), 3);
             ::close(fd);
         },
         "JANSEN.geg: cijfer 8.5", true},
        {"a results file cut to its name", [&] { runner.write_file("JANSEN.geg", "JANSEN\r\n"); },
         "JANSEN.geg: onvolledig", false},
        {"a results file others may write", [&] { ASSERT_EQ(::chmod(file.c_str(), 0664), 0); },
         "JANSEN.geg: door anderen te wijzigen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner.write_file("datasort.asc", honest_index);
        runner.write_file("JANSEN.geg", honest_file);
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        c.falsify();
        const std::string mark = kMark + c.why;
        ASSERT_LE(mark.size(), 80u);
        if (!c.viewable) {
            RunResult r = runner.run(kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2" + kLeaveTeacherMenu);
            EXPECT_EQ(r.status, 0) << r.standard_error;
            std::vector<std::string> jobs = printer_jobs(runner);
            std::filesystem::remove_all(runner.spool_folder());
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(under_in_the_list(jobs[0], "JANSEN"), mark);
            EXPECT_EQ(under_in_the_list(jobs[0], "BOS"), list_line(honest_index, 0)) << "BOS agrees";
            continue;
        }
        std::vector<std::string> jobs = teacher_looks_at("jansen", "falsified");
        ASSERT_EQ(jobs.size(), 2u);
        EXPECT_EQ(under_in_the_list(jobs[0], "JANSEN"), mark);
        std::vector<std::string> page = lines_of(jobs[1]);
        std::vector<std::string> expected = honest_page;
        expected[kLineUnderTheName] = mark;
        EXPECT_EQ(page, expected) << "the honest page with the mark under the name";
        std::string padded = mark + std::string(80 - mark.size(), ' ');
        EXPECT_EQ(row("falsified-view", 11), padded) << "under the typed name";
        EXPECT_EQ(row("falsified-named", 9), padded) << "under the pupil's name";
        EXPECT_EQ(row("falsified-list", 23), padded) << "under the results list";
        EXPECT_EQ(row("falsified-view", 10).substr(0, 15), "  Naam : JANSEN");
    }
}

// The teacher corrects a reference value after JANSEN's and BOS's lessons
// (MEETGEGE.VES written after their results files): their records stand, in
// the pupil list, the pupil view, its printout and the class overview
// alike. SMIT saves after the correction and raises the mark in the index:
// marked in all of them.
TEST_F(FalsifiedRecord, ARecordOfALessonBeforeACorrectedReferenceValueStandsEverywhere) {
    KnownLesson lesson;
    Values corrected = lesson.reference;
    corrected[11] = lesson.measured[11];  // measure 11 was right after all
    runner.write_file("MEETGEGE.VES", reference_values_file(corrected));
    namespace fs = std::filesystem;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (const char* saved : {"JANSEN.geg", "BOS.geg"})
        fs::last_write_time(runner.folder() / saved, now - std::chrono::seconds(200));
    fs::last_write_time(runner.folder() / "MEETGEGE.VES", now - std::chrono::seconds(100));
    RunResult saved = runner.run(known_lesson_keys("smit") + kCloseTheLessonAndStop);
    ASSERT_EQ(saved.status, 0) << saved.standard_error;
    std::string records = read_file(index);
    ASSERT_EQ(records.substr(66, 16), "*SMIT           ") << records;
    std::string grade = records.substr(66 + 16, 3);  // against the corrected values
    ASSERT_NE(grade, " 10");
    grade.erase(0, grade.find_first_not_of(' '));
    grade.erase(grade.find_last_not_of(' ') + 1);
    int fd = ::open(index.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, " 10", 3, 66 + 16), 3);
    ::close(fd);
    records = read_file(index);

    const std::string blank(80, ' ');
    std::vector<std::string> jansen = teacher_looks_at("jansen", "corrected");
    ASSERT_EQ(jansen.size(), 2u);
    EXPECT_EQ(under_in_the_list(jansen[0], "BOS"), list_line(records, 0)) << "BOS's record stands";
    EXPECT_EQ(under_in_the_list(jansen[0], "JANSEN"), list_line(records, 2)) << "JANSEN's record stands";
    const std::string mark = kMark + "SMIT.geg: cijfer " + grade;
    EXPECT_EQ(under_in_the_list(jansen[0], "SMIT"), mark);
    std::vector<std::string> page = lines_of(jansen[1]);
    ASSERT_EQ(page.size(), 44u);
    EXPECT_EQ(page[kLineUnderTheName - 1], "     Naam leerling: JANSEN");
    EXPECT_EQ(page[kLineUnderTheName], "");
    EXPECT_EQ(row("corrected-view", 11), blank);
    EXPECT_EQ(row("corrected-named", 9), blank);
    EXPECT_EQ(row("corrected-list", 23), blank);

    std::vector<std::string> smit = teacher_looks_at("smit", "raised");
    ASSERT_EQ(smit.size(), 2u);
    page = lines_of(smit[1]);
    ASSERT_EQ(page.size(), 44u);
    EXPECT_EQ(page[kLineUnderTheName], mark);
    const std::string padded = mark + std::string(80 - mark.size(), ' ');
    EXPECT_EQ(row("raised-view", 11), padded);
    EXPECT_EQ(row("raised-named", 9), padded);
    EXPECT_EQ(row("raised-list", 23), padded);

    RunResult overview = runner.run_program({"--class-overview", runner.folder().string()});
    ASSERT_EQ(overview.status, 0) << overview.standard_error;
    std::string csv;
    for (const auto& entry : fs::directory_iterator(runner.folder() / "overzicht"))
        if (entry.path().filename().string().find("leerlingen.csv") != std::string::npos) csv = read_file(entry.path());
    auto csv_row = [&](const std::string& pupil) {
        size_t at = csv.find("\r\n" + pupil + ";");
        if (at == std::string::npos) return "(no row for " + pupil + " in " + csv + ")";
        return csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
    };
    EXPECT_EQ(csv_row("JANSEN").find("klopt niet"), std::string::npos) << csv_row("JANSEN");
    EXPECT_EQ(csv_row("BOS").find("klopt niet"), std::string::npos) << csv_row("BOS");
    const std::string smit_note = ";klopt niet met het resultatenbestand: SMIT.geg: cijfer " + grade;
    EXPECT_NE(csv_row("SMIT").find(smit_note), std::string::npos) << csv_row("SMIT");
}

}  // namespace
}  // namespace vm::test
