/*
 * Makes guarded operations fail with chosen error codes and checks what the user sees and what
 * happens next. A BasicError thrown inside guarded() goes to the installed handler,
 * recover_from_error, which writes to the display, may wait for a key from the fake frontend, and
 * then either returns or throws to leave the operation. Keys must therefore be typed before the
 * operation runs. As the screen may be cleared before a retry, the on_key hook records it at the
 * moment a key is asked for. The fault count in the program state lives on between operations of
 * one test.
 */
#include "shell/error_recovery_screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/fake_frontend.h"

namespace vm {
namespace {

// Joins columns 1 to 80 and cuts the blanks at the end. For a blank row find_last_not_of gives
// npos, and npos + 1 wraps to 0, so the result is empty.
std::string row_text(const Display& d, int row) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(d.cell(row, c).character);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

class ErrorRecoveryTest : public testing::Test {
protected:
    // The handler reaches the fixture through this and runs only within guarded(), while the
    // fixture is alive.
    ErrorRecoveryTest() {
        services.recovery.set_handler(
            [this](const BasicError& e, const Operation& op) { return recover_from_error(services, state, e, op); });
        services.recovery.install();
        frontend.on_key = [this] {
            // Indexes 0, 1 and 2 are the message, the line below it and the prompt. Each key
            // overwrites them, so they show the screen at the last key asked for.
            rows_at_key = {row_text(display, 3), row_text(display, 4), row_text(display, 15)};
            attribute_at_key = display.cell(3, 1).attribute;
        };
    }

