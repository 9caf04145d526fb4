#pragma once
// The group a shared class folder is given: the group of the pupils'
// accounts and the teacher's, named by the teacher by name or number.
#include <sys/types.h>

#include <stdexcept>
#include <string>

namespace vm {

// What keeps a class folder from being shared, said in the user's language.
class ClassFolderProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClassGroup {
    gid_t id;
    std::string name;  // as the teacher typed it
};

// The group `typed` names. A name the system does not know, or a group this
// account may not give (only root may give a group it is not in), raises a
// ClassFolderProblem.
ClassGroup class_group(const std::string& typed);

}  // namespace vm
