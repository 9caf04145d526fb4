// The default printer is named once, in the printer room; the help, the
// explained settings and the messages are filled in from it, and the manual
// pages, written out by hand, say the same.
#include <gtest/gtest.h>

#include "services/printer/printer_setting.h"
#include "support/program_texts.h"
#include "support/runner.h"

namespace vm::test {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DefaultPrinter, IsTheSpoolFolderThatItsSettingNames) {
    PrinterSetting unset;
    EXPECT_EQ(unset.kind, PrinterSetting::Kind::Spool);
    // The member's initial value and the constant are compared, so changing just one of them fails
    // here.
    EXPECT_EQ(unset.target, kDefaultSpoolFolder);
    PrinterSetting named;
    // Moves the setting away from its default first. Otherwise the next call could do nothing and
    // the checks on kind and target would still pass.
    ASSERT_TRUE(named.set_destination("command:lp"));
    ASSERT_TRUE(named.set_destination(default_printer_text())) << default_printer_text();
    EXPECT_EQ(named.kind, PrinterSetting::Kind::Spool);
    EXPECT_EQ(named.target, unset.target);
}

TEST(DefaultPrinter, TheHelpAndTheManualPagesNameIt) {
    auto manual = [](const char* name) { return read_file(std::filesystem::path(VM_SOURCE_DIR) / "assets/install" / name); };
    const std::string printer = default_printer_text();
    struct Case {
        const char* what;
        std::string text;
        std::string saying;
    };
    for (const Case& c : {Case{"the help", one_line(help_in("en")), "(the default is " + printer + ");"},
                          Case{"the Dutch help", one_line(help_in("nl")), "(standaard " + printer + ");"},
                          Case{"the manual page", manual("velmorante.1"), "the default being " + printer + ";"},
                          Case{"the Dutch manual page", manual("velmorante.nl.1"), "met " + printer + " als standaard;"}})
        EXPECT_TRUE(contains(c.text, c.saying)) << c.what << " does not say \"" << c.saying << "\":\n" << c.text;
}

}  // namespace
}  // namespace vm::test
