/*
 * Makes the class overview from a folder on disk or at a WebDAV address and reports on it in the
 * terminal. Both ways end in overview_of(), which reads the records, works out the figures, writes
 * the four files and then prints what deserves attention. A server's folder is first copied into a
 * temporary one, and its overview goes into the current folder instead. Failures that are caught
 * end in not_written(), whose 1 becomes the result; a finished overview gives 0.
 */
#include "overview/class_overview.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "class_files/file_names.h"
#include "overview/class_records.h"
#include "overview/csv_tables.h"
#include "overview/dutch_text.h"
#include "overview/overview_files.h"
#include "services/files/work_folder.h"
#include "overview/overview_pdf.h"
#include "overview/overview_workbook.h"
#include "overview/terminal_login.h"
#include "services/files/webdav_folder.h"
#include "services/recovery/basic_error.h"
#include "services/recovery/operation_gate.h"
#include "services/files/posix_io.h"
#include "services/screen/translation.h"

// POSIX leaves this declaration to the program; it hands the viewer the same environment as this
// process.
extern char** environ;

namespace vm {
namespace {

// Words the usual errno values for the user and leaves the others to the system's own message. The
// text is put into a longer sentence by the callers, so it carries no full stop.
std::string system_reason(const std::system_error& error) {
    switch (error.code().value()) {
    case EACCES:
    case EPERM:
    case EROFS: return _("this account may not write there");
    case ENOSPC:
    case EDQUOT: return _("the disk is full");
    case ENOTDIR:
    case ELOOP: return filled(_("something other than a folder is called \"{name}\" there"), {{"name", kOverviewFolder}});
    case ENOENT: return _("the folder does not exist");
    case EEXIST: return _("the names for this minute are taken already");
    default: return error.code().message();
    }
}

// A file name as the terminal may show it: a pupil can name a file with
// control characters (an escape sequence, a line end that forges a line of
// this report), which are shown as "?".
std::string shown_name(std::string name) {
    // Without the cast, a platform with signed char would see the bytes of an accented UTF-8
    // letter as negative, below 0x20, and turn them into "?" too.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return name;
}

void report_skipped(const std::vector<SkippedFile>& skipped, std::ostream& out) {
    if (skipped.empty()) return;
    out << _("Not counted:") << "\n";
    for (const SkippedFile& file : skipped) out << "  " << shown_name(file.file) << " " << file.reason << ".\n";
}

// class_value is set only where suspect_reference() found pupils agreeing on another value, so a
// measure without one prints nothing.
void report_flagged(const ClassFigures& figures, std::ostream& out) {
    for (const MeasureFigures& m : figures.measures)
        if (m.class_value)
            out << filled(_("Check the reference value: measure {number} is {reference} mm, but {pupils} pupils "
                            "agree on {class_value} mm."),
                          {{"number", std::to_string(m.number)},
                           {"reference", decimal_comma(m.reference, 2)},
                           {"pupils", std::to_string(m.agreeing)},
                           {"class_value", millimetres_text(*m.class_value)}})
                << "\n";
}

// The records of the pupil list that the results files do not bear out.
void report_disagreeing(const ClassFigures& figures, std::ostream& out) {
    for (const PupilFigures& pupil : figures.pupils)
        if (pupil.mark.check == RecordCheck::Disagrees)
            out << filled(_("The pupil list's mark of {pupil} does not agree with the results file {file}."),
                          {{"pupil", shown_name(pupil_name_text(pupil.results.name))},
                           {"file", shown_name(pupil.results.file)}})
                << "\n";
}

// The desktop's viewer, started without a shell and left running.
void open_with_viewer(const std::filesystem::path& pdf, std::ostream& err) {
    std::string program = "xdg-open";
    std::string file = pdf.string();
    // The argument list needs writable char pointers, hence the two local strings, which must live
    // until the spawn call returns.
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself instead of setting errno. A failure is only
    // reported: the overview has been written by then and the run still counts as successful.
    int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0)
        err << "velmorante: "
            << filled(_("the PDF has not been opened: xdg-open cannot start ({error})."),
                      {{"error", std::error_code(failed, std::generic_category()).message()}})
            << "\n";
}

// The skipped files are listed here as well, since they may be the very reason why no reference
// values or pupils were found.
int not_written(const std::string& why, const std::vector<SkippedFile>& skipped, std::ostream& err) {
    err << "velmorante: " << filled(_("the class overview has not been made: {why}"), {{"why", why}}) << "\n";
    report_skipped(skipped, err);
    err << _("Nothing has been written.") << "\n";
    return 1;
}

// The overview of the class folder `folder`, named `shown` to the user,
// written into `destination`'s "overzicht".
int overview_of(const std::filesystem::path& folder, const std::filesystem::path& destination, const std::string& shown,
                bool open, std::ostream& out, std::ostream& err) {
    // Declared before the file service that is given it, so that it is destroyed after it.
    OperationGate gate;
    FileService files(gate, folder);
    ClassRecords records = read_class_records(files);
    // class_figures() takes the reference values without testing for them, so this check must come
    // first.
    if (!records.reference)
        return not_written(filled(_("without the reference values ({file}) the measures cannot be judged."),
                                  {{"file", kReferenceValuesFile}}),
                           records.skipped, err);
    if (records.pupils.empty())
        return not_written(filled(_("the class folder {folder} holds no pupils' results yet (NAME.geg) that can "
                                    "be read."),
                                  {{"folder", shown}}),
                           records.skipped, err);
    // `records` is moved from here; later messages take the skipped files from `figures`.
    ClassFigures figures = class_figures(std::move(records));
    // One reading of the clock serves both the heading and the minute given to
    // write_overview_files(), so the two cannot differ when a minute passes in between.
    std::time_t now = std::time(nullptr);
    std::tm minute{};
    localtime_r(&now, &minute);
    std::vector<std::string> names;
    try {
        OverviewHeading heading{shown, now};
        // All four contents are built as arguments, before the call itself begins, so a failure in
        // making the PDF or the workbook comes before this call has written anything.
        names = write_overview_files(destination, minute,
                                     {{"klasoverzicht.pdf", overview_pdf(figures, heading)},
                                      {"klasoverzicht.xlsx", overview_workbook(figures)},
                                      {"leerlingen.csv", pupils_csv(figures)},
                                      {"maten.csv", measures_csv(figures)}});
    } catch (const ForeignFolder& e) {
        return not_written(e.explanation(destination.string()), figures.skipped, err);
    } catch (const std::system_error& e) {
        return not_written(filled(_("{folder} cannot be written in: {reason}."),
                                  {{"folder", (destination / kOverviewFolder).string()}, {"reason", system_reason(e)}}),
                           figures.skipped, err);
    } catch (const BasicError& e) {
        return not_written(_("the PDF or the workbook could not be made.") + (e.detail().empty() ? "" : " " + e.detail()),
                           figures.skipped, err);
    }
    // N_ only marks the two sentences for translation; the outer _ looks up the one chosen.
    // Exactly 1 pupil takes the singular, and zero has been turned away above.
    out << filled(_(figures.pupils.size() == 1 ? N_("Class overview of {count} pupil written in {folder}:")
                                               : N_("Class overview of {count} pupils written in {folder}:")),
                  {{"count", std::to_string(figures.pupils.size())}, {"folder", (destination / kOverviewFolder).string()}})
        << "\n";
    for (const std::string& name : names) out << "  " << name << "\n";
    report_flagged(figures, out);
    report_disagreeing(figures, out);
    report_skipped(figures.skipped, out);
    // Relies on the names coming back in the order the files were given, with the PDF first.
    if (open) open_with_viewer(destination / kOverviewFolder / names.front(), err);
    return 0;
}

// The files of a class folder that the overview reads, in any case.
bool read_by_the_overview(const std::string& name) {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    std::string_view extension = kResultsFileExtension;
    // The length test keeps the subtraction from wrapping below zero and refuses a name that is
    // nothing but the extension.
    return same(name, kReferenceValuesFile) || same(name, kPupilIndexFile) ||
           (name.size() > extension.size() && same(std::string_view(name).substr(name.size() - extension.size()), extension));
}

// A private folder for the copy of a server's class folder, removed with it.
class PrivateCopy {
public:
    PrivateCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmorante-klasmap-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's, so it needs the string's own buffer,
        // and makes a folder that only this user may enter. When it fails the constructor throws,
        // and no destructor runs for a folder that was never made.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category());
        path_ = pattern;
    }
    ~PrivateCopy() {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // may be running because of another exception.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The class folder at a WebDAV address, copied and written into the current folder's "overzicht".
int server_class_overview(const ClassOverviewRequest& request, std::ostream& out, std::ostream& err) {
    std::string url = request.class_folder.string();
    try {
        PrivateCopy copy;
        // The filter limits the copy to the files that the overview reads. The login is passed as
        // a function, so that the question is put from within the copying and not beforehand.
        copy_webdav_folder({url, read_by_the_overview, [&] { return login_on_the_terminal(url); }}, copy.path());
        // The destination cannot be the copy, which is removed when this block is left. The
        // address is passed as the name to show, so that messages about the class folder do not
        // name the temporary one.
        return overview_of(copy.path(), std::filesystem::current_path(), url, request.open, out, err);
    } catch (const WebdavFailure& failure) {
        return not_written(failure.what.translated(), {}, err);
    } catch (const std::system_error& e) {
        return not_written(filled(_("no private folder for the copy of the class folder: {reason}."),
                                  {{"reason", system_reason(e)}}),
                           {}, err);
    }
}

}  // namespace

int run_class_overview(const ClassOverviewRequest& request, std::ostream& out, std::ostream& err) {
    // Tested on the text as given: normalising a path merges double slashes, which would spoil the
    // "//" of an address.
    if (is_webdav_url(request.class_folder.string())) return server_class_overview(request, out, err);
    std::filesystem::path folder = std::filesystem::absolute(request.class_folder).lexically_normal();
    // A path ending in a slash has no file name, and its parent is the same folder without the
    // slash. The root "/" is its own parent and stays as it is.
    if (!folder.has_filename()) folder = folder.parent_path();  // "klas/" of "klas/."
    try {
        // Called only for the exception it throws, so that a folder that cannot be opened is
        // reported as such before any reading starts.
        open_folder(folder);
    } catch (const std::system_error& e) {
        return not_written(filled(_("the class folder {folder} cannot be opened: {reason}."),
                                  {{"folder", folder.string()}, {"reason", system_reason(e)}}),
                           {}, err);
    }
    // A local class folder is source and destination at once: the overview lands in a folder
    // inside it.
    return overview_of(folder, folder, folder.string(), request.open, out, err);
}

}  // namespace vm
