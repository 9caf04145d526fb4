#include "results/erase_all.h"

#include "class_files/file_names.h"
#include "results/locations.h"
#include "results/pupil_index.h"
#include "services/menu_table.h"

namespace vm {
namespace {

// Courseware text, verbatim.
bool teacher_confirms(Services& sv) {
    TextScreen& s = sv.screen;
    s.clear();
    s.print("PAS OP MET DEZE OPTIE WIST U ALLE LEERLINGGEGEVENS ! ! !");
    s.new_line();
    s.print("WEET U ZEKER DAT U DOORGAAT ? ? ? ");
    sv.beep();
    sv.beep();
    s.new_line();
    s.print("J=JA ELKE ANDERE TOETS IS TERUG LERAARMENU.");
    return poll_until_key(sv.keyboard) == "J";
}

// Deletes what matches; nothing there to delete is no failure.
void delete_if_any(Services& sv, int location, const char* name_or_pattern) {
    sv.recovery.guarded({location, Situation::Ordinary, name_or_pattern}, [&] {
        try {
            sv.files.delete_files(name_or_pattern);
        } catch (const BasicError& error) {
            // Caught inside the guarded operation, so the recovery never sees a missing file;
            // every other error is passed on to it.
            if (error.code() != kFileNotFound) throw;
        }
    });
}

}  // namespace

// Courseware text, verbatim.
void erase_all(Services& sv, ProgramState&) {
    if (!teacher_confirms(sv)) return;
    delete_if_any(sv, location::kEraseResultsFiles, kResultsFilesPattern);
    delete_if_any(sv, location::kEraseIndex, kPupilIndexFile);
    // A shared folder gets the teacher's empty index again at once, the
    // group's to add to, before any pupil can make one of their own there.
    if (sv.files.shared())
        sv.recovery.guarded({location::kEraseIndex, Situation::Ordinary, kPupilIndexOpenedAs}, [&] {
            sv.files.open(kPupilIndexOpenedAs, OpenMode::Random, kPupilRecordLength);
            sv.files.close_all();
        });
    sv.files.remove_leftovers();  // what killed programs left of pupils' data
    TextScreen& s = sv.screen;
    s.clear();
    s.print("DE LEERLINGGEGEVENS ZIJN NU GEWIST.");
    s.new_line();
    s.print("DRUK SPATIE OM TERUG TE GAAN NAAR LERAARMENU.");
    sv.keyboard.space_bar_wait();
}

}  // namespace vm
