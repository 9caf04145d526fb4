#include "shell/new_class.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "services/basic_error.h"
#include "services/file_service.h"
#include "services/posix_io.h"
#include "services/settings.h"
#include "shell/class_group.h"
#include "shell/shared_class_folder.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

// The folder as a shell reads it: quoted when it holds anything but the
// usual characters of a path.
std::string shell_word(const std::filesystem::path& path) {
    std::string text = path.string();
    bool plain = !text.empty();
    for (char c : text)
        plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          std::string_view("/._-+").find(c) != std::string_view::npos);
    if (plain) return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::filesystem::path> shipped_reference_values(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        std::error_code missing;
        if (std::filesystem::is_regular_file(folder / kReferenceValuesFile, missing))
            return folder / kReferenceValuesFile;
    }
    return std::nullopt;
}

// Whether the folder holds a reference values file, in any case of its name.
bool has_reference_values(const std::filesystem::path& folder) {
    OperationGate gate;
    return FileService(gate, folder).find(kReferenceValuesFile).has_value();
}

// Copies the file in; false when one appeared there meanwhile.
bool copy_new(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::vector<uint8_t> bytes = read_to_end(open_regular(from, O_RDONLY).get(), kMostBytesRead);
    UniqueFd file;
    try {
        file = open_regular_at(open_folder(to.parent_path()).get(), to.filename().string(), O_WRONLY | O_CREAT | O_EXCL);
    } catch (const std::system_error& e) {
        if (e.code().value() == EEXIST) return false;
        throw;
    }
    write_all(file.get(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    file.close();
    return true;
}

// What sharing the folder with a group did.
struct Sharing {
    std::string group;
    bool settings_written;
    std::vector<std::string> not_mine;  // the teacher's files that another account owns
};

void say_sharing(std::ostream& out, const Sharing& shared) {
    out << "De map is van u en van de groep " << shared.group << ", met de rechten 3775: wat de leerlingen\n"
        << "van die groep erin maken, krijgt die groep, en ieder kan alleen zijn eigen\n"
        << "bestanden weghalen of vervangen (u als eigenaar van de map alle).\n"
        << "Het bestand " << kSettingsFile
        << (shared.settings_written ? " met uitleg over de instellingen staat erin.\n"
                                    : " stond er al en is niet veranderd.\n")
        << kReferenceValuesFile << " en " << kSettingsFile << " kunnen de leerlingen lezen, maar alleen u\n"
        << "kunt ze veranderen.\n";
    for (const std::string& name : shared.not_mine)
        out << "Let op: " << name << " is van een ander account, dat het kan veranderen. Bewaar wat u\n"
            << "ervan nodig hebt, haal het weg en geef deze opdracht opnieuw.\n";
}

void next_steps(std::ostream& out, const std::filesystem::path& folder, bool copied, const Sharing* shared) {
    std::string in_folder = "     cd " + shell_word(folder) + " && velmorante";
    out << "De klasmap " << folder.string() << " is klaar.\n"
        << "Het bestand " << kReferenceValuesFile
        << (copied ? " met de maten van het werkstuk staat erin.\n" : " stond er al en is niet veranderd.\n");
    if (shared) say_sharing(out, *shared);
    out << "\n"
        << "Zo gaat u verder:\n"
        << "1. Start het lesprogramma altijd in deze map:\n"
        << in_folder << "\n"
        << "2. Kies een eigen leraarcode (standaard KOLBA) en toegangsnaam voor het\n"
        << "   leraarmenu (standaard VORK):\n"
        << in_folder << " --set-teacher-code\n"
        << in_folder << " --set-teacher-access-name\n"
        << "3. Afdrukken komen in de map printer in deze map, als tekst en als PDF.\n"
        << "   Naar een printer van de school gaan ze met deze regel in velmorante.ini:\n"
        << "     printer = command:lp -d NAAM-VAN-DE-PRINTER\n";
    if (shared)
        out << "4. Laat de leerlingen met umask 002 werken, zodat ieder van hen kan bijwerken\n"
            << "   wat een ander in de map heeft gemaakt (DATASORT.ASC, de map printer), met\n"
            << "   deze regel in /etc/pam.d/common-session:\n"
            << "     session optional pam_umask.so umask=002\n";
}

}  // namespace

int prepare_class_folder(const ClassFolderRequest& request, const std::vector<std::filesystem::path>& shipped_folders,
                         std::ostream& out, std::ostream& errors) {
    const std::filesystem::path& folder = request.folder;
    try {
        // The group is checked before anything is made.
        std::optional<ClassGroup> group;
        if (request.group) group = class_group(*request.group);
        std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
        if (full.filename().empty()) full = full.parent_path();  // "klas/" is the folder klas
        std::filesystem::create_directories(full);
        UniqueFd opened = open_folder(full);
        if (group) share_folder(opened.get(), full.string(), group->id);
        bool copied = false;
        if (!has_reference_values(full)) {
            auto shipped = shipped_reference_values(shipped_folders);
            if (!shipped) {
                errors << "velmorante: het meegeleverde " << kReferenceValuesFile << " is niet gevonden; "
                       << "installeer het lesprogramma opnieuw.\n";
                return 1;
            }
            copied = copy_new(*shipped, full / kReferenceValuesFile);
        }
        std::optional<Sharing> shared;
        if (group) {
            shared = Sharing{group->name, write_explained_settings(opened.get()), {}};
            OperationGate gate;
            shared->not_mine = share_files(FileService(gate, full), opened.get(), group->id);
        }
        next_steps(out, full, copied, shared ? &*shared : nullptr);
        return 0;
    } catch (const ClassFolderProblem& e) {
        errors << "velmorante: " << e.what() << "\n";
    } catch (const std::system_error& e) {  // std::filesystem_error too
        errors << "velmorante: de klasmap " << folder.string()
               << " kan niet worden klaargemaakt: " << e.code().message() << "\n";
    } catch (const BasicError& e) {
        errors << "velmorante: de klasmap " << folder.string() << " kan niet worden gelezen: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace vm
