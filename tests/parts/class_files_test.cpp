// The class folder's file names are declared once, in src/class_files, and
// spelled as a whole string nowhere else in the sources; texts and comments
// that mention them are no such string.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "class_files/file_names.h"
#include "class_files/pupil_index_layout.h"

namespace vm {
namespace {

std::filesystem::path source_folder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src";
}

TEST(ClassFiles, TheirNamesAreSpelledOnlyWhereTheyAreDeclared) {
    const std::vector<std::string> names = {kReferenceValuesFile, kReferenceValuesOpenedAs, kResultsFileExtension,
                                            kResultsFilesPattern, kPupilIndexFile, kPupilIndexOpenedAs};
    int files = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(source_folder())) {
        const auto extension = file.path().extension();
        if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        if (file.path().parent_path().filename() == "class_files") continue;
        ++files;
        std::ifstream in(file.path());
        int row = 0;
        for (std::string line; std::getline(in, line);) {
            ++row;
            line = line.substr(0, line.find("//"));  // a comment may name a file
            for (const std::string& name : names)
                EXPECT_EQ(line.find('"' + name + '"'), std::string::npos)
                    << file.path() << ":" << row << " spells \"" << name << "\"; use class_files/file_names.h";
        }
    }
    EXPECT_GT(files, 100) << "no sources found in " << source_folder();
}

TEST(ClassFiles, ThePupilIndexRecordIsItsFieldsOneAfterTheOther) {
    EXPECT_EQ(kPupilRecordLength, 33);
    EXPECT_EQ(pupil_field_offset(kUsedMark), 0);
    EXPECT_EQ(pupil_field_offset(kNameField), 1);
    EXPECT_EQ(pupil_field_offset(kGradeField), 16);
    EXPECT_EQ(pupil_field_offset(kErrorCountField) + kPupilFieldWidths[kErrorCountField], kPupilRecordLength);
}

}  // namespace
}  // namespace vm
