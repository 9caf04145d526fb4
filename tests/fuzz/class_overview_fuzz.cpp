// Any bytes as a pupil's results file and as the pupil index leave the
// class overview's reading and figures whole: the pupil is counted or named
// as left out, and the tables and the PDF are made for what was read.
#include <algorithm>

#include "fuzz/fuzz_folder.h"
#include "overview/class_records.h"
#include "overview/csv_tables.h"
#include "overview/overview_pdf.h"

namespace {

const char kReference[] =
    " 15.95\r\n 28.50\r\n 36.70\r\n 45.00\r\n 12.55\r\n  8.20\r\n  8.30\r\n 19.45\r\n 28.00\r\n 36.50\r\n"
    " 45.00\r\n  8.55\r\n  8.50\r\n  8.50\r\n 83.00\r\n102.40\r\n124.05\r\n138.50\r\n 34.05\r\n 52.95\r\n"
    " 68.95\r\n 90.05\r\n 13.05\r\n 20.95\r\n 29.05\r\n 37.00\r\n 45.00\r\n 35.05\r\n 37.05\r\n 41.55\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("MEETGEGE.VES", reinterpret_cast<const uint8_t*>(kReference), sizeof kReference - 1);
    vm::fuzz::lay_down("PUPIL.GEG", data, size);
    vm::fuzz::lay_down("DATASORT.ASC", data, size);
    vm::OperationGate gate;
    vm::FileService files(gate, ".");
    vm::ClassRecords records = vm::read_class_records(files);
    if (!records.reference) __builtin_trap();
    bool named = false;
    for (const vm::SkippedFile& file : records.skipped) named = named || file.file == "PUPIL.GEG";
    if (records.pupils.size() + (named ? 1 : 0) != 1) __builtin_trap();
    if (records.pupils.empty()) return 0;
    if (records.pupils[0].attempts < 1) __builtin_trap();
    vm::ClassFigures figures = vm::class_figures(std::move(records));
    std::string pupils = vm::pupils_csv(figures);
    if (std::count(pupils.begin(), pupils.end(), '\n') != 2) __builtin_trap();
    vm::measures_csv(figures);
    vm::overview_pdf(figures, {"klas", 0});
    return 0;
}
