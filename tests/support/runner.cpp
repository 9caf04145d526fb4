/*
 * Runs the program as a child process in a scratch folder and collects its exit status, its output
 * and the snapshots it leaves. Input and output go through files there, which are read back once
 * the child has ended. A scripted run is a plain run with the headless options added and a check
 * of its standard error afterwards. Choices of account, environment, program or class folder hold
 * for the runs that follow them.
 */
#include "support/runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vm::test {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + path.string());
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string last_lines(const std::filesystem::path& log) {
    try {
        std::string text = read_file(log);
        // A log of 5000 bytes is read from byte 3000 on; a shorter one is returned whole.
        return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    } catch (const std::exception&) {
        return "(no log)";
    }
}

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    // A quote cannot stand inside single quotes, so each one closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

namespace {

// Code points of a UTF-8 string, each kept as its own UTF-8 text.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The first byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so
        // three. The input is taken to be valid UTF-8.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string Snapshot::text_at(int row, int column, int length) const {
    // A row outside the snapshot throws, while a text that runs past the row's end comes back
    // shorter.
    auto chars = characters(rows.at(row - 1));
    std::string out;
    for (int i = column - 1; i < column - 1 + length && i < static_cast<int>(chars.size()); ++i) out += chars[i];
    return out;
}

Runner::Runner() { write_file("velmorante.ini", kPinnedPrinter); }

void Runner::write_file(const std::string& name, const std::string& contents) const {
    scratch_.write(name, contents);
    // Files written after use_account must change owner too, or the account could not rewrite them
    // under the usual umask.
    if (account_ && ::chown((folder() / name).c_str(), account_->user, account_->group) != 0)
        throw std::runtime_error("cannot give " + name + " to the account");
}

void Runner::install_class_files() const {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VM_BUILD_DIR) / "class-files"))
        std::filesystem::copy_file(entry.path(), folder() / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

void Runner::use_program_without_installed_files() {
    std::filesystem::path alone = folder() / "alone" / "bin" / "velmorante";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(VM_PROGRAM, alone, std::filesystem::copy_options::overwrite_existing);
    use_program(alone);
}

void Runner::use_account(const Account& account) {
    account_ = account;
    // lchown changes a symbolic link itself and leaves the owner of its target alone.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
        if (::lchown(entry.path().c_str(), account.user, account.group) != 0)
            throw std::runtime_error("cannot give " + entry.path().string() + " to the account");
    // The iteration above does not yield the folder itself. Mode 0755 lets other accounts enter it
    // and list it.
    if (::chown(folder().c_str(), account.user, account.group) != 0 || ::chmod(folder().c_str(), 0755) != 0)
        throw std::runtime_error("cannot give the runner's folder to the account");
}

RunResult Runner::run(const std::string& key_script, const std::vector<std::string>& extra) const {
    write_file("keys.txt", key_script);
    std::vector<std::string> options = {"--headless", "--keys", (folder() / "keys.txt").string(), "--snapshots",
                                        snapshots().string()};
    options.insert(options.end(), extra.begin(), extra.end());
    RunResult result = run_program(options);
    expect_the_scripts_screens(result);
    return result;
}

void expect_the_scripts_screens(const RunResult& result) {
    // The match is on the wording of the runner's message, so a change there must be made here
    // too. ADD_FAILURE does not stop the test, and the caller still gets its result.
    if (result.standard_error.find("> is not met; the screen shows:") != std::string::npos)
        ADD_FAILURE() << "the key script met another screen (status " << result.status << "):\n"
                      << result.standard_error;
}

RunResult Runner::run_program(const std::vector<std::string>& options, const std::string& standard_input) const {
    write_file("stdin.txt", standard_input);
    auto open_here = [&](const char* name, int flags) {
        // The child's dup2 copies do not inherit O_CLOEXEC, so the program keeps its standard
        // descriptors while these originals close at exec.
        int fd = ::open((folder() / name).c_str(), flags | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error(std::string("cannot open ") + name);
        return fd;
    };
    Launch launch;
    launch.argv = {program_.string()};
    launch.argv.insert(launch.argv.end(), options.begin(), options.end());
    launch.folder = program_folder();
    launch.environment = environment_;
    launch.descriptors = {open_here("stdin.txt", O_RDONLY), open_here("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC),
                          open_here("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC), -1};
    launch.account = account_;
    std::optional<int> status;
    {
        // The block ends the Process before the status is judged: after a timeout its destructor
        // kills and reaps the child, and then the exception is thrown.
        Process program(launch);
        // The child got its own copies at the fork, so closing these here keeps repeated runs from
        // using up descriptors.
        for (int i = 0; i < 3; ++i) ::close(launch.descriptors[static_cast<size_t>(i)]);
        // Far beyond any run's length, even under the sanitizers on a loaded machine.
        status = program.wait_for_exit(std::chrono::minutes(10));
    }
    if (!status) throw std::runtime_error("velmorante did not end within ten minutes");
    RunResult result;
    result.status = *status;
    result.standard_output = scratch_.read("stdout.txt");
    result.standard_error = scratch_.read("stderr.txt");
    return result;
}

Snapshot Runner::snapshot(const std::string& name) const {
    Snapshot snap;
    std::istringstream text(read_file(snapshots() / (name + ".txt")));
    // The header is taken off first, so that rows[0] is the screen's top row.
    std::getline(text, snap.header);
    for (std::string line; std::getline(text, line);) snap.rows.push_back(line);
    std::filesystem::path attr = snapshots() / (name + ".attr");
    // Without an .attr file the attributes stay empty, and Snapshot::attribute throws.
    if (std::filesystem::exists(attr)) {
        std::istringstream in(read_file(attr));
        for (std::string line; std::getline(in, line);) {
            std::istringstream cells(line);
            std::vector<int> row;
            // Cells are hexadecimal: "1f" is stored as 31.
            for (std::string hex; cells >> hex;) row.push_back(std::stoi(hex, nullptr, 16));
            snap.attributes.push_back(row);
        }
    }
    return snap;
}

}  // namespace vm::test
