#include "shell/class_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "class_files/file_names.h"
#include "class_files/pupil_index_layout.h"
#include "overview/overview_files.h"
#include "services/files/file_service.h"
#include "services/files/posix_io.h"
#include "services/files/staged_file.h"
#include "services/files/work_folder.h"
#include "services/printer/printer_setting.h"

namespace vm {
namespace {

mode_t index_mode(int folder) { return is_shared_folder(folder) ? kGroupFileMode : kOwnFileMode; }

// The index as it stands: the records of a regular file, nothing of anything else.
std::string records_of(const FileService& files, const std::string& name) {
    std::optional<std::string> regular = files.find(name);
    if (!regular) return {};
    std::vector<uint8_t> bytes = files.read_records(*regular, kPupilRecordLength);
    return std::string(bytes.begin(), bytes.end());
}

// The pupil index, this account's: made empty when missing; one of another
// account's, or a symlink, pipe or socket in its place, replaced by a file of
// this account's with the records it holds (in a sticky folder only its owner
// can do so); this account's given its mode. A folder in its place is left
// for the teacher to remove.
bool make_index(const FileService& files, int folder) {
    std::optional<FileService::Entry> taken;
    for (FileService::Entry& entry : files.entries_matching(kPupilIndexOpenedAs)) taken = std::move(entry);
    if (!taken) {
        try {
            UniqueFd made = open_regular_at(folder, kPupilIndexFile, O_RDWR | O_CREAT | O_EXCL);
            set_mode(made.get(), index_mode(folder));
        } catch (const std::system_error& e) {
            if (e.code().value() != EEXIST) throw;
        }
        return true;
    }
    struct stat st {};
    if (::fstatat(folder, taken->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) throw_errno("stat");
    if (S_ISDIR(st.st_mode)) return false;
    if (taken->regular && st.st_uid == ::geteuid()) {
        set_mode(open_regular_at(folder, taken->name, O_RDONLY).get(), index_mode(folder));
        return true;
    }
    std::string records = records_of(files, taken->name);
    StagedFile replacement(folder, taken->name, StagedFile::Placing::Replace);
    write_all(replacement.fd(), records);
    set_mode(replacement.fd(), index_mode(folder));
    replacement.place();
    set_mode(open_regular_at(folder, taken->name, O_RDONLY).get(), index_mode(folder));
    return true;
}

}  // namespace

std::vector<std::string> make_class_files(const FileService& files, int folder) {
    std::vector<std::string> not_mine;
    if (!make_index(files, folder)) not_mine.push_back(kPupilIndexOpenedAs);
    for (const std::string& name : {std::string(kDefaultSpoolFolder), std::string(kOverviewFolder)}) {
        try {
            open_work_folder(folder, name);
        } catch (const ForeignFolder&) {
            not_mine.push_back(name);
        }
    }
    return not_mine;
}

}  // namespace vm
