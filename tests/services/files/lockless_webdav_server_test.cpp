// The WebDAV server without locks that the tests of the ETag path use
// (lighttpd's mod_webdav): it says it has no locks, and its ETags guard
// every write, so that pupils adding to one index at once lose nothing.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <algorithm>
#include <iostream>
#include <regex>
#include <set>
#include <thread>

#include "support/lockless_webdav_server.h"
#include "support/runner.h"

namespace vm::test {
namespace {

// The answer's ETag header ("\"1234\""); empty when it has none.
std::string etag(const HttpAnswer& answer) {
    // The leading line break ties the match to the start of a header line, so a header whose name
    // merely ends in ETag is not taken. Case is ignored, as header names have none. The quotes
    // stay in the result, which can therefore go into If-Match unchanged.
    std::smatch found;
    return std::regex_search(answer.headers, found, std::regex("\r\nETag: *([^\r\n]+)", std::regex::icase)) ? found[1].str() : "";
}

TEST(LocklessWebdav, SaysDavClassOneAndRefusesLocks) {
    LocklessWebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("datasort.asc", "");
    HttpAnswer options = http_request("OPTIONS", server.url(), "piet");
    EXPECT_EQ(options.status, 200);
    std::smatch dav;
    ASSERT_TRUE(std::regex_search(options.headers, dav, std::regex("\r\nDAV: *([^\r\n]*)", std::regex::icase))) << options.headers;
    EXPECT_EQ(dav[1].str(), "1,3") << "class 1 (and RFC 4918's 3), no 2: no locks";
    // A well-formed request for an exclusive write lock on a file that exists, so neither a
    // missing file nor a malformed body explains the refusal.
    HttpAnswer lock = http_request("LOCK", server.url() + "datasort.asc", "piet", {"Timeout: Second-30"},
                                   "<?xml version=\"1.0\"?><D:lockinfo xmlns:D=\"DAV:\"><D:lockscope><D:exclusive/>"
                                   "</D:lockscope><D:locktype><D:write/></D:locktype></D:lockinfo>");
    EXPECT_GE(lock.status, 400) << lock.headers;
}

TEST(LocklessWebdav, EveryWriteIsGuardedByTheETag) {
    LocklessWebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    const std::string file = server.url() + "JANSEN.geg";
    // If-None-Match: * lets a PUT through only while no file has the name: the first gets 201
    // (created), the second 412 (precondition failed) and leaves the content alone.
    HttpAnswer created = http_request("PUT", file, "piet", {"If-None-Match: *"}, "een\r\n");
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(http_request("PUT", file, "klaas", {"If-None-Match: *"}, "twee\r\n").status, 412) << "a second JANSEN numbers its file";
    HttpAnswer read = http_request("GET", file, "anna");
    EXPECT_EQ(read.body, "een\r\n");
    ASSERT_FALSE(etag(read).empty()) << read.headers;
    // A writer can go on from the ETag its own PUT returned, without another GET; HEAD and
    // PROPFIND must name the same one.
    EXPECT_EQ(etag(read), etag(created)) << "the PUT's ETag is the file's";
    EXPECT_EQ(etag(http_request("HEAD", file, "anna")), etag(read));
    HttpAnswer listing = http_request("PROPFIND", file, "anna", {"Depth: 0"});
    EXPECT_NE(listing.body.find("<D:getetag>" + etag(read) + "</D:getetag>"), std::string::npos) << listing.body;

    // Writes of the same size in the same second each give a new ETag, and an old one no longer matches.
    std::set<std::string> seen = {etag(read)};
    std::string current = etag(read);
    // Each text is five bytes, like the "een" line before it, so neither size nor a time in whole
    // seconds tells the versions apart.
    for (const char* text : {"aaa\r\n", "bbb\r\n", "ccc\r\n", "ddd\r\n"}) {
        HttpAnswer written = http_request("PUT", file, "piet", {"If-Match: " + current}, text);
        EXPECT_EQ(written.status, 204) << text;
        // Sent before current moves on, so it carries the ETag that piet's write has just used up.
        // A 412 here is what keeps klaas from overwriting a change he has not read.
        EXPECT_EQ(http_request("PUT", file, "klaas", {"If-Match: " + current}, "oud\r\n").status, 412) << text;
        current = etag(written);
        EXPECT_TRUE(seen.insert(current).second) << current << " came twice";
    }
    EXPECT_EQ(http_request("GET", file, "anna").body, "ddd\r\n");
    EXPECT_EQ(http_request("PUT", server.url() + "NIEUW.geg", "piet", {"If-Match: " + current}, "x").status, 412)
        << "If-Match of a file that is not there";
    // An ETag that does not match must stop a deletion too; the GET after it shows the file is
    // still there.
    EXPECT_EQ(http_request("DELETE", file, "docent", {"If-Match: \"0\""}).status, 412);
    EXPECT_EQ(http_request("GET", file, "anna").status, 200);
}

// Twelve pupils add their line to the index at once, each reading it with
// its ETag and writing it with If-Match, reading again on 412.
TEST(LocklessWebdav, PupilsAddingToOneIndexAtOnceLoseNoLine) {
    constexpr int kPupils = 12;
    std::vector<std::string> pupils;
    for (int i = 0; i < kPupils; ++i) pupils.push_back("leerling" + std::to_string(i));
    // The server is given the pupils' names because each thread logs in as its own pupil.
    LocklessWebdavServer server(pupils);
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("datasort.asc", "");
    const std::string index = server.url() + "datasort.asc";
    // libcurl's global set-up is not thread-safe in every build, so it is done once, before any
    // thread starts.
    ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    // Sized beforehand, with each thread touching only its own element, so the counts need no
    // lock. They are read after the joins.
    std::vector<int> refused(kPupils, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPupils; ++i)
        threads.emplace_back([&, i] {
            // A 412 means another write landed between this pupil's GET and PUT. Each pupil stops
            // after one success, so the 11 others should cause at most 11 refusals; 200 is a
            // generous bound that still ends the loop if the server refuses forever.
            for (int attempt = 0; attempt < 200; ++attempt) {
                HttpAnswer read = http_request("GET", index, pupils[i]);
                HttpAnswer written =
                    http_request("PUT", index, pupils[i], {"If-Match: " + etag(read)}, read.body + pupils[i] + "\r\n");
                // Anything but 412 ends the thread, an error as well as a success. An error is not
                // reported here but shows below as a missing line.
                if (written.status != 412) return;
                ++refused[i];
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::string kept = read_file(server.folder() / "datasort.asc");
    // The line end is part of the search, so "leerling1" is not found inside "leerling10".
    // Together with the count of 12 line ends this rules out both lost and doubled lines.
    for (const std::string& pupil : pupils)
        EXPECT_NE(kept.find(pupil + "\r\n"), std::string::npos) << pupil << " lost:\n" << kept;
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), kPupils) << kept;
    int retries = 0;
    for (int r : refused) retries += r;
    // Printed and not checked, since the number of collisions depends on timing.
    std::cout << "12 pupils at once: " << retries << " writes refused with 412 and done again\n";
}

TEST(LocklessWebdav, AsksForALoginButNotForThePagesQuestionBeforehand) {
    LocklessWebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("MEETGEGE.VES", "maten\r\n");
    const std::string file = server.url() + "MEETGEGE.VES";
    const std::string origin = std::string("Origin: ") + WebdavServer::kPageOrigin;
    HttpAnswer refused = http_request("GET", file, "", {origin});
    EXPECT_EQ(refused.status, 401);
    EXPECT_NE(refused.headers.find(std::string("Access-Control-Allow-Origin: ") + WebdavServer::kPageOrigin), std::string::npos)
        << "the page may read that it must log in\n" << refused.headers;
    EXPECT_EQ(http_request("GET", file, "piet").status, 200);
    // A browser sends this preflight question without credentials, so it must be answered without
    // a login, while the same file's GET was refused with 401.
    HttpAnswer preflight = http_request("OPTIONS", file, "", {origin, "Access-Control-Request-Method: PUT"});
    EXPECT_EQ(preflight.status, 200);
    // The page's script needs credentials allowed to send its login across origins, and can read
    // the ETag only where that header is exposed.
    for (const std::string& header : {std::string("Access-Control-Allow-Origin: ") + WebdavServer::kPageOrigin,
                                     std::string("Access-Control-Allow-Credentials: true"),
                                     std::string("Access-Control-Expose-Headers: DAV, ETag")})
        EXPECT_NE(preflight.headers.find(header), std::string::npos) << header << "\n" << preflight.headers;
    // Stopped before the log is read, as a running server may still hold lines in its buffer.
    server.stop();
    std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u) << "its access log counts every request";
    // The second request is piet's GET, between the refused one and the preflight. A count of
    // three also shows that put_file leaves no line in the log.
    EXPECT_EQ(requests[1], "127.0.0.1 piet \"GET /klasmap/3b/MEETGEGE.VES HTTP/1.1\" 200");
}

}  // namespace
}  // namespace vm::test
