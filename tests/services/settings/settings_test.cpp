/*
 * Checks how a settings file is read, refused and rewritten. The fixture writes a text to
 * velmorante.ini in a scratch folder and loads it back; error_of turns a refusal into its message,
 * so tables of texts can be compared with messages. Secrets are tested by asking the loaded
 * settings whether a typed word matches, since the file holds only their hashes. The storing tests
 * go the other way: store_secret changes the file first, then its text and a fresh load are both
 * examined.
 */
#include "services/settings/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/settings/password_hash.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

class SettingsTest : public testing::Test {
protected:
    // Each call replaces the whole file, so line numbers in messages count from the start of this
    // text.
    Settings load(const std::string& text) {
        folder.write("velmorante.ini", text);
        return Settings::load(folder / "velmorante.ini");
    }
    // The message of the SettingsError the text raises.
    std::string error_of(const std::string& text) {
        try {
            load(text);
        } catch (const SettingsError& e) {
            return e.what();
        }
        // An empty result means that the text was accepted.
        return "";
    }

    test::ScratchFolder folder;
};

TEST_F(SettingsTest, WithoutAFileEverySettingHasItsDefault) {
    Settings settings = Settings::load(folder / "velmorante.ini");
    EXPECT_TRUE(settings.is_teacher_code("KOLBA"));
    // The start of a code is not enough; the whole word has to match.
    EXPECT_FALSE(settings.is_teacher_code("KOLB"));
    EXPECT_TRUE(settings.is_teacher_access_name("VORK"));
    EXPECT_EQ(settings.printer().kind, PrinterSetting::Kind::Spool);
    EXPECT_EQ(settings.printer().target, "printer");
    EXPECT_EQ(settings.printer().format, PrinterSetting::Format::Pdf);
    EXPECT_FALSE(settings.scaling()) << "the window's own default, sharp";
}

TEST_F(SettingsTest, ReadsEachScaling) {
    for (auto [value, scaling] : {std::pair{"sharp", Scaling::Sharp}, std::pair{"integer", Scaling::Integer},
                                  std::pair{"nearest", Scaling::Nearest}})
        EXPECT_EQ(load("scaling = " + std::string(value) + "\n").scaling(), scaling) << value;
}

TEST_F(SettingsTest, ReadsHashedSecretsAndThePrinter) {
    std::string hash = hash_password_at("PASSER", kInteractiveCost);
    // One text with many liberties: a UTF-8 byte order mark, CRLF and LF line ends, a blank line,
    // and spaces around the key and the value or none at all. A # starts a comment only at the
    // start of a line; inside the printer's command it is part of the value.
    Settings settings = load("\xEF\xBB\xBF# set by the teacher\r\n\r\n  teacher_access_name =  " + hash +
                             "\r\nprinter_format = text\nprinter=command:lp -d klas # and more\n");
    EXPECT_TRUE(settings.is_teacher_access_name("PASSER"));
    EXPECT_FALSE(settings.is_teacher_access_name("VORK"));
    // Setting one secret leaves the other at its default.
    EXPECT_TRUE(settings.is_teacher_code("KOLBA"));
    EXPECT_EQ(settings.printer().kind, PrinterSetting::Kind::Command);
    EXPECT_EQ(settings.printer().target, "lp -d klas # and more");
    EXPECT_EQ(settings.printer().format, PrinterSetting::Format::Text) << "kept by the printer line after it";
}

TEST_F(SettingsTest, ABadLineIsNamedWithItsFileAndNumber) {
    struct Case {
        std::string text;
        const char* message;
    };
    std::string file = (folder / "velmorante.ini").string();
    for (const Case& c : {
             Case{"# ok\nteacher code KOLBA\n", ", line 2: expected \"key = value\""},
             Case{"colour = 14\n", ", line 1: unknown key \"colour\""},
             Case{"\n\nteacher_code = KOLBA\n", ", line 3: teacher_code is not a password hash"},
             Case{"teacher_access_name = $argon2id$v=19$m=65536,t=2,p=1$broken\n",
                  ", line 1: teacher_access_name is not a password hash"},
             Case{"printer = lpt1\n", ", line 1: printer must be one of spool:FOLDER, cups:QUEUE, cups, command:COMMAND"},
             Case{"printer = spool:\n", ", line 1: printer must be"},
             Case{"printer = spool:a\nprinter = spool:b\n", ", line 2: printer is set a second time"},
             Case{" = x\n", ", line 1: expected"},
             Case{"printer_format = PDF\n", ", line 1: printer_format must be pdf or text"},
             Case{"\nscaling = Sharp\n", ", line 2: scaling must be sharp, integer or nearest, not \"Sharp\""},
             Case{"scaling = 2\n", ", line 1: scaling must be sharp, integer or nearest, not \"2\""},
         })
        EXPECT_EQ(error_of(c.text).rfind(file + c.message, 0), 0u) << c.text << " gave " << error_of(c.text);
}

