/*
 * Turns the group a teacher typed into a group id, by number or through the group database, and
 * refuses it when this account could not give files that group.
 */
#include "shell/class_group.h"

#include <grp.h>
#include <unistd.h>

#include <vector>

#include "services/screen/translation.h"

namespace vm {
namespace {

// A group number needs no entry in the group database: root may give any.
bool is_number(const std::string& text) {
    // Nine digits at most, so 999999999 still fits a gid_t and std::stoul cannot overflow; longer
    // digits are looked up as a name.
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

gid_t group_named(const std::string& name) {
    std::vector<char> buffer(16 * 1024);
    group entry{};
    group* found = nullptr;
    int error = ::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
    // An unknown name can come back without an error code, so `found` is tested too.
    if (error == 0 && found) return found->gr_gid;
    throw ClassFolderProblem(filled(_("the group {group} does not exist; give a group that exists (see /etc/group) "
                                      "or the group's number."),
                                    {{"group", name}}));
}

// Whether this account may give files that group: root any, others only
// the groups they are in.
bool may_give(gid_t id) {
    // getgroups may leave out the effective group, so that one is compared separately.
    if (::geteuid() == 0 || ::getegid() == id) return true;
    // Size 0 asks for the count alone. A failure gives -1, the loop does not run and the answer is
    // no.
    int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(count > 0 ? count : 0));
    count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<size_t>(i)] == id) return true;
    return false;
}

}  // namespace

ClassGroup class_group(const std::string& typed) {
    ClassGroup group{is_number(typed) ? static_cast<gid_t>(std::stoul(typed)) : group_named(typed), typed};
    if (!may_give(group.id))
        throw ClassFolderProblem(filled(_("you are not a member of the group {group}, so you cannot give the class "
                                          "folder that group. Ask the administrator to add you to that group (then "
                                          "log in again), or to give this command."),
                                        {{"group", typed}}));
    return group;
}

}  // namespace vm
