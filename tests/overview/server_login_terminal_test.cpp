// The class overview of a server folder for a teacher without ~/.netrc, on
// a real terminal (a pseudo-terminal the test holds): the program asks for
// the account and the password there, the password not shown, and reads the
// folder with them; a wrong password is told in Dutch and ends the command
// with nothing written. The login is never on the command line.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/webdav_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

// Well beyond the program's start and a server's answer on a busy machine;
// each wait ends as soon as what it waits for is there.
constexpr auto kPatience = 30s;

class Terminal {
public:
    Terminal() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pseudo-terminal");
    }
    ~Terminal() {
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    void type(const std::string& keys) const {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads what the program writes until `text` has come; false when it has not in time.
    bool read_until(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (shown.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd output{master_, POLLIN, 0};
            if (left <= 0ms || ::poll(&output, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            shown.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // Takes what the program wrote before it ended.
    void drain() {
        pollfd output{master_, POLLIN, 0};
        char buffer[4096];
        for (ssize_t n; ::poll(&output, 1, 0) > 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<size_t>(n));
    }
    // Whether the terminal shows what is typed, as the program has set it.
    bool echoes() const {
        termios settings{};
        return ::tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & ECHO);
    }
    // Until the program has turned the echo off; false when it has not in time.
    bool until_silent() const {
        for (auto deadline = std::chrono::steady_clock::now() + kPatience; echoes();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    std::string shown;  // all the program wrote, as the terminal got it

private:
    int master_ = -1;
    int slave_ = -1;
};

std::string command_line_of(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct Dialogue {
    std::optional<int> status;
    std::string shown;
    std::string command_line;
    bool echo_restored = false;
};

// The overview of the server's folder asked for on the terminal, by a
// teacher without ~/.netrc who types `user` and `password` when asked.
Dialogue overview_on_the_terminal(const WebdavServer& server, const Runner& teacher, const std::string& user,
                                  const std::string& password) {
    std::filesystem::create_directory(teacher.folder() / "home");
    Terminal terminal;
    Launch launch;
    launch.argv = {VM_PROGRAM, "--class-overview", server.url()};
    launch.folder = teacher.folder();
    launch.environment = {"HOME=" + (teacher.folder() / "home").string()};
    launch.descriptors = {terminal.slave(), terminal.slave(), terminal.slave(), -1};
    launch.own_terminal = true;
    Process program(launch);
    Dialogue seen;
    std::string asked = "De server vraagt een login voor " + server.url() + ".\r\nGebruikersnaam: ";
    if (!terminal.read_until(asked)) {
        seen.shown = terminal.shown;
        return seen;
    }
    // What anybody on the computer sees of the command while it asks: what was given, no login.
    seen.command_line = command_line_of(program.pid());
    terminal.type(user + "\r");
    if (terminal.read_until("Wachtwoord: ") && terminal.until_silent()) terminal.type(password + "\r");
    seen.status = program.wait_for_exit(kPatience);
    terminal.drain();
    seen.shown = terminal.shown;
    seen.echo_restored = terminal.echoes();
    return seen;
}

// A server whose class folder holds the references and one pupil's lesson.
void fill(const WebdavServer& server) {
    Runner lessons;
    lessons.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    RunResult r = lessons.run(known_lesson_keys("jansen") + kCloseTheLessonAndStop);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    for (const auto& entry : std::filesystem::directory_iterator(lessons.folder())) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name == "MEETGEGE.VES" || name == "datasort.asc" || name.ends_with(".geg")))
            server.put_file(name, read_file(entry.path()));
    }
}

const std::string kCommandLine = std::string(VM_PROGRAM) + '\0' + "--class-overview" + '\0';

TEST(ServerLoginOnTheTerminal, TheTypedLoginReadsTheFolderAndThePasswordIsNotShown) {
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    fill(server);
    Runner teacher;
    const std::string password = WebdavServer::password(WebdavServer::kTeacher);
    Dialogue seen = overview_on_the_terminal(server, teacher, WebdavServer::kTeacher, password);
    ASSERT_TRUE(seen.status) << "the program did not end within the bound; the terminal shows:\n" << seen.shown;
    EXPECT_EQ(*seen.status, 0) << seen.shown;
    EXPECT_EQ(seen.command_line, kCommandLine + server.url() + '\0');
    EXPECT_NE(seen.shown.find("Gebruikersnaam: docent\r\nWachtwoord: \r\n"), std::string::npos)
        << "the account shown, the password not:\n" << seen.shown;
    EXPECT_EQ(seen.shown.find(password), std::string::npos) << seen.shown;
    EXPECT_NE(seen.shown.find("Klasoverzicht van 1 leerling geschreven in " + (teacher.folder() / "overzicht").string()),
              std::string::npos)
        << seen.shown;
    EXPECT_TRUE(seen.echo_restored) << "the terminal shows what is typed again";
}

TEST(ServerLoginOnTheTerminal, AWrongPasswordIsToldAndNothingIsWritten) {
    WebdavServer server;
    if (!server.available()) GTEST_SKIP() << server.reason();
    fill(server);
    Runner teacher;
    Dialogue seen = overview_on_the_terminal(server, teacher, WebdavServer::kTeacher, "verkeerd");
    ASSERT_TRUE(seen.status) << "the program did not end within the bound; the terminal shows:\n" << seen.shown;
    EXPECT_EQ(*seen.status, 1) << seen.shown;
    EXPECT_EQ(seen.command_line, kCommandLine + server.url() + '\0');
    EXPECT_NE(seen.shown.find("Wachtwoord: \r\nvelmorante: het klasoverzicht is niet gemaakt: de server weigert de login "
                              "van docent voor " +
                              server.url() +
                              " (401): de gebruikersnaam of het wachtwoord klopt niet.\r\nEr is niets geschreven.\r\n"),
              std::string::npos)
        << seen.shown;
    EXPECT_EQ(seen.shown.find("verkeerd"), std::string::npos) << seen.shown;
    EXPECT_FALSE(std::filesystem::exists(teacher.folder() / "overzicht"));
    EXPECT_TRUE(seen.echo_restored) << "the terminal shows what is typed again";
}

}  // namespace
}  // namespace vm::test
