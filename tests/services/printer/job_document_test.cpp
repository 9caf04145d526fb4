// What a print queue is given of a job's text: no closing form feed, which
// would give every printout a blank second sheet.
#include "services/printer/job_document.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(JobDocument, OnlyAClosingFormFeedAndTheLineEndsAfterItAreLeftOut) {
    struct Case {
        std::string_view text;
        std::string_view sent;
    };
    for (const Case& c : {
             Case{"Klas : _____\r\n\f\r\n", "Klas : _____\r\n"},
             Case{"Klas : _____\r\n\f", "Klas : _____\r\n"},
             Case{"blad 1\r\n\fblad 2\r\n\f\r\n", "blad 1\r\n\fblad 2\r\n"},
             Case{"a\f\f\r\n", "a\f"},                          // only the last: the blank sheet asked for stays
             Case{"blad 1\r\n\fblad 2\r\n", "blad 1\r\n\fblad 2\r\n"},  // not closing
             Case{"Leerlinggegevens :\r\n", "Leerlinggegevens :\r\n"},
             Case{"\f\r\n", "\f\r\n"},  // a job of a form feed alone is that sheet
             Case{"", ""},
         })
        EXPECT_EQ(without_closing_form_feed(c.text), c.sent) << testing::PrintToString(std::string(c.text));
}

TEST(JobDocument, TheTextFormatGivesTheTextWithoutItsClosingFormFeedAndPdfAPdf) {
    PrinterJob job{"     Naam leerling: JANSEN\r\n\f\r\n", {PrintoutKind::Results, "JANSEN"}};
    EXPECT_EQ(job_document(job, PrinterSetting::Format::Text), "     Naam leerling: JANSEN\r\n");
    EXPECT_EQ(job_document(job, PrinterSetting::Format::Pdf).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace vm
