/*
 * Makes a class folder ready for use and tells the teacher how to go on. The group is looked up
 * first, then the folder is made and opened, shared if a group was given, and filled with the
 * reference values, the class files and, for a group, the explained settings. Files that are
 * already there are kept, so the command can be given again on the same folder. The text with the
 * next steps is printed only when all of this has succeeded; a failure gives one message on the
 * error stream and status 1.
 */
#include "shell/new_class.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "services/recovery/basic_error.h"
#include "services/files/file_service.h"
#include "services/files/posix_io.h"
#include "services/printer/printer_setting.h"
#include "services/settings/settings.h"
#include "services/screen/translation.h"
#include "shell/class_files.h"
#include "shell/class_group.h"
#include "shell/shared_class_folder.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

// The folder as a shell reads it: quoted when it holds anything but the
// usual characters of a path.
std::string shell_word(const std::filesystem::path& path) {
    // An empty path is not plain either and becomes '', which a shell still reads as one word. A
    // path such as /home/klas 3 has a space and becomes '/home/klas 3'.
    std::string text = path.string();
    bool plain = !text.empty();
    for (char c : text)
        plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          std::string_view("/._-+").find(c) != std::string_view::npos);
    if (plain) return text;
    std::string quoted = "'";
    // Within single quotes a shell knows no escape, so an apostrophe closes the quotes, stands
    // escaped by itself and opens them again: a'b becomes 'a'\''b'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::filesystem::path> shipped_reference_values(const std::vector<std::filesystem::path>& folders) {
    // The first folder that has the file wins, so the order of the list matters. The error_code
    // form makes a folder that is missing or cannot be read count as not having it, instead of
    // throwing.
    for (const auto& folder : folders) {
        std::error_code missing;
        if (std::filesystem::is_regular_file(folder / kReferenceValuesFile, missing))
            return folder / kReferenceValuesFile;
    }
    return std::nullopt;
}

// Whether the folder holds a reference values file, in any case of its name.
bool has_reference_values(const std::filesystem::path& folder) {
    OperationGate gate;
    return FileService(gate, folder).find(kReferenceValuesFile).has_value();
}

