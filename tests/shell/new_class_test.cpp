// velmorante --new-class DIR: a class folder in one step, never over data.
#include <gtest/gtest.h>

#include "support/runner.h"

namespace vm::test {
namespace {

std::string shipped_reference_values() {
    return read_file(std::filesystem::path(VM_BUILD_DIR) / "class-files" / "MEETGEGE.VES");
}

TEST(NewClass, MakesTheFolderWithTheShippedReferenceValuesAndSaysWhatNext) {
    Runner runner;
    RunResult r = runner.run_program({"--new-class", "school/klas 3b"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::filesystem::path klas = runner.folder() / "school" / "klas 3b";
    EXPECT_EQ(read_file(klas / "MEETGEGE.VES"), shipped_reference_values());
    EXPECT_FALSE(std::filesystem::exists(klas / "VELMORLO.BIN")) << "the picture stays with the courseware";
    std::string in_folder = "cd '" + klas.string() + "' && velmorante";
    for (const std::string& said : std::vector<std::string>{
             "De klasmap " + klas.string() + " is klaar.\n", "MEETGEGE.VES met de maten van het werkstuk staat erin.",
             in_folder + "\n", in_folder + " --set-teacher-code\n", in_folder + " --set-teacher-access-name\n",
             "Afdrukken komen in de map printer"})
        EXPECT_NE(r.standard_output.find(said), std::string::npos) << said << " not in\n" << r.standard_output;
}

TEST(NewClass, NeverReplacesAReferenceValuesFileOrAnythingElseThere) {
    Runner runner;
    std::filesystem::create_directory(runner.folder() / "klas");
    runner.write_file("klas/meetgege.ves", " 12.50\r\n");
    runner.write_file("klas/DATASORT.ASC", "*JANSEN");
    RunResult r = runner.run_program({"--new-class", "klas"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(read_file(runner.folder() / "klas" / "meetgege.ves"), " 12.50\r\n");
    EXPECT_EQ(read_file(runner.folder() / "klas" / "DATASORT.ASC"), "*JANSEN");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(runner.folder() / "klas")) ++files;
    EXPECT_EQ(files, 2u) << "no MEETGEGE.VES beside meetgege.ves";
    EXPECT_NE(r.standard_output.find("MEETGEGE.VES stond er al en is niet veranderd."), std::string::npos)
        << r.standard_output;
}

TEST(NewClass, TellsWhatIsWrongWhenItCannot) {
    struct Case {
        const char* name;
        bool without_installed_files;
        const char* folder;
        const char* message;
    };
    for (Case c : {Case{"a file in the way", false, "notes/klas", "velmorante: de klasmap notes/klas kan niet"},
                   Case{"no installed values", true, "klas", "het meegeleverde MEETGEGE.VES is niet gevonden"}}) {
        Runner runner;
        runner.write_file("notes", "a file, not a folder");
        if (c.without_installed_files) runner.use_program_without_installed_files();
        RunResult r = runner.run_program({"--new-class", c.folder});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.standard_error.find(c.message), std::string::npos) << c.name << ": " << r.standard_error;
    }
}

TEST(NewClass, TakesAFolderAndRunsOnItsOwn) {
    Runner runner;
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--new-class"},
                                                    {"--new-class", "klas", "--headless"},
                                                    {"--set-teacher-code", "--new-class", "klas"}}) {
        RunResult r = runner.run_program(options);
        EXPECT_EQ(r.status, 2) << options.size();
    }
    EXPECT_FALSE(std::filesystem::exists(runner.folder() / "klas"));
}

}  // namespace
}  // namespace vm::test
