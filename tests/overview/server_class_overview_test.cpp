// The class overview of a class folder on the school's WebDAV server (the
// test's own apache2 on the README's configuration, and a server without
// locks, lighttpd): the same overview as of that folder copied to disk,
// written into the current folder, and a clear answer when the server wants
// a login or does not answer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <regex>

#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/shared_keys.h"
#include "support/lockless_webdav_server.h"
#include "support/webdav_server.h"

namespace vm::test {
namespace {

// The one file of that kind in `folder`'s overzicht.
std::filesystem::path written(const std::filesystem::path& folder, const std::string& kind) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "overzicht"))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d_)" + kind)))
            found.push_back(entry);
    if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " files " + kind);
    return found[0];
}

// The PDF's text with its heading's line (the class folder's name, the minute) left out.
std::string pdf_text(const std::filesystem::path& pdf, std::string& heading) {
    std::string text = command_output("pdftotext -q -layout " + shell_quote(pdf.string()) + " -");
    std::smatch found;
    if (std::regex_search(text, found, std::regex("Klasmap [^\n]*"))) heading = found.str();
    return std::regex_replace(text, std::regex("Klasmap [^\n]*"), "Klasmap");
}

// A home folder whose ~/.netrc gives the teacher's login for the server.
void give_login(const Runner& runner) {
    std::filesystem::create_directory(runner.folder() / "home");
    runner.write_file("home/.netrc", std::string("machine 127.0.0.1 login ") + WebdavServer::kTeacher + " password " +
                                         WebdavServer::password(WebdavServer::kTeacher) + "\n");
    std::filesystem::permissions(runner.folder() / "home/.netrc", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Both kinds of server: Apache with its locks, lighttpd without.
struct ServerKind {
    const char* name;
    std::unique_ptr<ClassFolderServer> (*start)();
};
const ServerKind kServerKinds[] = {
    {"Apache", [] { return std::unique_ptr<ClassFolderServer>(std::make_unique<WebdavServer>()); }},
    {"LocklessLighttpd", [] { return std::unique_ptr<ClassFolderServer>(std::make_unique<LocklessWebdavServer>()); }},
};

void PrintTo(const ServerKind& kind, std::ostream* out) { *out << kind.name; }

class ServerClassOverview : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerClassOverview, IsTheOverviewOfTheSameFolderOnDisk) {
    std::unique_ptr<ClassFolderServer> started = GetParam().start();
    ClassFolderServer& server = *started;
    if (!server.available()) GTEST_SKIP() << server.reason();
    Runner lessons;
    lessons.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    for (const char* pupil : {"jansen", "bakker", "jansen"}) {
        RunResult r = lessons.run(known_lesson_keys(pupil) + kCloseTheLessonAndStop);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    Runner on_disk;
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(lessons.folder())) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "velmorante.ini" || name.rfind("std", 0) == 0) continue;
        server.put_file(name, read_file(entry.path()));
        on_disk.write_file(name, read_file(entry.path()));
        ++copied;
    }
    ASSERT_GE(copied, 4) << "the references, the index and the three lessons' files";
    // Each file a day and an hour apart from the others, on the server as on
    // disk: the copy keeps the server's times, which the overview gives.
    int hours = 0;
    for (const auto& entry : std::filesystem::directory_iterator(on_disk.folder())) {
        if (!entry.is_regular_file() || !std::filesystem::exists(server.folder() / entry.path().filename())) continue;
        auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(25 * ++hours);
        std::filesystem::last_write_time(entry.path(), time);
        std::filesystem::last_write_time(server.folder() / entry.path().filename(), time);
    }
    server.put_file("velmorante.ini", "teacher_code = GEHEIM\n");  // the teacher's, not the overview's
    on_disk.write_file("velmorante.ini", "teacher_code = GEHEIM\n");

    Runner teacher;
    give_login(teacher);
    teacher.use_environment({"HOME=" + (teacher.folder() / "home").string()});
    RunResult from_server = teacher.run_program({"--class-overview", server.url()});
    ASSERT_EQ(from_server.status, 0) << from_server.standard_error;
    EXPECT_NE(from_server.standard_output.find("Klasoverzicht van 2 leerlingen geschreven in " +
                                               (teacher.folder() / "overzicht").string() + ":\n"),
              std::string::npos)
        << from_server.standard_output;
    RunResult from_disk = on_disk.run_program({"--class-overview", on_disk.folder().string()});
    ASSERT_EQ(from_disk.status, 0) << from_disk.standard_error;

    for (const char* csv : {"leerlingen\\.csv", "maten\\.csv"})
        EXPECT_EQ(read_file(written(teacher.folder(), csv)), read_file(written(on_disk.folder(), csv))) << csv;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%d-%m-%Y", &local);
    std::string pupils = read_file(written(teacher.folder(), "leerlingen\\.csv"));
    EXPECT_EQ(pupils.find(today), std::string::npos) << "no lesson dated by the copy:\n" << pupils;
    std::string server_heading, disk_heading;
    EXPECT_EQ(pdf_text(written(teacher.folder(), "klasoverzicht\\.pdf"), server_heading),
              pdf_text(written(on_disk.folder(), "klasoverzicht\\.pdf"), disk_heading));
    EXPECT_EQ(server_heading.rfind("Klasmap " + server.url() + ",", 0), 0u) << server_heading;
    EXPECT_EQ(std::filesystem::exists(server.folder() / "overzicht"), false) << "nothing written on the server";
}

