/*
 * Stores a set of overview files under names that share one minute and one number. It tries
 * numbers until all the names are free, writes and syncs each file in staged form, and then places
 * them in order. A name that turns out to be taken while placing ends the call with an error,
 * without trying the next number.
 */
#include "overview/overview_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "services/files/posix_io.h"
#include "services/printer/printout_file_name.h"
#include "services/files/staged_file.h"
#include "services/files/work_folder.h"

namespace vm {
namespace {

// Far more overviews than anyone makes in a minute.
constexpr int kMostAttempts = 100;

// The number goes before the extension: attempt 2 of "klasoverzicht.pdf" ends in
// "_klasoverzicht-2.pdf". `kind` must contain a dot, as substr throws when rfind finds none.
std::string file_name(const std::tm& minute, const std::string& kind, int attempt) {
    size_t dot = kind.rfind('.');
    std::string number = attempt > 1 ? "-" + std::to_string(attempt) : "";
    return minute_stamp(minute) + "_" + kind.substr(0, dot) + number + kind.substr(dot);
}

// A symlink counts as taken even where its target is gone, because the link itself is examined. An
// error other than ENOENT is thrown, not read as a free name.
bool taken(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return true;
    if (errno != ENOENT) throw_errno("stat");
    return false;
}

}  // namespace

std::vector<std::string> write_overview_files(const std::filesystem::path& class_folder, const std::tm& minute,
                                              const std::vector<OverviewFile>& files) {
    UniqueFd folder = open_folder(class_folder);
    UniqueFd overview = open_work_folder(folder.get(), kOverviewFolder);
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        std::vector<std::string> names;
        bool free = true;
        for (const OverviewFile& file : files) {
            names.push_back(file_name(minute, file.kind, attempt));
            free = free && !taken(overview.get(), names.back());
        }
        // One taken name moves the whole set to the next number, so that the files of one overview
        // stay recognisable as a set.
        if (!free) continue;
        // All are written and on the disk before any is placed, and a name
        // taken meanwhile takes back those placed, so that a failure leaves none.
        std::vector<std::unique_ptr<StagedFile>> staged;
        for (size_t k = 0; k < files.size(); ++k) {
            staged.push_back(
                std::make_unique<StagedFile>(overview.get(), names[k], StagedFile::Placing::OnlyIfMissing));
            write_all(staged.back()->fd(), files[k].bytes);
        }
        for (auto& file : staged)
            if (::fsync(file->fd()) != 0) throw std::system_error(errno, std::generic_category(), "fsync");
        for (size_t k = 0; k < staged.size(); ++k) {
            if (staged[k]->place()) continue;
            for (size_t placed = 0; placed < k; ++placed) ::unlinkat(overview.get(), names[placed].c_str(), 0);
            throw std::system_error(EEXIST, std::generic_category(), "place");
        }
        return names;
    }
    throw std::system_error(EEXIST, std::generic_category(), "name");
}

}  // namespace vm
