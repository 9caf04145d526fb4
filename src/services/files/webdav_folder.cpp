/*
 * Copies the files of a WebDAV folder into a local one. copy_webdav_folder() sends a PROPFIND,
 * takes the file names out of the XML answer, filters them through the caller's `wanted` and
 * fetches them one after another with GET. The requests go through one Session, so a login typed
 * for the listing serves the downloads too. libcurl hands the bytes to take() and its progress to
 * watch(); both note in the request's Sink why they stopped, and Session::once() turns that into a
 * WebdavFailure.
 */
#include "services/files/webdav_folder.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

namespace vm {
namespace {

// A class folder's files are a few kilobytes each; its listing a few per file.
constexpr curl_off_t kMostPerFile = 4 << 20;
constexpr size_t kMostListing = 8 << 20;
constexpr size_t kMostFiles = 20000;
constexpr long kConnectSeconds = kWebdavSilenceSeconds;
constexpr long kRequestSeconds = 120;  // the whole of one request, however it trickles
constexpr long kStatusMultiStatus = 207;

// Asks for resourcetype alone: a collection element in it is what tells file_hrefs() a folder from
// a file. libcurl does not copy this body, so the text must outlive the request.
const char* const kPropfind =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>\n";

// The caller sets `most` before the request, since the initial 0 refuses the first byte. A
// descriptor put in `fd` stays the caller's to close.
struct Sink {
    std::string bytes;
    size_t most = 0;
    int fd = -1;  // a file to write into instead of `bytes`
    size_t written = 0;
    bool too_large = false;
    bool write_failed = false;
    curl_off_t modified = -1;  // the server's Last-Modified of a file, in seconds since 1970; -1 where it gives none
    // The silence: since when no byte went either way.
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point moved_at{};
    bool silent = false;
};

// Called by libcurl about once a second: ends a request that has moved no
// byte for kWebdavSilenceSeconds, counted from the last one in real time.
int watch(void* target, curl_off_t down_total, curl_off_t down, curl_off_t up_total, curl_off_t up) {
    (void)down_total;
    (void)up_total;
    Sink& sink = *static_cast<Sink*>(target);
    auto now = std::chrono::steady_clock::now();
    // A byte count is not negative, so the -1 that once() puts in `moved` makes the first call
    // start the clock. If the sum then stays at 500 from second 3 on, the first call at or after
    // second 13 stops the request.
    if (down + up != sink.moved) {
        sink.moved = down + up;
        sink.moved_at = now;
    } else if (now - sink.moved_at >= std::chrono::seconds(kWebdavSilenceSeconds)) {
        sink.silent = true;
        return 1;
    }
    return 0;
}

// Returning fewer bytes than were given makes libcurl stop. The limit is tested before anything is
// stored: with `most` at 4194304 and 4194000 bytes taken, a piece of 1000 is refused whole.
size_t take(char* data, size_t size, size_t count, void* target) {
    Sink& sink = *static_cast<Sink*>(target);
    size_t n = size * count;
    if (sink.written + n > sink.most) {
        sink.too_large = true;
        return 0;  // ends the transfer
    }
    sink.written += n;
    if (sink.fd < 0) {
        sink.bytes.append(data, n);
        return n;
    }
    for (size_t done = 0; done < n;) {
        ssize_t w = ::write(sink.fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            sink.write_failed = true;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    return n;
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The address as the user may read it: without a login written into it.
std::string shown(const std::string& url) {
    size_t scheme = url.find("://");
    size_t at = url.find('@', scheme == std::string::npos ? 0 : scheme);
    size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    // An "@" ends a login only before the path's first slash; in a file name it is left alone.
    // Text without a login comes back unchanged, which copy_webdav_folder() uses to detect one.
    if (scheme == std::string::npos || at == std::string::npos || (path != std::string::npos && at > path)) return url;
    return url.substr(0, scheme + 3) + url.substr(at + 1);
}

class Session {
public:
    explicit Session(const WebdavCopy& copy) : copy_(copy) {}

    // The login typed when the server asked for one; none before.
    const std::optional<WebdavLogin>& typed_login() const { return login_; }

    // The answer's status to `method` of `url`, its body in `sink`; a login asked for once when the server wants one.
    long request(const std::string& method, const std::string& url, Sink& sink) {
        // Runs at most twice: a 401 leads to the question, and `asked_` then lets the second
        // answer through whatever it is. The flag lasts as long as the Session, so the user is
        // asked once per copy, not once per file.
        for (;;) {
            long status = once(method, url, sink);
            if (status != 401 || asked_ || !copy_.ask_login) return status;
            asked_ = true;
            login_ = copy_.ask_login();
            if (!login_) return status;
            // The refusal's own page has already gone into the sink; left there, it would stand in
            // front of the real body and count towards `most`. A file that cannot be rewound makes
            // the next once() throw.
            sink.bytes.clear();
            sink.written = 0;
            if (sink.fd >= 0 && (::ftruncate(sink.fd, 0) != 0 || ::lseek(sink.fd, 0, SEEK_SET) != 0)) sink.write_failed = true;
        }
    }

private:
    long once(const std::string& method, const std::string& url, Sink& sink) {
        Curl curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl) throw WebdavFailure{{N_("libcurl could not start.")}};
        Headers headers(nullptr, curl_slist_free_all);
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed, so its 3xx status reaches refused(), which tells the user to
        // give the new address.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, kRequestSeconds);
        // Restarts the silence clock: the time the user took to type a login between two tries
        // must not count as the server's silence.
        sink.moved = -1;
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watch);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, kMostPerFile);
        curl_easy_setopt(c, CURLOPT_USERAGENT, "velmorante");
        curl_easy_setopt(c, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        if (login_) {
            curl_easy_setopt(c, CURLOPT_USERNAME, login_->user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, login_->password.c_str());
        }
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, take);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        if (method == "GET") curl_easy_setopt(c, CURLOPT_FILETIME, 1L);
        // The custom name replaces the POST that CURLOPT_POSTFIELDS would send. release() gives up
        // the list before each append, because reset() would otherwise free the very list it is
        // being given.
        if (method == "PROPFIND") {
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PROPFIND");
            headers.reset(curl_slist_append(headers.release(), "Depth: 1"));
            headers.reset(curl_slist_append(headers.release(), "Content-Type: application/xml; charset=utf-8"));
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, kPropfind);
        }
        CURLcode code = curl_easy_perform(c);
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(c, CURLINFO_FILETIME_T, &sink.modified);
        // The sink's flags are read before the general curl code, where a transfer stopped by
        // take() or watch() is just a write error or an abort and would be reported as an
        // unreachable server.
        if (sink.too_large || code == CURLE_FILESIZE_EXCEEDED)
            throw WebdavFailure{{N_("{url} is larger than a class folder's file can be."), {{"url", shown(url)}}}};
        if (sink.write_failed) throw WebdavFailure{{N_("the copy of {url} could not be written."), {{"url", shown(url)}}}};
        if (code == CURLE_OPERATION_TIMEDOUT && !sink.silent)
            throw WebdavFailure{{N_("the server took longer than {seconds} seconds over {url}."),
                                 {{"url", shown(url)}, {"seconds", std::to_string(kRequestSeconds)}}}};
        if (sink.silent)
            throw WebdavFailure{{N_("the server did not answer {url} within {seconds} seconds."),
                                 {{"url", shown(url)}, {"seconds", std::to_string(kWebdavSilenceSeconds)}}}};
        if (code != CURLE_OK)
            throw WebdavFailure{{N_("the server of {url} could not be reached: {reason}."),
                                 {{"url", shown(url)}, {"reason", curl_easy_strerror(code)}}}};
        return status;
    }

