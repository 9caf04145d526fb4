/*
 * Forks a child that locks the whole index and then blocks on a pipe until the parent closes its
 * end. A real second process is needed because fcntl locks belong to a process and never conflict
 * within one.
 */
#include "results/other_pc.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace vm::test {

OtherPc::OtherPc(const std::filesystem::path& index, const std::optional<Account>& account) {
    int ready[2], release[2];
    // Close-on-exec keeps programs the test starts from inheriting the write end of `release`,
    // which would hold back the end of file the child waits for.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        if (account && !become(*account)) ::_exit(1);
        int fd = account ? ::open(index.c_str(), O_RDONLY | O_NOFOLLOW) : ::open(index.c_str(), O_RDWR | O_CREAT, 0666);
        struct flock lock {};
        lock.l_type = account ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
        char c = 'L';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        [[maybe_unused]] ssize_t n = ::read(release[0], &c, 1);  // until told, or the test ends
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char c = 0;
    // A child that failed exits without writing, so the read gives 0 and holding_ stays false.
    holding_ = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
}

void OtherPc::let_go() {
    if (release_ < 0) return;
    ::close(release_);
    release_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace vm::test
