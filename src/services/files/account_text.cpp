/*
 * Turns account and process numbers into what a message can show, from the user database and
 * /proc; a failed lookup gives an empty result, not an error.
 */
#include "services/files/account_text.h"

#include <pwd.h>
#include <sys/stat.h>

#include <vector>

#include "services/screen/translation.h"

namespace vm {

std::string account_name(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    // An unknown uid can also return 0 and leaves found null, so both are tested.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_name;
}

std::string account_text(uid_t uid) {
    std::string name = account_name(uid);
    Fields fields = {{"name", name}, {"uid", std::to_string(uid)}};
    return name.empty() ? filled(_("user {uid}"), fields) : filled(_("user {name} ({uid})"), fields);
}

std::optional<uid_t> process_account(long pid) {
    struct stat st {};
    std::string folder = "/proc/" + std::to_string(pid);
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
    return st.st_uid;
}

}  // namespace vm