    const WebdavCopy& copy_;
    std::optional<WebdavLogin> login_;
    bool asked_ = false;
};

// The failure that a status other than the one hoped for is, after `typed` was sent.
[[noreturn]] void refused(long status, const std::string& url, const std::optional<WebdavLogin>& typed) {
    Fields fields = {{"url", shown(url)}, {"status", std::to_string(status)}};
    if (status == 401 && typed)
        throw WebdavFailure{{N_("the server refuses the login of {user} for {url} (401): the user name or the password "
                                "is wrong."),
                             {{"url", shown(url)}, {"user", typed->user}}}};
    if (status == 401)
        throw WebdavFailure{{N_("the server wants a login for {url} (401): put it in ~/.netrc, or start the command "
                                "on a terminal to be asked for it."),
                             fields}};
    if (status == 403) throw WebdavFailure{{N_("this login may not read {url} (403)."), fields}};
    if (status == 404) throw WebdavFailure{{N_("the server has no folder {url} (404)."), fields}};
    if (status >= 300 && status < 400)
        throw WebdavFailure{{N_("the server sends {url} elsewhere ({status}): give the address it sends to."), fields}};
    throw WebdavFailure{{N_("the server answered {url} with status {status}."), fields}};
}

// The local name of an XML tag ("D:href" and "href" alike), with whether it closes.
std::string tag_name(const std::string& xml, size_t at, bool& closing) {
    // The name ends at a blank, ">" or "/", so a self-closing collection tag gives "collection"
    // with `closing` false. The prefix is dropped because servers choose it freely.
    size_t start = at + 1;
    closing = start < xml.size() && xml[start] == '/';
    if (closing) ++start;
    size_t end = start;
    while (end < xml.size() && !std::isspace(static_cast<unsigned char>(xml[end])) && xml[end] != '>' && xml[end] != '/') ++end;
    std::string name = xml.substr(start, end - start);
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The hrefs of the multistatus's responses that are no collections.
std::vector<std::string> file_hrefs(const std::string& xml) {
    // One pass over the tags, without a tree: an opening response clears the state, the href and
    // collection tags inside it fill it, and the closing response decides. At depth 1 the listed
    // folder itself is among the responses and drops out as a collection.
    std::vector<std::string> hrefs;
    std::string href;
    bool collection = false;
    size_t href_text = std::string::npos;
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        bool closing = false;
        std::string name = tag_name(xml, at, closing);
        if (name == "response" && !closing) {
            href.clear();
            collection = false;
        } else if (name == "href" && !closing) {
            size_t end = xml.find('>', at);
            href_text = end == std::string::npos ? std::string::npos : end + 1;
        } else if (name == "href" && closing && href_text != std::string::npos && href_text <= at) {
            href = xml.substr(href_text, at - href_text);
            href_text = std::string::npos;
        } else if (name == "collection") {
            collection = true;
        } else if (name == "response" && closing && !collection && !href.empty()) {
            hrefs.push_back(href);
        }
    }
    return hrefs;
}

// The digit's value, or -1 for any other character: "C" gives 12, so file_name() turns %C3 into 12
// * 16 + 3 = 195.
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The file name an href ends in, decoded; empty when it is none a folder may hold.
std::string file_name(std::string href) {
    for (auto [entity, character] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}})
        for (size_t at; (at = href.find(entity)) != std::string::npos;) href.replace(at, std::string(entity).size(), character);
    // Cut at the last slash before the percent signs are decoded: an escaped slash (%2F) then
    // lands inside the name and is refused below. An href that ends in a slash leaves an empty
    // name.
    size_t slash = href.rfind('/');
    std::string encoded = slash == std::string::npos ? href : href.substr(slash + 1);
    std::string name;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // A percent sign without two hex digits after it stays: A%20B.GEG becomes "A B.GEG", while
        // 5%.GEG keeps its sign.
        if (encoded[i] == '%' && i + 2 < encoded.size() && hex(encoded[i + 1]) >= 0 && hex(encoded[i + 2]) >= 0) {
            name += static_cast<char>(hex(encoded[i + 1]) * 16 + hex(encoded[i + 2]));
            i += 2;
        } else {
            name += encoded[i];
        }
    }
    // The name gets joined to the target folder, so it must be a single path component; 255 bytes
    // is the usual limit for one.
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return "";
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "";
    return name;
}