    // One guarded operation that fails with `code` the first `failures` times; returns the attempts.
    int run_failing(int code, int failures, Operation op = {7}) {
        // Counts the runs: one failure that is retried gives 2, while a failure that is passed
        // over gives 1, however many failures were still to come.
        int attempts = 0;
        services.recovery.guarded(op, [&] {
            if (++attempts <= failures) throw BasicError(code);
        });
        return attempts;
    }

    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    // Built from the three members above, so it has to stay declared after them.
    Services services{display, frontend, settings};
    ProgramState state;
    std::vector<std::string> rows_at_key;
    int attribute_at_key = 0;
};

constexpr const char* kSpaceLine = "Druk op de spatie om het nog een keer te proberen.";

struct RetryCase {
    int code;
    const char* message;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << "code " << c.code; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, next to the one ErrorRecoveryTest already has.
class RetriedErrors : public ErrorRecoveryTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(RetriedErrors, ShowTheirMessageAndRetryTheFailedOperation) {
    // Only the space starts the retry: the a and the J are consumed without effect, or the
    // operation would not need all three keys.
    frontend.type("aJ ");
    EXPECT_EQ(run_failing(GetParam().code, 1, Operation{7, Situation::Ordinary, "meetgege.ves"}), 2);
    EXPECT_TRUE(frontend.all_keys_used());
    EXPECT_EQ(rows_at_key[0], GetParam().message);
    EXPECT_EQ(rows_at_key[2], kSpaceLine);
    EXPECT_EQ(attribute_at_key, 0x06);
    EXPECT_EQ(display.cell(3, 1).character, ' ');  // the screen is cleared before the retry
    EXPECT_EQ(state.fault_count, 1);
}

// The last argument makes names such as code24, since a test name may hold only letters and
// digits. The message for 53 contains the file name that the operation was given.
INSTANTIATE_TEST_SUITE_P(
    Codes, RetriedErrors,
    testing::Values(RetryCase{24, "Is de printer wel aangesloten of staat deze wel 'on line ?"},
                    RetryCase{25, "Is de printer aangesloten ? Ja, kijk dan de computer na."},
                    RetryCase{27, "Er is geen papier in de printer. Voorzie de printer van papier."},
                    RetryCase{53, "Ik kan het programma : meetgege.ves niet vinden. Plaats de goede disk."},
                    RetryCase{57, "Is de diskette kapot o.i.d. Plaats een reserve."},
                    RetryCase{67, "Op de disk staan te veel programma's. Plaats een andere diskette."},
                    RetryCase{70, "Is de disk schrijfbeveiligd ? Verwijder de plakker of andere disk in drive A."},
                    RetryCase{71, "Plaats de werkschijf in drive A of sluit de disk ! !"},
                    RetryCase{72, "De diskette of de diskdrive is kapot. Probeer eerst een andere diskette."}),
    [](const auto& info) { return "code" + std::to_string(info.param.code); });

TEST_F(ErrorRecoveryTest, AnyOtherCodeGivesTheGeneralMessageWithCodeAndLocation) {
    frontend.type(" ");
    // Code 62 has no message of its own. The operation's number, 1203, is what appears as the
    // "regelnummer".
    EXPECT_EQ(run_failing(62, 1, Operation{1203}), 2);
    EXPECT_EQ(rows_at_key[0], "Er is een algemene fout in het programma. Het nummer van de fout is :  62");
    EXPECT_EQ(rows_at_key[1], "                   regelnummer :  1203");
}

// The count runs across operations and codes: two faults with 24 and one with 53 are retried, and
// the fourth throws on the second attempt of run_failing(53, 5). Giving up also sets the count to
// 0 and removes the handler.
TEST_F(ErrorRecoveryTest, TheFourthFaultSinceTheCountWasResetLeadsToTheMainMenu) {
    frontend.type("  ");
    EXPECT_EQ(run_failing(24, 2), 3);  // two printer faults, each cured by one retry
    EXPECT_EQ(state.fault_count, 2);
    // Two more keys, for the third and the fourth fault; the fourth waits for its key as well
    // before it gives up.
    frontend.type("  ");
    EXPECT_THROW(run_failing(53, 5), ReturnToMainMenu);  // third fault retried, fourth gives up
    EXPECT_EQ(state.fault_count, 0);
    EXPECT_FALSE(services.recovery.installed());
    EXPECT_TRUE(frontend.all_keys_used());
}

TEST_F(ErrorRecoveryTest, ADiskFullRestartsTheSavingOrTheWritingWithoutLimit) {
    // Already past the limit of the test above. Both faults are still counted, which makes 9 at
    // the end.
    state.fault_count = 7;  // no limit on this path
    frontend.type(" ");
    EXPECT_THROW(run_failing(61, 1, Operation{40, Situation::Saving}), RestartSaving);
    EXPECT_EQ(rows_at_key[0], "De disk is vol ! ! !  Plaats een andere geformatteerde diskette in drive A.");
    frontend.type(" ");
    EXPECT_THROW(run_failing(52, 1, Operation{41, Situation::ReferenceWriting}), RestartWriting);
    EXPECT_EQ(rows_at_key[0], "Heropenen van de file na het schrijven naar volle diskette. Druk spatie.");
    EXPECT_EQ(state.fault_count, 9);
}

TEST_F(ErrorRecoveryTest, ADiskFullElsewhereContinuesAfterTheFailedOperationWithoutClearing) {
    frontend.type(" ");
    // The operation would fail five times, yet it runs once: the handler returns and guarded()
    // does not repeat it.
    EXPECT_EQ(run_failing(61, 5, Operation{42}), 1);
    // Read after the operation has ended, which works only because the message is left standing on
    // this path.
    EXPECT_EQ(row_text(display, 3), "De disk is vol ! ! !  Plaats een andere geformatteerde diskette in drive A.");
}

// No key is typed: the handler pauses for 3000 steps and throws. The wording for 53 also differs
// from the one shown when the operation is retried.
TEST_F(ErrorRecoveryTest, AMissingPupilFileInThePupilViewPausesAndReturnsToTheTeacherMenuWithoutAKey) {
    EXPECT_THROW(run_failing(53, 1, Operation{50, Situation::PupilViewOpening, "JANSEN.geg"}), BackToTeacherMenu);
    EXPECT_EQ(row_text(display, 3), "Ik kan het programma JANSEN.geg niet vinden.");
    EXPECT_EQ(frontend.paused_steps, 3000);
}

// The detail below the courseware's message: on the bottom rows, broken
// between words, a word wider than a row broken where the row ends, and
// never more than four rows.
struct DetailCase {
    const char* name;
    std::string detail;
    std::vector<std::string> rows;  // the bottom rows, the last one last
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class DetailRows : public ErrorRecoveryTest, public testing::WithParamInterface<DetailCase> {};

TEST_P(DetailRows, AreBrokenBetweenWordsOnTheBottomRows) {
    const size_t count = GetParam().rows.size();
    std::vector<std::string> shown;
    // Replaces the fixture's own hook, so rows_at_key stays empty in these tests.
    frontend.on_key = [&] {
        // Starts one row above the detail: for three rows it reads 22 to 25, and row 22 has to be
        // blank.
        for (int row = 26 - static_cast<int>(count) - 1; row <= 25; ++row) shown.push_back(row_text(display, row));
    };
    frontend.type(" ");
    // The flag lives in the lambda and has to survive from one attempt to the next, so that the
    // first run fails and the retry succeeds.
    services.recovery.guarded(Operation{7}, [&, failed = false]() mutable {
        if (!failed) {
            failed = true;
            throw BasicError(71, GetParam().detail);
        }
    });
    std::vector<std::string> expected{""};  // the row above the detail stays free
    expected.insert(expected.end(), GetParam().rows.begin(), GetParam().rows.end());
    EXPECT_EQ(shown, expected);
}

const std::string kHolder =
    "datasort.asc wordt vastgehouden door proces 4711 van gebruiker 4103 (leerling). De leraar: zet de pc van "
    "deze leerling uit of laat de leerling het programma sluiten.";
// A word of 13 + 90 + 13 = 116 characters without a space. It is broken after 79, which leaves 37
// for the next row.
const std::string kLongPath = "/srv/klassen/" + std::string(90, 'k') + "/datasort.asc";

// "Map:" stands alone because the long word after it starts on a new row. In the last case the
// text would need a fifth row, so it stops after "het" and the final two words are not shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailRows,
    testing::Values(
        DetailCase{"OneRow", "Printer cups:kals: CUPS antwoordt: The printer or class does not exist.",
                   {"Printer cups:kals: CUPS antwoordt: The printer or class does not exist."}},
        DetailCase{"WordsOnThreeRows", kHolder,
                   {"datasort.asc wordt vastgehouden door proces 4711 van gebruiker 4103 (leerling).",
                    "De leraar: zet de pc van deze leerling uit of laat de leerling het programma",
                    "sluiten."}},
        DetailCase{"AWordWiderThanARow", "Map: " + kLongPath,
                   {"Map:", kLongPath.substr(0, 79), kLongPath.substr(79)}},
        DetailCase{"AtMostFourRows", kHolder + " " + kHolder,
                   {"datasort.asc wordt vastgehouden door proces 4711 van gebruiker 4103 (leerling).",
                    "De leraar: zet de pc van deze leerling uit of laat de leerling het programma",
                    "sluiten. datasort.asc wordt vastgehouden door proces 4711 van gebruiker 4103",
                    "(leerling). De leraar: zet de pc van deze leerling uit of laat de leerling het"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorRecoveryTest, WithoutTheRecoveryAnErrorPassesOn) {
    // With the handler taken away, guarded() lets the first error through to its caller.
    services.recovery.remove();
    EXPECT_THROW(run_failing(53, 1), BasicError);
}

}  // namespace
}  // namespace vm