TEST_P(ServerClassOverview, WithoutALoginSaysSoAndWritesNothing) {
    std::unique_ptr<ClassFolderServer> started = GetParam().start();
    ClassFolderServer& server = *started;
    if (!server.available()) GTEST_SKIP() << server.reason();
    server.put_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    Runner teacher;
    std::filesystem::create_directory(teacher.folder() / "home");
    teacher.use_environment({"HOME=" + (teacher.folder() / "home").string()});
    RunResult r = teacher.run_program({"--class-overview", server.url()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.standard_error, "velmorante: het klasoverzicht is niet gemaakt: de server wil een login voor " +
                                    server.url() +
                                    " (401): zet die in ~/.netrc, of start de opdracht in een terminal, dan wordt "
                                    "ernaar gevraagd.\nEr is niets geschreven.\n");
    EXPECT_FALSE(std::filesystem::exists(teacher.folder() / "overzicht"));
}

INSTANTIATE_TEST_SUITE_P(BothServers, ServerClassOverview, ::testing::ValuesIn(kServerKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServerClassOverviewAddress, ALoginInTheAddressIsRefusedUnsent) {
    Runner teacher;
    RunResult r = teacher.run_program({"--class-overview", "http://docent:geheim@127.0.0.1:9/klasmap/"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.standard_error, "velmorante: het klasoverzicht is niet gemaakt: http://127.0.0.1:9/klasmap/ bevat een "
                                "login: geef die liever in ~/.netrc of op de terminal.\nEr is niets geschreven.\n");
}

TEST(ServerClassOverviewAddress, AServerThatDoesNotAnswerEndsItWithinTheBound) {
    // A server that takes the connection and never answers.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/klasmap/3b/";
    Runner teacher;
    auto start = std::chrono::steady_clock::now();
    RunResult r = teacher.run_program({"--class-overview", url});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(listener);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.standard_error, "velmorante: het klasoverzicht is niet gemaakt: de server gaf op " + url +
                                    " binnen 10 seconden geen antwoord.\nEr is niets geschreven.\n");
    EXPECT_GE(seconds, 9.5);
    EXPECT_LT(seconds, 40.0) << "the silence of 10 s, and the program's start on a busy machine";
    EXPECT_FALSE(std::filesystem::exists(teacher.folder() / "overzicht"));
}

}  // namespace
}  // namespace vm::test