std::string escaped(const std::string& name) {
    std::unique_ptr<char, decltype(&curl_free)> text(curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size())),
                                                     curl_free);
    return text ? std::string(text.get()) : name;
}

}  // namespace

bool is_webdav_url(const std::string& text) {
    std::string start = text.substr(0, 8);
    for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

int copy_webdav_folder(const WebdavCopy& copy, const std::filesystem::path& into) {
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started) throw WebdavFailure{{N_("libcurl could not start.")}};
    if (!is_webdav_url(copy.url))
        throw WebdavFailure{{N_("{url} is no http:// or https:// address."), {{"url", shown(copy.url)}}}};
    // A password on the command line is there for every user of the computer to read.
    if (shown(copy.url) != copy.url)
        throw WebdavFailure{{N_("{url} holds a login: give it in ~/.netrc or on the terminal instead."),
                             {{"url", shown(copy.url)}}}};
    // back() needs a non-empty text, which is_webdav_url() has ensured. The slash makes folder
    // plus name an address inside the folder.
    std::string folder = copy.url.back() == '/' ? copy.url : copy.url + "/";
    Session session(copy);
    Sink listing;
    listing.most = kMostListing;
    long status = session.request("PROPFIND", folder, listing);
    if (status != kStatusMultiStatus) refused(status, folder, session.typed_login());
    std::vector<std::string> names;
    for (const std::string& href : file_hrefs(listing.bytes)) {
        std::string name = file_name(href);
        if (name.empty() || !copy.wanted(name)) continue;
        if (names.size() == kMostFiles)
            throw WebdavFailure{{N_("{url} holds more files than a class folder can."), {{"url", shown(folder)}}}};
        names.push_back(name);
    }
    int copied = 0;
    for (const std::string& name : names) {
        int fd = ::open((into / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;  // a second listing of the same name
        Sink file;
        file.most = static_cast<size_t>(kMostPerFile);
        file.fd = fd;
        // Built from the listed folder and the bare name, not from the href, so the GET asks
        // within that folder whatever host or path the server wrote.
        std::string url = folder + escaped(name);
        // `fd` has no owning object, so it is closed by hand before the failure goes on. Files
        // copied earlier stay in `into`.
        try {
            status = session.request("GET", url, file);
        } catch (...) {
            ::close(fd);
            throw;
        }
        // The copy keeps the server's time of the file, which the overview
        // gives as the time the file was written (a copy made without it
        // would date every lesson today).
        if (status == 200 && file.modified >= 0) {
            // UTIME_OMIT leaves the access time alone. This has to follow the last write, which
            // would set the modification time to now again.
            const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(file.modified), 0}};
            ::futimens(fd, times);
        }
        // Some file systems report a failed write only at close, so its result counts as part of
        // the copy.
        bool closed = ::close(fd) == 0;
        // The body of the 404 answer was written like any other, so the file made for it is
        // removed and not counted.
        if (status == 404) {  // deleted since the listing
            std::filesystem::remove(into / name);
            continue;
        }
        if (status != 200) refused(status, url, session.typed_login());
        if (!closed) throw WebdavFailure{{N_("the copy of {url} could not be written."), {{"url", shown(url)}}}};
        ++copied;
    }
    return copied;
}

}  // namespace vm
