#pragma once
// A class folder on a WebDAV server (Apache's mod_dav, Nextcloud, a NAS),
// copied into a folder on this computer to be read as a class folder there:
// PROPFIND with depth 1 lists it, GET fetches each wanted file. Only http and
// https, no redirects; every request bounded in time and size; the login
// from ~/.netrc or, when the server asks for one, from `ask_login`.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/screen/translation.h"

namespace vm {

struct WebdavLogin {
    std::string user;
    std::string password;
};

// Why the folder could not be copied, to be said to the user.
struct WebdavFailure {
    Wording what;
};

struct WebdavCopy {
    std::string url;  // the folder's, ending in "/"
    std::function<bool(const std::string& name)> wanted;  // the file names to fetch
    std::function<std::optional<WebdavLogin>()> ask_login;  // none: no login to ask for
};

// A request that gets no byte for this long is given up.
inline constexpr int kWebdavSilenceSeconds = 10;

// Fetches every file of the folder that `wanted` names into `into` (an empty
// folder), each with the time the server gives it; the number of files.
// Throws WebdavFailure.
int copy_webdav_folder(const WebdavCopy& copy, const std::filesystem::path& into);

// Whether the text is an http:// or https:// URL, to be read with WebDAV.
bool is_webdav_url(const std::string& text);

}  // namespace vm
