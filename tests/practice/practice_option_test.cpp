// `velmorante --oefenen` as a teacher or the desktop menu starts it: in any
// folder, without the courseware's files or a class folder's settings, and
// writing nothing; refused beside the options of the courseware's other
// commands; in the help, and as the desktop entry's action.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "practice/practice_support.h"
#include "support/installation.h"

namespace vm::test {
namespace {

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A round on the 1/10 mm vernier with every answer left empty, then the menu's stop.
std::string a_round_without_answers() {
    std::string keys = menu_key(kVernierKinds[0], false) + keys_past_the_reading_problems();
    for (int i = 0; i < 10; ++i) keys += "  ";
    return keys + expect("Einde van de ronde.") + "<snap end> " + expect(kPracticeStop) + "7";
}

TEST(PracticeOption, RunsInAFolderWithoutTheCoursewaresFilesAndLeavesItAsItWas) {
    Runner runner;
    runner.use_program_without_installed_files();
    std::filesystem::path folder = runner.folder() / "ergens";
    std::filesystem::create_directory(folder);
    // A settings file that the courseware itself would refuse to trust.
    std::ofstream(folder / "velmorante.ini") << "teacher_code = ???\n";
    ::chmod((folder / "velmorante.ini").c_str(), 0666);
    runner.use_class_folder(folder);
    RunResult r = runner.run(a_round_without_answers(), {"--oefenen"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"velmorante.ini"});
    EXPECT_EQ(read_file(folder / "velmorante.ini"), "teacher_code = ???\n");
    Snapshot end = runner.snapshot("end");
    EXPECT_EQ(row_text(end, 4), "  Einde van de ronde. Je hebt 0 van de 20 sommen goed.");
    // Twenty misses in two columns of ten: the readings first, then the settings.
    for (int row = 8; row < 18; ++row) {
        EXPECT_EQ(end.text_at(row, 3, 7), "lezen  ") << row;
        EXPECT_EQ(end.text_at(row, 42, 7), "zetten ") << row;
    }
    EXPECT_EQ(row_text(end, 18), "");
}

TEST(PracticeOption, GoesWithTheHeadlessRunnerAloneAndIsInTheHelp) {
    Runner runner;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--oefenen", "--menu-start"}, {"--oefenen", "--new-class", "klas"},
          {"--oefenen", "--class-overview"}, {"--oefenen", "--set-teacher-code"}, {"--oefenen", "--stats", "f"}}) {
        RunResult r = runner.run_program(options);
        EXPECT_EQ(r.status, 2) << options[1];
        EXPECT_NE(r.standard_error.find("--oefenen werkt op zichzelf, of met --headless"), std::string::npos)
            << r.standard_error;
    }
    RunResult help = runner.run_program({"--help"});
    EXPECT_NE(help.standard_output.find("velmorante --oefenen [--headless"), std::string::npos) << help.standard_output;
    EXPECT_NE(help.standard_output.find("  --oefenen        oefen het aflezen"), std::string::npos);
}

TEST(PracticeOption, OnADisplayWithoutGraphicsSaysWhatItNeedsAndEnds) {
    Runner runner;
    RunResult r = runner.run("<snap message> ", {"--oefenen", "--no-graphics"});
    EXPECT_EQ(r.status, 2);
    Snapshot message = runner.snapshot("message");
    std::string text;
    for (const std::string& row : message.rows) text += row + "\n";
    EXPECT_NE(text.find("Oefenen met de nonius"), std::string::npos) << text;
    EXPECT_NE(text.find("grafisch scherm"), std::string::npos) << text;
}

TEST(PracticeOption, IsTheDesktopEntrysActionOefenenMetDeNonius) {
    Installation installed;
    std::vector<std::string> command = installed.desktop_command("oefenen");
    ASSERT_EQ(command, (std::vector<std::string>{installed.program().string(), "--oefenen"}));
    std::string entry = read_file(installed.share() / "applications" / "velmorante.desktop");
    EXPECT_NE(entry.find("[Desktop Action oefenen]\nName=Practise reading the vernier\nName[nl]=Oefenen met de nonius\n"),
              std::string::npos)
        << entry;
    Runner runner;
    runner.use_program(command[0]);
    std::filesystem::path home = runner.folder() / "thuis";
    std::filesystem::create_directory(home);
    runner.use_class_folder(home);
    runner.use_environment({"HOME=" + home.string()});
    RunResult r = runner.run(expect(kOnThePracticeMenu) + "<snap menu>" + expect(kPracticeStop) + "7", {command[1]});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(row_text(runner.snapshot("menu"), 2), "         OEFENEN MET DE NONIUS.");
    EXPECT_TRUE(names_in(home).empty());
}

}  // namespace
}  // namespace vm::test
