/*
 * Prints the pupil list in two passes over the index. The first pass notes for each name the
 * number of its last used record; the second goes through all the records once per letter, which
 * groups the names without sorting them. Steps run through the error recovery with a location of
 * their own, and the open index's current record is the state they share: files.field() gives the
 * fields of the record last fetched.
 */
#include "results/pupil_list_printout.h"

#include <map>
#include <optional>
#include <string>

#include "results/locations.h"
#include "results/pupil_index.h"
#include "results/record_check.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

Operation on_index(int location) { return {location, Situation::Ordinary, kPupilIndexOpenedAs}; }

// Courseware text, verbatim.
std::string list_line(const FileService& files) {
    return "Naam : " + files.field(kNameField) + " gem. fout : " + files.field(kMeanErrorField) +
           " maxfout : " + files.field(kLargestErrorField) + " cijfer : " + files.field(kGradeField);
}

// Courseware text, verbatim.
void print_heading(Services& sv) {
    const std::string heading[] = {std::string(kPrinterColumns, '-'), "", "Leerlinggegevens :", ""};
    int line = location::kPupilListHeading;
    // The location is raised before each line, so the four lines run under kPupilListHeading + 1
    // to + 4.
    for (const std::string& text : heading) sv.recovery.guarded({++line}, [&] { sv.printer.print(text); });
}

}  // namespace

// Courseware text, verbatim.
void print_pupil_list(Services& sv, ProgramState&) {
    TextScreen& s = sv.screen;
    s.clear();
    print_table(s, {{1, 1, "Gegevens van de leerlingen die de les gedaan hebben."}});
    s.new_line();
    s.new_line();
    ErrorRecovery& r = sv.recovery;
    FileService& files = sv.files;
    r.guarded(on_index(location::kPupilListOpening), [&] {
        files.open(kPupilIndexOpenedAs, OpenMode::Random, kPupilRecordLength);
        define_pupil_fields(files);
    });
    sv.printer.label_job(PrintoutKind::PupilList);
    print_heading(sv);
    // Each pupil's last record is checked against the results file.
    std::map<std::string, long> last_record;
    for (long n = 1; n <= kRecordsListed; ++n) {
        r.guarded(on_index(location::kPupilListRecord), [&] { files.get_record(n); });
        // Numbers rise, so a later record of the same name overwrites the earlier one.
        if (files.field(kUsedMark) == kUsedRecord) last_record[files.field(kNameField)] = n;
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (long n = 1; n <= kRecordsListed; ++n) {
            r.guarded(on_index(location::kPupilListRecord), [&] { files.get_record(n); });
            if (files.field(kUsedMark) != kUsedRecord || files.field(kNameField)[0] != letter) continue;
            r.guarded({location::kPupilListLine}, [&] { sv.printer.print(list_line(files)); });
            // With one name in records 3 and 7, both are printed but only 7 goes on to the check:
            // the results file keeps just the latest values.
            if (last_record[files.field(kNameField)] != n) continue;
            PupilRecord record;
            // Copied out because record_disagreement takes the fields as a PupilRecord, not from
            // the open index.
            for (size_t k = 0; k < kPupilFieldCount; ++k) record[k] = files.field(k);
            if (std::optional<std::string> why = record_disagreement(files, record))
                r.guarded({location::kPupilListLine}, [&] { sv.printer.print(disagreement_line(*why)); });
        }
    }
    r.guarded(on_index(location::kPupilListClosing), [&] { files.close_all(); });
    r.guarded({location::kPupilListEnd}, [&] { sv.printer.end_job(); });
}

}  // namespace vm
