#include "services/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace vm {
namespace {

// Makes the renames and links in the folder lasting; a folder that cannot
// be flushed still holds the file.
void flush_folder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) ::fsync(directory.get());
}

// File systems without hard links (some SMB shares) refuse link(2) with one of these.
bool links_unsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Puts `temporary` at `final` unless a file is there: by a hard link, which
// fails when the name exists; where there are none, by creating the final
// name exclusively and renaming over that claim.
bool place_if_missing(const std::filesystem::path& temporary, const std::filesystem::path& final_path) {
    if (::link(temporary.c_str(), final_path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (!links_unsupported(errno)) throw_errno("link");
    int claim = ::open(final_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0) {
        if (errno == EEXIST) return false;
        throw_errno("open");
    }
    ::close(claim);
    if (::rename(temporary.c_str(), final_path.c_str()) != 0) {
        int error = errno;
        ::unlink(final_path.c_str());
        errno = error;
        throw_errno("rename");
    }
    return true;
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path final_path, Placing placing, mode_t mode)
    : final_(std::move(final_path)), placing_(placing) {
    std::string name = final_.string() + ".XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw_errno("mkostemp");
    temporary_ = name;
    file_ = UniqueFd(fd);
    if (::fchmod(fd, mode) != 0) {
        int error = errno;
        ::unlink(temporary_.c_str());
        throw std::system_error(error, std::generic_category(), "fchmod");
    }
}

StagedFile::~StagedFile() {
    if (!placed_) ::unlink(temporary_.c_str());
}

bool StagedFile::place() {
    if (::fsync(file_.get()) != 0) throw_errno("fsync");
    file_.close();
    if (placing_ == Placing::Replace) {
        if (::rename(temporary_.c_str(), final_.c_str()) != 0) throw_errno("rename");
    } else if (!place_if_missing(temporary_, final_)) {
        return false;
    }
    placed_ = true;
    flush_folder(final_);
    return true;
}

}  // namespace vm
