// The school's Apache configuration of one class folder as the README gives
// it, on a real apache2: who may do what in the class folder, and the
// WebDAV suite litmus against it as the teacher.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <regex>

#include "support/runner.h"
#include "support/webdav_server.h"

namespace vm::test {
namespace {

constexpr const char* kTeacher = WebdavServer::kTeacher;
// Asks for an exclusive write lock, so a second LOCK on the same file is refused while the first
// one holds.
const std::string kLockBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:lockinfo xmlns:D=\"DAV:\"><D:lockscope><D:exclusive/>"
    "</D:lockscope><D:locktype><D:write/></D:locktype><D:owner>velmorante</D:owner></D:lockinfo>\n";

// The lock token of a LOCK's answer ("opaquelocktoken:..."); empty when none.
std::string lock_token(const HttpAnswer& answer) {
    // Header names may come in any case, hence icase. The group leaves out the angle brackets, so
    // a caller puts them back when it sends the token in If or Lock-Token.
    std::smatch found;
    return std::regex_search(answer.headers, found, std::regex("Lock-Token: <([^>]+)>", std::regex::icase)) ? found[1].str()
                                                                                                           : "";
}

// One row of the table of rights: who asks what of which file, and the status that must come back.
struct Request {
    // An empty account stands for a request without a login, which the server answers with 401.
    const char* account;
    const char* method;
    // Appended to the folder's URL; an empty name asks for the class folder itself.
    const char* name;
    std::vector<std::string> headers;
    long status;  // what the server answers
};

// Runs a table of requests against one server. The rows share its files and run in order, so a
// later row may rest on what an earlier one made or removed.
TEST(KlasmapApache, EachAccountMayDoWhatTheClassFolderNeedsAndNoMore) {
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("MEETGEGE.VES", "references\r\n");
    server.put_file("JANSEN.geg", "results\r\n");
    server.put_file("datasort.asc", "");
    server.put_file("velmorante.ini", "printer = cups\n");
    // JANSEN.geg has to exist until the teacher deletes it: the PUT with "If-None-Match: *" gets
    // 412 because the file is there, while the same PUT of PIETERS.geg makes a new file and gets
    // 201. The teacher's DELETE of PIETERS.geg needs that new file, and anna's 404 at the end
    // shows that it is gone.
    const std::vector<Request> requests = {
        {"", "GET", "MEETGEGE.VES", {}, 401},
        {"piet", "PROPFIND", "", {"Depth: 1"}, 207},
        {"piet", "GET", "MEETGEGE.VES", {}, 200},
        {"piet", "GET", "JANSEN.geg", {}, 200},
        {"piet", "PUT", "MEETGEGE.VES", {}, 403},
        {"piet", "DELETE", "JANSEN.geg", {}, 403},
        {"piet", "DELETE", "datasort.asc", {}, 403},
        {"piet", "PUT", "JANSEN.geg", {}, 403},                          // another's results, overwritten
        {"piet", "PUT", "JANSEN.geg", {"If-None-Match: *"}, 412},        // a second JANSEN numbers its file
        {"piet", "PUT", "PIETERS.geg", {"If-None-Match: *"}, 201},       // a new results file
        {"piet", "PUT", "index.html", {"If-None-Match: *"}, 403},
        {"piet", "MKCOL", "sub", {}, 403},
        {"piet", "MOVE", "JANSEN.geg", {"Destination: /klasmap/3b/X.geg"}, 403},
        {"piet", "GET", "velmorante.ini", {}, 403},
        {"piet", "PUT", "velmorante.ini", {}, 403},
        {kTeacher, "GET", "velmorante.ini", {}, 200},
        {kTeacher, "PUT", "velmorante.ini", {}, 204},
        {kTeacher, "PUT", "MEETGEGE.VES", {}, 204},
        {kTeacher, "DELETE", "JANSEN.geg", {}, 204},
        {kTeacher, "DELETE", "PIETERS.geg", {}, 204},
        {"anna", "GET", "PIETERS.geg", {}, 404},
    };
    for (const Request& r : requests) {
        // Only a PUT carries a body, the same three characters and line end for every account.
        HttpAnswer answer = http_request(r.method, server.url() + r.name, r.account, r.headers,
                                          std::string(r.method) == "PUT" ? "x\r\n" : "");
        // EXPECT rather than ASSERT, so one wrong answer does not hide the rows after it; the
        // message names the row.
        EXPECT_EQ(answer.status, r.status) << (*r.account ? r.account : "(nobody)") << " " << r.method << " " << r.name
                                           << " " << answer.error << "\n" << answer.body;
    }
    // The file started as "references", so this shows that the teacher's accepted PUT really
    // replaced the contents and did not merely answer 204.
    EXPECT_EQ(read_file(server.folder() / "MEETGEGE.VES"), "x\r\n") << "the teacher's references alone";
}

// Follows a pupil's whole round on the index: LOCK, PUT with the token, UNLOCK, with a second
// pupil trying in between. The order matters, since klaas's 423 answers hold only while piet has
// the lock.
TEST(KlasmapApache, APupilAddsToTheIndexUnderTheLockWhileAnotherWaits) {
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("datasort.asc", "JANSEN\r\n");
    const std::string index = server.url() + "datasort.asc";
    // The index was put there beforehand, so the lock falls on an existing file and the answer is
    // 200; a LOCK on an absent name would create it and answer 201.
    HttpAnswer locked = http_request("LOCK", index, "piet", {"Timeout: Second-30", "Content-Type: application/xml"}, kLockBody);
    ASSERT_EQ(locked.status, 200) << locked.body;
    std::string token = lock_token(locked);
    // The requests below send this token, so the test stops here without one.
    ASSERT_FALSE(token.empty()) << locked.headers;

    EXPECT_EQ(http_request("LOCK", index, "klaas", {"Timeout: Second-30", "Content-Type: application/xml"}, kLockBody).status,
              423);
    EXPECT_EQ(http_request("PUT", index, "klaas", {}, "KLAAS\r\n").status, 423) << "no write beside the lock";
    // The If header hands in the lock token; holding the lock is not enough for a write without
    // it.
    EXPECT_EQ(http_request("PUT", index, "piet", {"If: (<" + token + ">)"}, "JANSEN\r\nPIET\r\n").status, 204);
    EXPECT_EQ(http_request("UNLOCK", index, "piet", {"Lock-Token: <" + token + ">"}).status, 204);
    // Exactly piet's two lines: klaas's refused PUT left nothing behind.
    EXPECT_EQ(http_request("GET", index, "anna").body, "JANSEN\r\nPIET\r\n");

    HttpAnswer again = http_request("LOCK", index, "klaas", {"Timeout: Second-30", "Content-Type: application/xml"}, kLockBody);
    EXPECT_EQ(again.status, 200) << "the index is free again";
}

// A page on another host: the browser's question beforehand is answered
// without a login, and every answer lets that page read it with the login.
TEST(KlasmapApache, APageOnAnotherHostMayAskWithThePupilsLogin) {
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("datasort.asc", "");
    const std::string origin = std::string("Origin: ") + WebdavServer::kPageOrigin;
    // The folder, a file that exists and names this test has not put there: the answer to the
    // question must not depend on the file, since a pupil also writes new ones.
    for (const char* name : {"", "datasort.asc", "MEETGEGE.VES", "NIEUW.geg"}) {
        // A browser sends this question without the login, so a 401 here would keep it from ever
        // sending the PUT itself.
        HttpAnswer preflight = http_request("OPTIONS", server.url() + name, "",
                                            {origin, "Access-Control-Request-Method: PUT"});
        EXPECT_EQ(preflight.status, 200) << name;
        EXPECT_NE(preflight.headers.find("Access-Control-Allow-Methods: GET, HEAD, OPTIONS, PROPFIND, PUT, LOCK"),
                  std::string::npos) << name << "\n" << preflight.headers;
    }
    HttpAnswer read = http_request("GET", server.url() + "datasort.asc", "piet", {origin});
    EXPECT_EQ(read.status, 200);
    // For a request with a login a browser accepts only the page's origin by name, not "*", and
    // only together with the credentials header checked next.
    EXPECT_NE(read.headers.find(std::string("Access-Control-Allow-Origin: ") + WebdavServer::kPageOrigin), std::string::npos);
    EXPECT_NE(read.headers.find("Access-Control-Allow-Credentials: true"), std::string::npos);
    EXPECT_EQ(http_request("GET", server.url() + "datasort.asc", "", {origin}).status, 401) << "no reading without a login";
    // Coming from the other page widens no rights: the pupil still may not write the references.
    EXPECT_EQ(http_request("PUT", server.url() + "MEETGEGE.VES", "piet", {origin}, "x").status, 403);
}

// Debian's WebDAV suite, as the teacher who may do everything.
TEST(KlasmapApache, LitmusPassesAsTheTeacher) {
    // Litmus is an optional tool on the machine, so its absence skips the test instead of failing
    // it.
    if (::access("/usr/bin/litmus", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/litmus (Debian's litmus)";
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    ScratchFolder work;
    int output = ::open((work / "litmus.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Launch launch;
    launch.argv = {"/usr/bin/litmus", server.url(), kTeacher, WebdavServer::password(kTeacher)};
    launch.folder = work.path();
    // Both entries point at one file, so what litmus writes through either is read back together
    // below.
    launch.descriptors = {-1, output, output, -1};
    Process litmus(launch);
    ::close(output);
    // The time limit keeps a hanging suite from blocking the whole test run; the result is empty
    // when litmus has not ended by then.
    std::optional<int> status = litmus.wait_for_exit(std::chrono::seconds(240));
    // Read before the checks, so that each failure message can show what litmus said, even after a
    // timeout.
    std::string said = read_file(work / "litmus.out");
    ASSERT_TRUE(status) << "litmus did not end within 240 s:\n" << said;
    EXPECT_EQ(*status, 0) << said;
    EXPECT_EQ(said.find("FAIL"), std::string::npos) << said;
    // A suite that never ran prints no FAIL either, so each one must have left its summary line.
    for (const char* suite : {"basic", "copymove", "props", "locks", "http"})
        EXPECT_NE(said.find(std::string("summary for `") + suite + "'"), std::string::npos) << suite << " not run:\n" << said;
}

}  // namespace
}  // namespace vm::test
