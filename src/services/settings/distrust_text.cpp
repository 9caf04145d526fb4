/*
 * Turns a Distrust into words for people. A table holds, for each reason, the English reason, a
 * translatable one, and a remedy with its command in two versions: for a class folder and for the
 * system's settings. Each public function looks up the row by the Distrust's Why and hands texts
 * of that row to one filler, which puts the subject, the owner and the trusted accounts in their
 * places. No state is kept between calls.
 */
#include "services/settings/distrust_text.h"

#include <unistd.h>

#include <vector>

#include "services/files/account_text.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

using Why = Distrust::Why;

// {subject}, {owner} and {trusted} are filled in from the Distrust. A
// remedy is a sentence and the command it ends with; commands are the same
// in every language.
struct DistrustWords {
    // What wording searches by. The first row that matches is taken, so a second row with the same
    // Why would never be used.
    Why why;
    const char* english;  // for standard error, never translated
    // N_ in the table only marks the text; the translation itself happens in filled_in, at the
    // time of the call, because the table is a compile-time constant.
    const char* reason;
    // This pair serves when the rule trusts the folder's owner, the system pair when it does not.
    // Sentence and command are taken from the same pair, so a change to one must still fit the
    // other.
    const char* class_remedy;
    const char* class_command;
    const char* system_remedy;
    const char* system_command;
};

// In the three rows for a file, {subject} is the file itself; in FolderOwner, FolderWritable and
// Account it is the folder. The commands rely on this: rm and chmod act on exactly the path that
// was judged.
constexpr DistrustWords kWordings[] = {
    {Why::NotARegularFile, "it is not a regular file (a symbolic link, a pipe, a device or a folder)",
     N_("It is not a regular file but a symbolic link, a pipe, a device or a folder. Anyone who may write in the "
        "folder can put such a thing there."),
     N_("Remove it and set the codes again with velmorante --set-teacher-code and --set-teacher-access-name:"),
     "rm {subject}",
     N_("Remove it and set the codes again with sudo velmorante --set-teacher-code --system (and "
        "--set-teacher-access-name --system):"),
     "sudo rm {subject}"},
    {Why::FileOwner, "it is owned by {owner}, not by {trusted}",
     N_("It belongs to {owner}, not to {trusted}. Then a pupil may have written it."),
     N_("Remove it and set the codes again as the class folder's owner, with velmorante --set-teacher-code and "
        "--set-teacher-access-name:"),
     "rm {subject}", N_("Check it and make root its owner:"), "sudo chown root {subject}"},
    {Why::FileWritable, "others than its owner may write it",
     N_("Not only its owner may write in it, but the group or everyone too."), N_("Check it and close it to others:"),
     "chmod go-w {subject}", N_("Check it and close it to others:"), "sudo chmod go-w {subject}"},
    {Why::FolderOwner, "the folder {subject} is owned by {owner}, not by {trusted}, and so is all in it",
     N_("The folder {subject} belongs to {owner}, not to {trusted}, who can replace the folder with everything in "
        "it."),
     N_("Have the administrator make root its owner:"), "sudo chown root {subject}", N_("Make root its owner:"),
     "sudo chown root {subject}"},
    {Why::FolderWritable, "others than its owner may write in the folder {subject}, which is not sticky",
     N_("Not only its owner may write in the folder {subject}. Then anyone can replace the file."),
     N_("If pupils must write in that folder, make it sticky, so that nobody can replace another's files "
        "(otherwise: chmod go-w):"),
     "chmod +t {subject}", N_("Close the folder to others:"), "sudo chmod go-w {subject}"},
    {Why::Account, "a file written by {owner} in {subject} would not be trusted: it must belong to {trusted}",
     N_("You are {owner}, not {trusted}. The courseware would not trust a file of yours in the folder {subject}."),
     N_("Set the codes as the class folder's owner, or for the whole PC:"),
     "sudo velmorante --set-teacher-code --system", N_("Set the codes as root:"),
     "sudo velmorante --set-teacher-code --system"},
};

// The reference points into the constant table, so it stays valid for the whole run.
const DistrustWords& wording(Why why) {
    for (const DistrustWords& w : kWordings)
        if (w.why == why) return w;
    // Reached only for a Why without a row, which then gets the words of the first one. A new Why
    // therefore needs its own row here, or it is explained as something that is not a regular
    // file.
    return kWordings[0];
}

// The number is given even when the name is known. An account whose name comes back empty is shown
// by its number alone, as "uid 1001".
std::string english_account(uid_t uid) {
    std::string name = account_name(uid);
    return "uid " + std::to_string(uid) + (name.empty() ? "" : " (" + name + ")");
}

// The text with the Distrust's fields, in English or in the user's language.
std::string filled_in(const char* text, const Distrust& d, bool english) {
    // A trusted_owner of 0 is root, so there is no second account to name. With 1000 the English
    // text becomes "root or the class folder's owner, uid 1000", followed by the name if there is
    // one.
    std::string trusted = "root";
    if (d.trusted_owner != 0)
        trusted = english ? "root or the class folder's owner, " + english_account(d.trusted_owner)
                          : filled(_("root or {account}, the class folder's owner"),
                                   {{"account", account_text(d.trusted_owner)}});
    // The choice of language covers the text and the accounts named in it alike, so that a
    // sentence does not mix two languages. The subject is a path and is the same in both.
    return filled(english ? text : _(text), {{"subject", d.subject.string()},
                                            {"owner", english ? english_account(d.owner) : account_text(d.owner)},
                                            {"trusted", trusted}});
}

}  // namespace

// A clause without capital or full stop, because settings.cpp sets it after a colon in its error
// messages.
std::string english_reason(const Distrust& d) { return filled_in(wording(d.why).english, d, true); }

std::string reason_text(const Distrust& d) { return filled_in(wording(d.why).reason, d, false); }

std::vector<std::string> remedy_lines(const Distrust& d, TrustRule rule) {
    const DistrustWords& w = wording(d.why);
    // The rule decides, not the Distrust, since the same reason can need other rights: for
    // FileWritable a class folder's owner gets "chmod go-w", the administrator "sudo chmod go-w".
    bool in_class = rule.folder_owner_trusted;
    // The command is filled in English: it holds no words, only the subject.
    return {filled_in(in_class ? w.class_remedy : w.system_remedy, d, false),
            "    " + filled_in(in_class ? w.class_command : w.system_command, d, true)};
}

}  // namespace vm