TEST_F(SettingsTest, StoringASecretKeepsTheOtherLinesAndNeverTheValue) {
    // The old code is not a hash, so loading this file would fail; store_secret replaces the line
    // all the same.
    folder.write("velmorante.ini", "# klas 3B\r\nprinter = spool:afdrukken\r\nteacher_code = old\r\n");
    store_secret(folder / "velmorante.ini", kTeacherCode, "PASSER");
    store_secret(folder / "velmorante.ini", kTeacherAccessName, "LERAAR");
    std::string text = folder.read("velmorante.ini");
    EXPECT_EQ(text.find("PASSER"), std::string::npos);
    // The existing teacher_code line is replaced where it stands, and the lines before it keep
    // their bytes, CRLF included.
    EXPECT_EQ(text.rfind("# klas 3B\r\nprinter = spool:afdrukken\r\nteacher_code = $argon2id$", 0), 0u) << text;
    // The access name had no line yet, so it gets a new one, set off by the CRLF that the file
    // uses.
    EXPECT_NE(text.find("\r\nteacher_access_name = $argon2id$"), std::string::npos) << text;

    Settings settings = Settings::load(folder / "velmorante.ini");
    EXPECT_TRUE(settings.is_teacher_code("PASSER"));
    EXPECT_FALSE(settings.is_teacher_code("KOLBA"));
    EXPECT_TRUE(settings.is_teacher_access_name("LERAAR"));
    EXPECT_EQ(settings.printer().target, "afdrukken");
}

TEST_F(SettingsTest, AFileLargerThanASettingsFileIsRefusedUnread) {
    // Two bytes, 65536 and a newline make 65539, just over the limit of 65536. Cut to 65535 bytes
    // plus a newline, the same comment is exactly 64 KiB and is accepted.
    std::string text = "# " + std::string(64 * 1024, 'x') + "\n";
    EXPECT_NE(error_of(text).find("velmorante.ini: larger than 64 KiB"), std::string::npos) << error_of(text);
    EXPECT_EQ(error_of(text.substr(0, 64 * 1024 - 1) + "\n"), "") << "64 KiB is still a settings file";
}

// A settings folder that is missing is made, like the file readable by all
// and writable by its owner alone whatever the umask.
TEST_F(SettingsTest, StoringInAMissingFolderMakesItWithFixedModes) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root owns a file that only root may own";
    SettingsPlace place{folder / "velmorante", TrustRule{false, true}};
    // This umask would turn 0755 into 0700 and 0644 into 0600, so the modes checked below hold
    // only if they are set regardless of it. The old umask returns right after the storing, as it
    // applies to the whole process.
    mode_t old = ::umask(077);
    store_secret(place, kTeacherCode, "PASSER");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "velmorante").c_str(), &st), 0);
    // The mask 07777 drops the file type but keeps the set-id and sticky bits, so these must be
    // clear too.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat(place.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_TRUE(Settings::load(place).is_teacher_code("PASSER"));
}

// accepted() gives the word in capitals, or nullopt. A code is one to ten letters, so the eleven
// up to K are refused. An access name may have 15 characters, as "van_der[berg]^`" has, and takes
// some punctuation, but not the backslash, the brace or the hyphen.
TEST(SecretRules, AcceptWhatTheLessonsCanType) {
    EXPECT_EQ(kTeacherCode.accepted("kolba"), "KOLBA");
    EXPECT_EQ(kTeacherCode.accepted("ABCDEFGHIJ"), "ABCDEFGHIJ");
    for (const char* refused : {"", "ABCDEFGHIJK", "KOL BA", "KOLBA1", "K[LBA", "K\xC3\x89"})
        EXPECT_EQ(kTeacherCode.accepted(refused), std::nullopt) << refused;
    EXPECT_EQ(kTeacherAccessName.accepted("van_der[berg]^`"), "VAN_DER[BERG]^`");
    for (const char* refused : {"", "ABCDEFGHIJKLMNOP", "A\\B", "A{B", "A-B"})
        EXPECT_EQ(kTeacherAccessName.accepted(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace vm
