// The printer setting's destinations: a spool folder, a command, or CUPS.
#include "services/printer/printer_setting.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The target is what follows the first colon, taken over unchanged: blanks survive in a command,
// and a slash in a queue name. Plain "cups" is accepted with an empty target, whereas "cups:" with
// nothing after it is refused in the next test.
TEST(PrinterSetting, EachDestinationTakesItsKindAndTarget) {
    struct Case {
        const char* text;
        PrinterSetting::Kind kind;
        const char* target;
    };
    for (const Case& c : {
             Case{"spool:afdrukken", PrinterSetting::Kind::Spool, "afdrukken"},
             Case{"command:lp -d klas", PrinterSetting::Kind::Command, "lp -d klas"},
             Case{"cups", PrinterSetting::Kind::Cups, ""},
             Case{"cups:lokaal12", PrinterSetting::Kind::Cups, "lokaal12"},
             Case{"cups:HP_LaserJet-2.verdieping", PrinterSetting::Kind::Cups, "HP_LaserJet-2.verdieping"},
             Case{"cups:lokaal12/duplex", PrinterSetting::Kind::Cups, "lokaal12/duplex"},
         }) {
        PrinterSetting setting;
        ASSERT_TRUE(setting.set_destination(c.text)) << c.text;
        EXPECT_EQ(setting.kind, c.kind) << c.text;
        EXPECT_EQ(setting.target, c.target) << c.text;
    }
}

TEST(PrinterSetting, WhatNamesNoDestinationLeavesTheSettingAsItWas) {
    for (const char* text : {"lp -d lokaal12", "spool:", "command:", "cups:", "CUPS", "cups:lokaal 12", "cups:a/", "cups:/b", "cups:a/b/c",
                             "cups:a#b", "cups:a\\b", "cups:a?b", "cups:'a'", "cups:\"a\"", "cupsd",
                             "cups: lokaal12"}) {
        // A new setting for each text starts at the defaults, the spool kind and its default
        // folder, so a refused text that had changed either of them would show.
        PrinterSetting setting;
        EXPECT_FALSE(setting.set_destination(text)) << text;
        EXPECT_EQ(setting.kind, PrinterSetting::Kind::Spool) << text;
        EXPECT_EQ(setting.target, kDefaultSpoolFolder) << text;
    }
    PrinterSetting setting;
    // The limit is tried from both sides, 128 characters refused and 127 taken. Both calls use one
    // setting, so a refusal does not stop a later valid destination.
    EXPECT_FALSE(setting.set_destination("cups:" + std::string(128, 'q'))) << "longer than CUPS names a queue";
    EXPECT_TRUE(setting.set_destination("cups:" + std::string(127, 'q')));
}

}  // namespace
}  // namespace vm
