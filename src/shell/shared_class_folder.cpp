#include "shell/shared_class_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "services/file_service.h"
#include "services/posix_io.h"
#include "services/settings.h"
#include "shell/class_group.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

struct SharedEntry {
    std::string_view name;
    bool any_case;  // as the courseware finds its data files
    bool folder;
    mode_t mode;
    bool teachers;  // only the teacher may change it
};

// The spool folder is the default printer's, where every pupil's printouts go.
constexpr SharedEntry kSharedEntries[] = {
    {kReferenceValuesFile, true, false, 0644, true},
    {kSettingsFile, false, false, 0644, true},
    {"DATASORT.ASC", true, false, 0664, false},  // every pupil's saving adds its record
    {"printer", false, true, 02775, false},
};

constexpr std::string_view kExplainedSettings =
    "# Instellingen van het lesprogramma velmorante voor deze klasmap.\n"
    "# Een instelling is een regel \"sleutel = waarde\"; een regel die met # begint,\n"
    "# is uitleg. Wat hier niet staat, heeft zijn standaardwaarde.\n"
    "#\n"
    "# teacher_code         de leraarcode die de resultaten van les 2 en 3 afsluit\n"
    "#                      (standaard KOLBA)\n"
    "# teacher_access_name  de naam die, in les 3 getypt, het leraarmenu opent\n"
    "#                      (standaard VORK)\n"
    "#     Beide worden onleesbaar gemaakt bewaard. Typ ze hier niet zelf, maar\n"
    "#     zet ze in deze map met: velmorante --set-teacher-code\n"
    "#                        en: velmorante --set-teacher-access-name\n"
    "#\n"
    "# printer              waar de afdrukken heen gaan: spool:MAP zet elke afdruk\n"
    "#                      als bestanden in MAP (standaard spool:printer);\n"
    "#                      command:OPDRACHT geeft elke afdruk aan OPDRACHT, zoals\n"
    "#                      printer = command:lp -d lokaal12\n"
    "# printer_format       wat OPDRACHT krijgt: pdf (standaard) of text\n";

// The entry opened without following a symlink; nothing when it is not
// there as the kind it should be.
UniqueFd open_entry(int folder, const std::string& name, bool is_folder) {
    try {
        return is_folder ? open_subfolder_at(folder, name) : open_regular_at(folder, name, O_RDONLY);
    } catch (const std::system_error& e) {
        int error = e.code().value();
        if (error == ENOENT || error == ENOTDIR || error == ELOOP) return UniqueFd{};
        throw;
    }
}

void set_group_and_mode(int fd, gid_t group, mode_t mode) {
    if (::fchown(fd, static_cast<uid_t>(-1), group) != 0) throw_errno("chown");
    if (::fchmod(fd, mode) != 0) throw_errno("chmod");
}

}  // namespace

void share_folder(int folder, const std::string& shown, gid_t group) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) throw_errno("stat");
    uid_t me = ::geteuid();
    if (st.st_uid != me && me != 0)
        throw ClassFolderProblem("de map " + shown + " is van een ander account; alleen de eigenaar of de " +
                                 "systeembeheerder kan hem tot gedeelde klasmap maken.");
    if (::fchown(folder, me, group) != 0) throw_errno("chown");
    if (::fchmod(folder, kSharedFolderMode) != 0) throw_errno("chmod");
}

std::vector<std::string> share_files(const FileService& files, int folder, gid_t group) {
    std::vector<std::string> not_mine;
    for (const SharedEntry& entry : kSharedEntries) {
        std::optional<std::string> name =
            entry.any_case ? files.find(entry.name) : std::string(entry.name);
        if (!name) continue;
        UniqueFd fd = open_entry(folder, *name, entry.folder);
        if (!fd) continue;
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) throw_errno("stat");
        if (st.st_uid == ::geteuid())
            set_group_and_mode(fd.get(), group, entry.mode);
        else if (entry.teachers)
            not_mine.push_back(*name);
    }
    return not_mine;
}

bool write_explained_settings(int folder) {
    UniqueFd file;
    try {
        file = open_regular_at(folder, kSettingsFile, O_WRONLY | O_CREAT | O_EXCL);
    } catch (const std::system_error& e) {
        if (e.code().value() == EEXIST) return false;
        throw;
    }
    write_all(file.get(), kExplainedSettings);
    file.close();
    return true;
}

}  // namespace vm
