#include "results/pupil_index.h"

#include "results/locations.h"
#include "results/field_text.h"

namespace vm {
namespace {

constexpr Situation kSaving = Situation::Saving;
constexpr const char* kUsed = "*";

}  // namespace

void define_pupil_fields(FileService& files) { files.define_fields({1, 15, 3, 6, 6, 2}); }

// Up to the mean-error field a fault restarts the whole saving; the record
// itself is written only at the end, so a restarted saving adds one record.
void add_pupil_record(Services& sv, ProgramState& state) {
    ErrorRecovery& r = sv.recovery;
    FileService& files = sv.files;
    const MeasureStatistics& s = state.statistics;
    state.current_file_name = "datasort.asc";
    r.guarded({location::kIndexOpening, kSaving},
              [&] { files.open(state.current_file_name, OpenMode::Random, kPupilRecordLength); });
    r.guarded({location::kIndexFields, kSaving}, [&] { define_pupil_fields(files); });
    long n = 1;
    for (;; ++n) {
        r.guarded({location::kIndexRecordReading, kSaving}, [&] { files.get_record(n); });
        if (files.field(kUsedMark) != kUsed) break;
    }
    const Operation filling{location::kIndexFieldFilling, kSaving};
    r.guarded(filling, [&] { files.put_field(kUsedMark, kUsed); });
    r.guarded(filling, [&] { files.put_field(kNameField, state.pupil_name); });
    r.guarded(filling, [&] { files.put_field(kGradeField, field_text(s.grade, 3)); });
    r.guarded(filling, [&] { files.put_field(kMeanErrorField, field_text(s.mean_error, 6)); });
    // The largest error is the deviation of the largest-error measure.
    r.guarded({location::kIndexFieldFilling}, [&] { files.put_field(kLargestErrorField, field_text(s.largest_error, 6)); });
    r.guarded({location::kIndexFieldFilling}, [&] { files.put_field(kErrorCountField, field_text(s.error_count, 2)); });
    r.guarded({location::kIndexRecordWriting}, [&] { files.put_record(n); });
    r.guarded({location::kIndexClosing}, [&] { files.close_all(); });
}

}  // namespace vm
