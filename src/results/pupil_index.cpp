#include "results/pupil_index.h"

#include <chrono>
#include <optional>
#include <utility>

#include "services/numbers/field_text.h"
#include "results/locations.h"
#include "services/files/account_text.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

// From the opening of the index to its closing every fault that the
// recovery answers with the saving's restart does so: a record whose writing
// failed is written again in the next round instead of being left out.
Operation saving_step(int location) { return {location, Situation::Saving, kPupilIndexOpenedAs}; }

// While another PC adds its record, the pupil is told so; after 30 s of
// real time without the index (whatever pace the front end's clock keeps),
// the error recovery takes over as for a disk that does not answer, naming
// who holds the index where the system can tell, and its retry waits again.
constexpr std::string_view kWaitingLine = "De resultaten wachten op een andere pc.";
constexpr auto kLockWait = std::chrono::seconds(30);
constexpr double kLockTrySeconds = 1 / kTicksPerSecond;

std::string holder_text(const FileService& files) {
    Fields fields = {{"file", std::filesystem::absolute(files.directory() / kPupilIndexOpenedAs).lexically_normal().string()}};
    std::optional<long> pid = files.lock_holder();
    std::optional<uid_t> account = pid ? process_account(*pid) : std::nullopt;
    if (!pid || !account)
        return filled(_("The pupil list {file} has been held for more than 30 seconds by a program that this PC "
                        "cannot name (on another PC, or ended meanwhile). The teacher ends that program, or has the "
                        "file server's administrator release the lock; then the space bar tries again."),
                      fields);
    fields.push_back({"pid", std::to_string(*pid)});
    fields.push_back({"owner", account_text(*account)});
    return filled(_("The pupil list {file} has been held for more than 30 seconds by process {pid} of {owner}. "
                    "The teacher has that program ended (the administrator: kill {pid}); then the space bar tries "
                    "again."),
                  fields);
}

// Shows `text` on the bottom row and puts the cursor back where it was.
void bottom_line(TextScreen& screen, std::string_view text) {
    int row = screen.row();
    int column = screen.column();
    screen.locate(kTextRows, 1);
    screen.print(text, End::Stay);
    screen.locate(row, column);
}

void hold_index(Services& sv) {
    FileService& files = sv.files;
    if (files.try_lock()) return;
    bottom_line(sv.screen, kWaitingLine);
    bool held = false;
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!held && std::chrono::steady_clock::now() < deadline) {
        sv.clock.outside_pause(kLockTrySeconds);
        held = files.try_lock();
    }
    bottom_line(sv.screen, std::string(kWaitingLine.size(), ' '));
    if (!held) throw BasicError(kDiskNotReady, holder_text(files));
}

std::array<std::string, kPupilFieldCount> record_fields(const FileService& files) {
    std::array<std::string, kPupilFieldCount> fields;
    for (size_t k = 0; k < kPupilFieldCount; ++k) fields[k] = files.field(k);
    return fields;
}

bool already_written(Services& sv, const WrittenRecord& written) {
    if (written.number == 0) return false;
    sv.recovery.guarded(saving_step(location::kIndexRecordReading), [&] { sv.files.get_record(written.number); });
    return record_fields(sv.files) == written.fields;
}

long first_free_record(Services& sv) {
    long n = 1;
    for (;; ++n) {
        sv.recovery.guarded(saving_step(location::kIndexRecordReading), [&] { sv.files.get_record(n); });
        if (sv.files.field(kUsedMark) != kUsedRecord) return n;
    }
}

// What the pupil's record holds, field by field.
std::array<std::string, kPupilFieldCount> record_texts(const ProgramState& state) {
    const MeasureStatistics& figures = state.statistics;
    auto figure = [](float value, PupilField field) { return field_text(value, kPupilFieldWidths[field]); };
    std::array<std::string, kPupilFieldCount> texts;
    texts[kUsedMark] = std::string(kUsedRecord);
    texts[kNameField] = state.pupil_name;
    texts[kGradeField] = figure(figures.grade, kGradeField);
    texts[kMeanErrorField] = figure(figures.mean_error, kMeanErrorField);
    // The largest error is the deviation of the largest-error measure.
    texts[kLargestErrorField] = figure(figures.largest_error, kLargestErrorField);
    texts[kErrorCountField] = figure(figures.error_count, kErrorCountField);
    return texts;
}

void fill_record(Services& sv, const ProgramState& state) {
    const Operation filling = saving_step(location::kIndexFieldFilling);
    const std::array<std::string, kPupilFieldCount> texts = record_texts(state);
    for (size_t field = 0; field < kPupilFieldCount; ++field)
        sv.recovery.guarded(filling, [&] { sv.files.put_field(field, texts[field]); });
}

template <size_t... Field>
void define_fields(FileService& files, std::index_sequence<Field...>) {
    files.define_fields({kPupilFieldWidths[Field]...});
}

}  // namespace

void define_pupil_fields(FileService& files) { define_fields(files, std::make_index_sequence<kPupilFieldCount>{}); }

void add_pupil_record(Services& sv, const ProgramState& state, WrittenRecord& written) {
    ErrorRecovery& r = sv.recovery;
    FileService& files = sv.files;
    r.guarded(saving_step(location::kIndexOpening),
              [&] { files.open(kPupilIndexOpenedAs, OpenMode::Random, kPupilRecordLength); });
    r.guarded(saving_step(location::kIndexLocking), [&] { hold_index(sv); });
    r.guarded(saving_step(location::kIndexFields), [&] { define_pupil_fields(files); });
    if (!already_written(sv, written)) {
        long n = first_free_record(sv);
        fill_record(sv, state);
        written = {n, record_fields(files)};
        r.guarded(saving_step(location::kIndexRecordWriting), [&] { files.put_record(n); });
    }
    r.guarded(saving_step(location::kIndexClosing), [&] { files.close_all(); });
}

}  // namespace vm
