#include "overview/class_overview.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>

#include "overview/class_records.h"
#include "overview/csv_tables.h"
#include "overview/dutch_text.h"
#include "overview/overview_files.h"
#include "services/files/work_folder.h"
#include "overview/overview_pdf.h"
#include "overview/overview_workbook.h"
#include "services/recovery/basic_error.h"
#include "services/recovery/operation_gate.h"
#include "services/files/posix_io.h"

extern char** environ;

namespace vm {
namespace {

std::string system_reason(const std::system_error& error) {
    switch (error.code().value()) {
    case EACCES:
    case EPERM:
    case EROFS: return "dit account mag daar niet schrijven";
    case ENOSPC:
    case EDQUOT: return "de schijf is vol";
    case ENOTDIR:
    case ELOOP: return std::string("iets anders dan een map heet daar \"") + kOverviewFolder + "\"";
    case ENOENT: return "de map bestaat niet";
    case EEXIST: return "de namen voor deze minuut zijn al bezet";
    default: return error.code().message();
    }
}

// A file name as the terminal may show it: a pupil can name a file with
// control characters (an escape sequence, a line end that forges a line of
// this report), which are shown as "?".
std::string shown_name(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return name;
}

void report_skipped(const std::vector<SkippedFile>& skipped, std::ostream& out) {
    if (skipped.empty()) return;
    out << "Niet meegeteld:\n";
    for (const SkippedFile& file : skipped) out << "  " << shown_name(file.file) << " " << file.reason << ".\n";
}

void report_flagged(const ClassFigures& figures, std::ostream& out) {
    for (const MeasureFigures& m : figures.measures)
        if (m.class_value)
            out << "Referentiewaarde controleren: maat " << m.number << " is " << decimal_comma(m.reference, 2)
                << " mm, maar " << m.agreeing << " leerlingen meten samen " << millimetres_text(*m.class_value)
                << " mm.\n";
}

// The desktop's viewer, started without a shell and left running.
void open_with_viewer(const std::filesystem::path& pdf, std::ostream& err) {
    std::string program = "xdg-open";
    std::string file = pdf.string();
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0)
        err << "velmorante: de PDF is niet geopend: xdg-open kan niet starten ("
            << std::error_code(failed, std::generic_category()).message() << ").\n";
}

int not_written(const std::string& why, const std::vector<SkippedFile>& skipped, std::ostream& err) {
    err << "velmorante: het klasoverzicht is niet gemaakt: " << why << "\n";
    report_skipped(skipped, err);
    err << "Er is niets geschreven.\n";
    return 1;
}

}  // namespace

int run_class_overview(const ClassOverviewRequest& request, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder = std::filesystem::absolute(request.class_folder).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "klas/" of "klas/."
    try {
        open_folder(folder);
    } catch (const std::system_error& e) {
        return not_written("de klasmap " + folder.string() + " kan niet geopend worden: " + system_reason(e) + ".", {},
                           err);
    }
    OperationGate gate;
    FileService files(gate, folder);
    ClassRecords records = read_class_records(files);
    if (!records.reference)
        return not_written("zonder de referentiewaarden (MEETGEGE.VES) kunnen de maten niet beoordeeld worden.",
                           records.skipped, err);
    if (records.pupils.empty())
        return not_written("er staan in de klasmap " + folder.string() +
                               " nog geen resultaten van leerlingen (*.GEG) die gelezen kunnen worden.",
                           records.skipped, err);
    ClassFigures figures = class_figures(std::move(records));
    std::time_t now = std::time(nullptr);
    std::tm minute{};
    localtime_r(&now, &minute);
    std::vector<std::string> names;
    try {
        OverviewHeading heading{folder.string(), now};
        names = write_overview_files(folder, minute,
                                     {{"klasoverzicht.pdf", overview_pdf(figures, heading)},
                                      {"klasoverzicht.xlsx", overview_workbook(figures)},
                                      {"leerlingen.csv", pupils_csv(figures)},
                                      {"maten.csv", measures_csv(figures)}});
    } catch (const ForeignFolder& e) {
        return not_written(e.explanation(folder.string()), figures.skipped, err);
    } catch (const std::system_error& e) {
        return not_written("in " + (folder / kOverviewFolder).string() + " kan niet geschreven worden: " +
                               system_reason(e) + ".",
                           figures.skipped, err);
    } catch (const BasicError& e) {
        return not_written("de PDF of het werkblad kon niet gemaakt worden." + (e.detail().empty() ? "" : " " + e.detail()),
                           figures.skipped, err);
    }
    out << "Klasoverzicht van " << figures.pupils.size() << (figures.pupils.size() == 1 ? " leerling" : " leerlingen")
        << " geschreven in " << (folder / kOverviewFolder).string() << ":\n";
    for (const std::string& name : names) out << "  " << name << "\n";
    report_flagged(figures, out);
    report_skipped(figures.skipped, out);
    if (request.open) open_with_viewer(folder / kOverviewFolder / names.front(), err);
    return 0;
}

}  // namespace vm
