#pragma once
// The login a server asks for, typed on the terminal the command runs on:
// the user name shown, the password not. Nothing when the command runs
// without a terminal (a script, the desktop's menu) or nothing is typed in time.
#include <optional>
#include <string>

#include "services/files/webdav_folder.h"

namespace vm {

std::optional<WebdavLogin> login_on_the_terminal(const std::string& url);

}  // namespace vm
