#pragma once
// A WebDAV server without locks (class 1 only) of the test's own: Debian's
// lighttpd with mod_webdav in the foreground on 127.0.0.1 and a free port,
// on tests/support/klasmap-lighttpd.conf (which says what it does and does
// not do), with its logs and one class folder in a scratch folder and the
// accounts of WebdavServer. Writes there are guarded by ETags alone.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/local_server.h"
#include "support/scratch_folder.h"
#include "support/webdav_server.h"

namespace vm::test {

class LocklessWebdavServer : public ClassFolderServer {
public:
    explicit LocklessWebdavServer(const std::vector<std::string>& pupils = {"piet", "klaas", "anna"});
    ~LocklessWebdavServer();
    LocklessWebdavServer(const LocklessWebdavServer&) = delete;
    LocklessWebdavServer& operator=(const LocklessWebdavServer&) = delete;

    std::string url() const override;
    std::filesystem::path folder() const override { return scratch_ / "www/klasmap/3b"; }
    void put_file(const std::string& name, const std::string& contents) const override;
    // Stops the server, which writes out its access log, and waits until it has ended.
    void stop();
    // The requests it answered, one line each ("127.0.0.1 piet \"PUT /klasmap/3b/X.geg HTTP/1.1\" 201"), once stopped.
    std::vector<std::string> requests() const;

private:
    ScratchFolder scratch_;
    LocalServer server_;
};

}  // namespace vm::test