// Copies the file in; false when one appeared there meanwhile.
bool copy_new(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Read whole before the new file is made: a source that cannot be read leaves no empty file
    // behind, which a next run would take for the teacher's own.
    std::vector<uint8_t> bytes = read_to_end(open_regular(from, O_RDONLY).get(), kMostBytesRead);
    UniqueFd file;
    try {
        // O_EXCL lets the system test and make the name in one step, so a file that appeared after
        // the caller's look is not overwritten. It then fails with EEXIST, which is the false
        // answer below; other errors go on to the caller.
        file = open_regular_at(open_folder(to.parent_path()).get(), to.filename().string(), O_WRONLY | O_CREAT | O_EXCL);
    } catch (const std::system_error& e) {
        if (e.code().value() == EEXIST) return false;
        throw;
    }
    // Set on the open file, because the mode given at creation is cut down by the account's umask.
    set_mode(file.get(), kOwnFileMode);
    write_all(file.get(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    file.close();
    return true;
}

// What sharing the folder with a group did.
struct Sharing {
    std::string group;
    // False when a settings file was kept as it was; say_sharing then says so.
    bool settings_written;
    std::vector<std::string> not_mine;  // the teacher's files that another account owns
};

// "The file ... was there already" for either file.
std::string kept_file(const std::string& file) {
    return filled(_("The file {file} was there already and has not been changed.\n"), {{"file", file}});
}

std::string another_accounts(const std::string& name) {
    return filled(_("Note: {file} belongs to another account, which can change it. Keep what you\n"
                    "need of it, remove it and give this command again.\n"),
                  {{"file", name}});
}

// The mode in the text is 1000 + 2000 + 775: the sticky bit limits removing and replacing to a
// file's owner and the folder's, the setgid bit hands the folder's group to new files, and 775
// lets the group write. Change the text along with the mode that share_folder sets.
void say_sharing(std::ostream& out, const Sharing& shared) {
    out << filled(_("The folder belongs to you and to the group {group}, with mode 3775: what the\n"
                    "pupils of that group make in it gets that group, and each of them can remove\n"
                    "or replace only their own files (you, as the folder's owner, all of them).\n"),
                  {{"group", shared.group}})
        << (shared.settings_written
                ? filled(_("The file {file} with comments on the settings is in it.\n"), {{"file", kSettingsFile}})
                : kept_file(kSettingsFile))
        << filled(_("{values} and {settings} can be read by the pupils, but only you\n"
                    "can change them.\n"),
                  {{"values", kReferenceValuesFile}, {"settings", kSettingsFile}});
    for (const std::string& name : shared.not_mine) out << another_accounts(name);
}

void next_steps(std::ostream& out, const std::filesystem::path& folder, bool copied, const Sharing* shared) {
    // The indent is part of the value, since {start} opens its own line in the text; step 2 adds
    // the options right behind it. The folder goes through shell_word so that the line can be
    // pasted as it stands.
    std::string in_folder = "     cd " + shell_word(folder) + " && velmorante";
    out << filled(_("The class folder {folder} is ready.\n"), {{"folder", folder.string()}})
        << (copied ? filled(_("The file {file} with the measures of the workpiece is in it.\n"),
                            {{"file", kReferenceValuesFile}})
                   : kept_file(kReferenceValuesFile));
    if (shared) say_sharing(out, *shared);
    out << filled(_("\n"
                    "This is how you go on:\n"
                    "1. Always start the courseware in this folder:\n"
                    "{start}\n"
                    "2. Choose a teacher code of your own (default KOLBA) and an access name for\n"
                    "   the teacher menu (default VORK):\n"
                    "{start} --set-teacher-code\n"
                    "{start} --set-teacher-access-name\n"
                    "3. Printouts go into the folder {spool_folder} in this folder, as text and as PDF.\n"
                    "   They go to a printer of the school, as lpstat -p names it, with this line\n"
                    "   in velmorante.ini (velmorante --help explains the others, such as {command}):\n"
                    "     printer = {example}\n"),
                  {{"start", in_folder},
                   {"spool_folder", std::string(kDefaultSpoolFolder)},
                   {"command", form_text(printer_form(PrinterSetting::Kind::Command), true)},
                   {"example", std::string(kRecommendedPrinterExample)}});
    // Without a group `shared` is null, and both the part on sharing and this fourth step are left
    // out.
    if (shared)
        out << filled(_("4. The pupils' accounts need no other umask: every pupil of the group can add\n"
                        "   to the pupil list DATASORT.ASC and put printouts in {spool_folder}; everything\n"
                        "   else the courseware writes only its owner can change.\n"),
                      {{"spool_folder", std::string(kDefaultSpoolFolder)}});
}

}  // namespace

// Looks in the class folder first, so a folder that has its values needs no shipped file at all.
// That look takes the name in any case, while copy_new only notices the exact name; a file that
// turned up in between also counts as Kept.
ReferenceValues give_reference_values(const std::filesystem::path& folder,
                                      const std::vector<std::filesystem::path>& shipped_folders) {
    if (has_reference_values(folder)) return ReferenceValues::Kept;
    auto shipped = shipped_reference_values(shipped_folders);
    if (!shipped) return ReferenceValues::NotShipped;
    return copy_new(*shipped, folder / kReferenceValuesFile) ? ReferenceValues::Copied : ReferenceValues::Kept;
}

int prepare_class_folder(const ClassFolderRequest& request, const std::vector<std::filesystem::path>& shipped_folders,
                         std::ostream& out, std::ostream& errors) {
    const std::filesystem::path& folder = request.folder;
    // Failures name the folder as it was typed; the text on success names the full path, which
    // holds from any folder.
    Fields named = {{"folder", folder.string()}};
    try {
        // The group is checked before anything is made.
        std::optional<ClassGroup> group;
        if (request.group) group = class_group(*request.group);
        std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
        if (full.filename().empty()) full = full.parent_path();  // "klas/" is the folder klas
        // A folder that exists already is no error here, so one made earlier without a group can
        // still be shared by a later call.
        std::filesystem::create_directories(full);
        UniqueFd opened = open_folder(full);
        // Shared while it is still to be filled, through the opened folder rather than its path,
        // so it is this same folder that the later steps work on.
        if (group) share_folder(opened.get(), full.string(), group->id);
        ReferenceValues values = give_reference_values(full, shipped_folders);
        if (values == ReferenceValues::NotShipped) {
            errors << "velmorante: "
                   << filled(_("the shipped {file} is not found; install the courseware again."),
                             {{"file", kReferenceValuesFile}})
                   << "\n";
            return 1;
        }
        OperationGate class_gate;
        std::vector<std::string> not_mine = make_class_files(FileService(class_gate, full), opened.get());
        std::optional<Sharing> shared;
        if (group) {
            // The settings file is written before share_files goes over the folder, so that it is
            // there along with the values and class files by then.
            shared = Sharing{group->name, write_explained_settings(opened.get()), {}};
            OperationGate gate;
            shared->not_mine = share_files(FileService(gate, full), opened.get(), group->id);
        }
        next_steps(out, full, values == ReferenceValues::Copied, shared ? &*shared : nullptr);
        for (const std::string& name : not_mine) out << another_accounts(name);
        return 0;
    } catch (const ClassFolderProblem& e) {
        errors << "velmorante: " << e.what() << "\n";
    } catch (const std::system_error& e) {  // std::filesystem_error too
        // The code's own message is used instead of what(), as the sentence around it already
        // names the folder.
        named.emplace_back("error", e.code().message());
        errors << "velmorante: " << filled(_("the class folder {folder} cannot be prepared: {error}"), named) << "\n";
    } catch (const BasicError& e) {
        named.emplace_back("error", e.what());
        errors << "velmorante: " << filled(_("the class folder {folder} cannot be read: {error}"), named) << "\n";
    }
    return 1;
}

}  // namespace vm
