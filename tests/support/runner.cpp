#include "support/runner.h"

#include <sys/wait.h>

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

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

namespace {

// Code points of a UTF-8 string, each kept as its own UTF-8 text.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string Snapshot::text_at(int row, int column, int length) const {
    auto chars = characters(rows.at(row - 1));
    std::string out;
    for (int i = column - 1; i < column - 1 + length && i < static_cast<int>(chars.size()); ++i) out += chars[i];
    return out;
}

void Runner::write_file(const std::string& name, const std::string& contents) const { scratch_.write(name, contents); }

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

RunResult Runner::run(const std::string& key_script, const std::vector<std::string>& extra) const {
    write_file("keys.txt", key_script);
    std::vector<std::string> options = {"--headless", "--keys", "keys.txt", "--snapshots", "snaps"};
    options.insert(options.end(), extra.begin(), extra.end());
    return run_program(options);
}

RunResult Runner::run_program(const std::vector<std::string>& options, const std::string& standard_input) const {
    write_file("stdin.txt", standard_input);
    std::string command = "cd " + shell_quote(folder().string()) + " && " + shell_quote(program_.string());
    for (const auto& o : options) command += " " + shell_quote(o);
    command += " > stdout.txt 2> stderr.txt < stdin.txt";
    int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.standard_output = scratch_.read("stdout.txt");
    result.standard_error = scratch_.read("stderr.txt");
    return result;
}

Snapshot Runner::snapshot(const std::string& name) const {
    Snapshot snap;
    std::istringstream text(read_file(snapshots() / (name + ".txt")));
    std::getline(text, snap.header);
    for (std::string line; std::getline(text, line);) snap.rows.push_back(line);
    std::filesystem::path attr = snapshots() / (name + ".attr");
    if (std::filesystem::exists(attr)) {
        std::istringstream in(read_file(attr));
        for (std::string line; std::getline(in, line);) {
            std::istringstream cells(line);
            std::vector<int> row;
            for (std::string hex; cells >> hex;) row.push_back(std::stoi(hex, nullptr, 16));
            snap.attributes.push_back(row);
        }
    }
    return snap;
}

}  // namespace vm::test
