/*
 * Turns a Distrust into words: the reason in English or Dutch, and a Dutch remedy with its
 * command. The reason code selects one entry of a table of sentences with placeholders, and
 * filled() puts in the path and the accounts. Account names are looked up in the system's user
 * database at each call, so nothing is kept between calls.
 */
#include "services/distrust_text.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace vm {
namespace {

using Why = Distrust::Why;

// {subject}, {owner} and {trusted} are filled in from the Distrust. A
// remedy is a sentence and the command it ends with.
struct Wording {
    Why why;
    // The English reasons start in lower case, to follow other words; the Dutch ones are full
    // sentences.
    const char* english;
    const char* dutch;
    // The class pair is used when the rule accepts the folder's owner, the system pair otherwise.
    // Sentence and command are separate fields because dutch_remedy returns them as separate
    // lines.
    const char* class_remedy;
    const char* class_command;
    const char* system_remedy;
    const char* system_command;
};

constexpr Wording kWordings[] = {
    {Why::NotARegularFile, "it is not a regular file (a symbolic link, a pipe, a device or a folder)",
     "Het is geen gewoon bestand, maar een symbolische koppeling, een pijp, een apparaat of een map. Wie in de map "
     "mag schrijven, kan zoiets neerzetten.",
     "Verwijder het en zet de codes opnieuw met velmorante --set-teacher-code en --set-teacher-access-name:",
     "rm {subject}",
     "Verwijder het en zet de codes opnieuw met sudo velmorante --set-teacher-code --system (en "
     "--set-teacher-access-name --system):",
     "sudo rm {subject}"},
    {Why::FileOwner, "it is owned by {owner}, not by {trusted}",
     "Het is van {owner}, niet van {trusted}. Dan kan een leerling het geschreven hebben.",
     "Verwijder het en zet de codes opnieuw als eigenaar van de klasmap, met velmorante --set-teacher-code en "
     "--set-teacher-access-name:",
     "rm {subject}", "Kijk het na en maak root de eigenaar:", "sudo chown root {subject}"},
    {Why::FileWritable, "others than its owner may write it",
     "Niet alleen de eigenaar mag erin schrijven, maar ook de groep of iedereen.",
     "Kijk het na en sluit het voor anderen af:", "chmod go-w {subject}", "Kijk het na en sluit het voor anderen af:",
     "sudo chmod go-w {subject}"},
    {Why::FolderOwner, "the folder {subject} is owned by {owner}, not by {trusted}, and so is all in it",
     "De map {subject} is van {owner}, niet van {trusted}. Die kan de map met alles erin vervangen.",
     "Laat de systeembeheerder root de eigenaar maken:", "sudo chown root {subject}", "Maak root de eigenaar:",
     "sudo chown root {subject}"},
    {Why::FolderWritable, "others than its owner may write in the folder {subject}, which is not sticky",
     "Niet alleen de eigenaar mag in de map {subject} schrijven. Dan kan iedereen het bestand vervangen.",
     "Moeten leerlingen in die map schrijven, maak haar dan sticky, zodat niemand andermans bestanden kan "
     "vervangen (anders: chmod go-w):",
     "chmod +t {subject}", "Sluit de map voor anderen af:", "sudo chmod go-w {subject}"},
    {Why::Account, "a file written by {owner} in {subject} would not be trusted: it must belong to {trusted}",
     "U bent {owner}, niet {trusted}. Een bestand van u in de map {subject} zou het lesprogramma niet vertrouwen.",
     "Zet de codes als eigenaar van de klasmap, of voor de hele pc:", "sudo velmorante --set-teacher-code --system",
     "Zet de codes als root:", "sudo velmorante --set-teacher-code --system"},
};

// A code without an entry falls back to the first one, so the table's first place matters and a
// new Why needs an entry of its own.
const Wording& wording(Why why) {
    for (const Wording& w : kWordings)
        if (w.why == why) return w;
    return kWordings[0];
}

std::string account_name(uid_t uid) {
    // getpwuid_r stores the entry's strings in this buffer, so the name is copied into the
    // returned string before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    // An unknown uid is no error for getpwuid_r: it returns 0 and leaves found null. Both that and
    // a real failure give an empty name, and the callers then show the number alone.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_name;
}

// Number first: uid 1000 named "klas" gives "uid 1000 (klas)", without a name "uid 1000".
std::string english_account(uid_t uid) {
    std::string name = account_name(uid);
    return "uid " + std::to_string(uid) + (name.empty() ? "" : " (" + name + ")");
}

// Name first: "gebruiker klas (1000)", or "gebruiker 1000" without a name.
std::string dutch_account(uid_t uid) {
    std::string name = account_name(uid);
    return "gebruiker " + (name.empty() ? std::to_string(uid) : name + " (" + std::to_string(uid) + ")");
}

std::string filled(std::string text, const Distrust& d, bool dutch) {
    std::string trusted = "root";
    // Owner 0 is root itself, so only another uid adds the class folder's owner as a second
    // possibility.
    if (d.trusted_owner != 0)
        trusted += dutch ? " of " + dutch_account(d.trusted_owner) + ", de eigenaar van de klasmap"
                         : " or the class folder's owner, " + english_account(d.trusted_owner);
    const std::pair<std::string, std::string> fields[] = {
        {"{subject}", d.subject.string()},
        {"{owner}", dutch ? dutch_account(d.owner) : english_account(d.owner)},
        {"{trusted}", trusted},
    };
    // Replaces each occurrence of a field. The search goes on behind the inserted value, so a
    // value that contains its own placeholder cannot keep the loop running.
    for (const auto& [field, value] : fields)
        for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    return text;
}

}  // namespace

std::string english_reason(const Distrust& d) { return filled(wording(d.why).english, d, false); }

std::string dutch_reason(const Distrust& d) { return filled(wording(d.why).dutch, d, true); }

// Gives two lines: the sentence, then the command indented by four blanks.
std::vector<std::string> dutch_remedy(const Distrust& d, TrustRule rule) {
    const Wording& w = wording(d.why);
    bool in_class = rule.folder_owner_trusted;
    return {filled(in_class ? w.class_remedy : w.system_remedy, d, true),
            "    " + filled(in_class ? w.class_command : w.system_command, d, true)};
}

}  // namespace vm
