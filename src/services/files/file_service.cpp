#include "services/files/file_service.h"

#include <dirent.h>  // DT_REG, DT_UNKNOWN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "services/recovery/basic_error.h"
#include "services/files/blocking_text.h"
#include "services/files/file_error_codes.h"
#include "services/files/file_names.h"
#include "services/files/file_trust.h"
#include "services/files/item_reader.h"
#include "services/numbers/number_format.h"
#include "services/files/posix_io.h"
#include "services/files/record_buffer.h"

namespace vm {

// Which members are filled depends on the mode, so item and record operations reach the channel
// through channel(mode), which checks it first.
struct FileService::Channel {
    UniqueFd fd;                         // modes 1 and 4
    std::unique_ptr<StagedFile> staged;  // mode 2
    OpenMode mode;
    std::optional<ItemReader> items;  // mode 1: the contents, read at the first item
    RecordBuffer record{0};           // mode 4
};

FileService::FileService(const OperationGate& gate, std::filesystem::path directory,
                         std::vector<std::filesystem::path> picture_folders)
    : gate_(gate), directory_(std::move(directory)), picture_folders_(std::move(picture_folders)) {}

// Defined here, where Channel is complete, because unique_ptr must see the whole type to delete
// it.
FileService::~FileService() = default;

// Every operation: the gate, then the body with its system errors mapped. A
// full disk closes the channel, so that what follows sees a channel that is
// not open (code 52) until the file is opened again.
template <class Body>
auto FileService::operation(DeviceOperation kind, Body&& body) const {
    try {
        // The gate stands inside the try but outside the mapping: a system error from it is not
        // translated, while a disk-full BasicError from it drops the channel just as one from the
        // body does.
        gate_.pass(kind);
        return mapping_file_errors(body);
    } catch (const BasicError& error) {
        // This is why channel_ is mutable: const operations such as read_all() can drop it too.
        if (error.code() == kDiskFull) channel_.reset();
        throw;
    }
}

FileService::Channel& FileService::channel(OpenMode mode) const {
    if (!channel_) throw BasicError(kBadFileNumber);
    if (channel_->mode != mode) throw BasicError(kBadFileMode);
    return *channel_;
}

UniqueFd FileService::folder() const { return open_folder(directory_); }

using Entry = FileService::Entry;

namespace {

// What the folder holds, each entry with whether it is a regular file (a
// symlink is not, whatever it points to).
std::vector<Entry> entries_of(int folder) {
    std::vector<Entry> entries;
    for (FolderEntry& entry : list_folder(folder)) {
        bool regular = entry.type == DT_REG;
        // Some file systems leave the type out of a listing, so these entries need a stat of their
        // own. One whose stat fails counts as not regular.
        if (entry.type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(folder, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        }
        entries.push_back({std::move(entry.name), regular});
    }
    return entries;
}


}  // namespace

// What has that name: the regular file spelt exactly so, else the first
// regular file of that name in another case, else anything else of that
// name. One look, so that a file another PC creates meanwhile is either seen
// whole or not at all.
std::optional<Entry> FileService::lookup(std::string_view name) const {
    // Only the mapping, not the gate: lookups also run inside operations that have passed the gate
    // already.
    return mapping_file_errors([&]() -> std::optional<Entry> {
        // An unusable name is simply not there for find() and taken(); existing() and name_for()
        // check it themselves to raise a bad file name instead.
        if (!is_plain_file_name(name)) return std::nullopt;
        UniqueFd dir = folder();
        // The name as written is looked up directly: a listing of the folder can
        // miss a file that another PC replaces at that moment.
        std::string exact(name);
        struct stat st {};
        bool exact_exists = ::fstatat(dir.get(), exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (exact_exists && S_ISREG(st.st_mode)) return Entry{exact, true};
        std::optional<Entry> found;
        if (exact_exists) found = Entry{exact, false};
        for (Entry& entry : entries_of(dir.get())) {
            if (!same_file_name(entry.name, name)) continue;
            // A regular file displaces anything else, and among regular files the smallest name in
            // byte order wins, whatever order the listing has. Looking for "a.txt" with "a.TXT"
            // and "A.TXT" present gives "A.TXT".
            if (entry.regular && (!found || !found->regular || entry.name < found->name)) found = std::move(entry);
            else if (!found) found = std::move(entry);
        }
        return found;
    });
}

std::optional<std::string> FileService::find(std::string_view name) const {
    std::optional<Entry> entry = lookup(name);
    if (!entry || !entry->regular) return std::nullopt;
    return entry->name;
}

bool FileService::taken(std::string_view name) const { return lookup(name).has_value(); }

bool FileService::may_replace(std::string_view name) const {
    return mapping_file_errors([&] {
        UniqueFd dir = folder();
        struct stat folder_status {}, file_status {};
        if (::fstat(dir.get(), &folder_status) != 0) throw_errno("fstat");
        // Without the sticky bit ownership does not matter here, and the folder's write permission
        // is not looked at.
        if (!(folder_status.st_mode & S_ISVTX)) return true;
        uid_t me = ::geteuid();
        if (me == 0 || folder_status.st_uid == me) return true;
        // The name is taken exactly as spelt, unlike in lookup(), so pass the spelling find()
        // returned. A file that cannot be looked up is no obstacle.
        if (::fstatat(dir.get(), std::string(name).c_str(), &file_status, AT_SYMLINK_NOFOLLOW) != 0) return true;
        return file_status.st_uid == me;
    });
}

std::optional<FileService::Ownership> FileService::ownership(std::string_view name) const {
    return mapping_file_errors([&]() -> std::optional<Ownership> {
        std::optional<std::string> found = find(name);
        struct stat st {};
        if (!found || ::fstatat(folder().get(), found->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        return Ownership{st.st_uid, (st.st_mode & (S_IWGRP | S_IWOTH)) != 0};
    });
}

bool FileService::shared() const {
    return mapping_file_errors([&] { return is_shared_folder(folder().get()); });
}

bool FileService::may_read(std::string_view name) const {
    return mapping_file_errors([&] {
        UniqueFd dir = folder();
        // AT_EACCESS tests the effective user, the one an open would be judged by. Every failure,
        // a missing file included, answers false.
        return ::faccessat(dir.get(), std::string(name).c_str(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    });
}

std::string FileService::existing(std::string_view name) const {
    if (!is_plain_file_name(name)) throw BasicError(kBadFileName);
    if (auto found = find(name)) return *found;
    throw BasicError(kFileNotFound);
}

// A name taken by anything but a regular file is not found: nothing is
// created beside or through it.
std::string FileService::name_for(std::string_view name) const {
    if (!is_plain_file_name(name)) throw BasicError(kBadFileName);
    std::optional<Entry> entry = lookup(name);
    // A free name is created as the caller spelt it, but a taken one keeps its spelling on disk:
    // "data.dat" goes to an existing "DATA.DAT".
    if (!entry) return std::string(name);
    if (!entry->regular) throw BasicError(kFileNotFound);
    return entry->name;
}

std::vector<uint8_t> FileService::read_all(std::string_view name) const {
    return operation(DeviceOperation::ReadWhole, [&] {
        UniqueFd dir = folder();
        if (same_file_name(name, kCaliperPictureFile)) {
            // The class folder's own picture only when the teacher (or root)
            // put it there: a pupil's could deface or break the lessons for
            // the class. Otherwise the installed courseware's own picture.
            if (std::optional<std::string> here = find(name)) {
                std::filesystem::path shown = std::filesystem::absolute(directory_).lexically_normal();
                TrustedOpen opened = open_trusted(dir.get(), shown, *here, kClassFolderTrust);
                if (opened.file) return read_to_end(opened.file.get(), kMostBytesRead);
            }
            for (const auto& installed : picture_folders_) {
                std::error_code missing;
                if (std::filesystem::is_regular_file(installed / kCaliperPictureFile, missing))
                    return read_to_end(open_regular(installed / kCaliperPictureFile, O_RDONLY).get(), kMostBytesRead);
            }
            throw BasicError(kFileNotFound);
        }
        return read_to_end(open_regular_at(dir.get(), existing(name), O_RDONLY).get(), kMostBytesRead);
    });
}

std::vector<Entry> FileService::entries_matching(std::string_view pattern) const {
    return mapping_file_errors([&] {
        std::vector<Entry> matching;
        // The folder descriptor is a temporary, which is enough because entries_of() returns a
        // complete vector before the loop starts.
        for (Entry& entry : entries_of(folder().get()))
            if (matches_name_pattern(entry.name, pattern)) matching.push_back(std::move(entry));
        return matching;
    });
}

std::time_t FileService::modified(std::string_view name) const {
    return mapping_file_errors([&] {
        struct stat st {};
        if (::fstatat(folder().get(), existing(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) throw_errno("stat");
        return st.st_mtime;
    });
}

std::vector<uint8_t> FileService::read_records(std::string_view name, int record_length) const {
    return operation(DeviceOperation::ReadWhole, [&] {
        UniqueFd dir = folder();
        // Both factors are widened before multiplying. For records of 128 bytes the limit is
        // 12,800,000 bytes.
        return read_to_end(open_regular_at(dir.get(), existing(name), O_RDONLY).get(),
                           static_cast<size_t>(kMostRecords) * static_cast<size_t>(record_length));
    });
}

namespace {

// A record file made here is its owner's, and in a shared folder the group's
// as well, whatever the umask: every pupil account adds its records to the
// one pupil index. A file system without modes leaves it as it is made.
UniqueFd open_record_file(int folder, const std::string& name) {
    try {
        return open_regular_at(folder, name, O_RDWR);
    } catch (const std::system_error& e) {
        if (e.code().value() != ENOENT) throw;
    }
    try {
        UniqueFd made = open_regular_at(folder, name, O_RDWR | O_CREAT | O_EXCL);
        set_mode(made.get(), is_shared_folder(folder) ? kGroupFileMode : kOwnFileMode);
        return made;
    } catch (const std::system_error& e) {
        if (e.code().value() != EEXIST) throw;
    }
    return open_regular_at(folder, name, O_RDWR);  // made by another PC meanwhile
}

// A file of records opened for use: no larger than the records it may hold.
void check_record_file_size(int fd, int record_length) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw_errno("fstat");
    // A file exactly at the limit passes, one byte more is refused.
    if (st.st_size > static_cast<off_t>(kMostRecords) * record_length) throw FileTooLarge("records");
}

}  // namespace

// The opening of a record file that every account must write: what blocks
// it is named with its owner and the mend (see blocking_text).
template <class Opening>
UniqueFd FileService::blocking_named(int folder, std::string_view name, Opening&& opening) const {
    auto detailed = [&](int code) {
        std::optional<Entry> entry = lookup(name);
        return BasicError(code, entry ? blocking_text(folder, directory_, entry->name)
                                      : folder_blocking_text(folder, directory_));
    };
    try {
        return mapping_file_errors(opening);
    } catch (const BasicError& e) {
        if (e.code() == kFileNotFound || e.code() == kPermissionDenied) throw detailed(e.code());
        throw;
    }
}

// A file written whole under a temporary name: a folder that this account
// may not make it in is named with its owner and the mend.
std::unique_ptr<StagedFile> FileService::staged(int folder, std::string_view name, StagedFile::Placing placing) const {
    try {
        return mapping_file_errors([&] { return std::make_unique<StagedFile>(folder, name_for(name), placing); });
    } catch (const BasicError& e) {
        if (e.code() == kPermissionDenied) throw BasicError(e.code(), folder_blocking_text(folder, directory_));
        throw;
    }
}

void FileService::open(std::string_view name, OpenMode mode, int record_length) {
    operation(DeviceOperation::Open, [&] {
        channel_.reset();
        if (mode == OpenMode::Random && record_length < 1) throw BasicError(kIllegalFunctionCall);
        UniqueFd dir = folder();
        auto channel = std::make_unique<Channel>();
        channel->mode = mode;
        switch (mode) {
        case OpenMode::Input: channel->fd = open_regular_at(dir.get(), existing(name), O_RDONLY); break;
        case OpenMode::Output: channel->staged = staged(dir.get(), name, StagedFile::Placing::Replace); break;
        case OpenMode::Random:
            channel->fd = blocking_named(dir.get(), name, [&] { return open_record_file(dir.get(), name_for(name)); });
            check_record_file_size(channel->fd.get(), record_length);
            channel->record = RecordBuffer(static_cast<size_t>(record_length));
            break;
        }
        channel_ = std::move(channel);
    });
}

void FileService::open_new(std::string_view name) {
    operation(DeviceOperation::Open, [&] {
        channel_.reset();
        UniqueFd dir = folder();
        auto channel = std::make_unique<Channel>();
        channel->mode = OpenMode::Output;
        channel->staged = staged(dir.get(), name, StagedFile::Placing::OnlyIfMissing);
        channel_ = std::move(channel);
    });
}

// A file of mode 2 that fails to take its place stays on the channel, so
// that the recovery's retry of the close places it (a closed channel would
// make the retry a close of nothing, and the file would be lost unsaid).
void FileService::close_all() {
    operation(DeviceOperation::Close, [&] {
        if (!channel_) return;
        if (channel_->staged) {
            bool placed = channel_->staged->place();
            channel_.reset();
            if (!placed) throw BasicError(kFileAlreadyExists);
        } else {
            std::unique_ptr<Channel> closing = std::move(channel_);
            closing->fd.close();
        }
    });
}

void FileService::abandon() noexcept { channel_.reset(); }

bool FileService::try_lock() {
    return operation(DeviceOperation::Lock, [&] {
        struct flock whole_file {};
        // POSIX drops a process's record locks on a file as soon as it closes any descriptor of
        // that file. While the lock is needed, do not read the same file with read_all() or
        // read_records(), which open and close one of their own.
        whole_file.l_type = F_WRLCK;
        whole_file.l_whence = SEEK_SET;  // from the start, l_len 0: to any end
        int fd = channel(OpenMode::Random).fd.get();
        for (;;) {
            if (::fcntl(fd, F_SETLK, &whole_file) == 0) return true;
            // F_SETLK does not wait; systems differ in which of these two errors says that another
            // process holds the lock.
            if (errno == EACCES || errno == EAGAIN) return false;
            if (errno != EINTR) throw_errno("fcntl");
        }
    });
}

std::optional<long> FileService::lock_holder() const {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (!channel_ || channel_->mode != OpenMode::Random || ::fcntl(channel_->fd.get(), F_GETLK, &probe) != 0 ||
        probe.l_type == F_UNLCK || probe.l_pid <= 0)
        return std::nullopt;
    return static_cast<long>(probe.l_pid);
}

void FileService::remove_leftovers() const noexcept {
    if (channel_ && channel_->staged) return;
    try {
        // The vm:: is needed: without it the name would find this member function, which takes no
        // argument.
        vm::remove_leftovers(folder().get());
    } catch (const std::system_error&) {
        // No folder to clean: the next operation says what is wrong.
    }
}

ItemReader& FileService::items() {
    Channel& c = channel(OpenMode::Input);
    // The file is read whole at the first item, so a read error or too large a file shows up here
    // and not in open(). The reader stays in the channel and keeps its place between calls.
    if (!c.items) c.items.emplace(read_to_end(c.fd.get(), kMostBytesRead));
    return *c.items;
}

namespace {

template <class Item>
Item present_item(std::optional<Item> item) {
    // An empty optional means that no item was left.
    if (!item) throw BasicError(kInputPastEnd);
    return *item;
}

}  // namespace

float FileService::read_number() {
    return operation(DeviceOperation::ReadItem, [&] { return present_item(items().number()); });
}

std::string FileService::read_text() {
    return operation(DeviceOperation::ReadItem, [&] { return present_item(items().text()); });
}

void FileService::write_item(std::string item, End end) {
    operation(DeviceOperation::WriteItem, [&] {
        // The line end is joined to the item so that both go out in one write_all() call: "AB"
        // with End::Line sends four bytes.
        if (end == End::Line) item += "\r\n";
        write_all(channel(OpenMode::Output).staged->fd(), item);
    });
}

void FileService::write(std::string_view text, End end) { write_item(std::string(text), end); }
// Formatting happens before write_item() is entered, thus before the gate and outside the error
// mapping.
void FileService::write_number(float value, End end) { write_item(printed_number(value), end); }
void FileService::write_picture(std::string_view picture, float value, End end) {
    write_item(format_picture(picture, value), end);
}

void FileService::define_fields(std::initializer_list<int> widths) {
    operation(DeviceOperation::DefineFields, [&] { channel(OpenMode::Random).record.define_fields(widths); });
}

void FileService::put_field(size_t field, std::string_view text) {
    operation(DeviceOperation::PutField, [&] { channel(OpenMode::Random).record.put(field, text); });
}

// Unlike put_field() this skips operation(): it reads the buffer in memory without asking the
// gate, and channel() still checks the mode.
std::string FileService::field(size_t field) const { return channel(OpenMode::Random).record.field(field); }

namespace {

off_t record_offset(long number, size_t length) {
    if (number < 1 || number > kMostRecords) throw BasicError(kBadRecordNumber);
    // The check above keeps the offset from going negative. With records of 128 bytes, record 1
    // starts at 0 and record 3 at 256.
    return static_cast<off_t>(number - 1) * static_cast<off_t>(length);
}

}  // namespace

void FileService::get_record(long number) {
    operation(DeviceOperation::GetRecord, [&] {
        RecordBuffer& record = channel(OpenMode::Random).record;
        off_t offset = record_offset(number, record.size());
        size_t got = read_at(channel_->fd.get(), record.data(), record.size(), offset);
        // Clears what the file could not fill, or bytes of the previous record would remain. If 50
        // of 128 bytes were read, the last 78 become NUL; past the end all 128 do.
        std::fill(record.data() + got, record.data() + record.size(), 0);
    });
}

void FileService::put_record(long number) {
    operation(DeviceOperation::PutRecord, [&] {
        const RecordBuffer& record = channel(OpenMode::Random).record;
        off_t offset = record_offset(number, record.size());
        int fd = channel_->fd.get();
        std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
        // For record 3 of 128 bytes this writes offsets 257 to 383, and the next call writes
        // offset 256. In a record added at the end, the skipped byte reads as NUL until then.
        // substr(1) needs at least one byte, which open() ensures by refusing lengths below 1.
        write_all_at(fd, bytes.substr(1), offset + 1);
        write_all_at(fd, bytes.substr(0, 1), offset);
        // Write errors the system held back can surface here; a full disk then drops the channel
        // through operation().
        if (::fdatasync(fd) != 0) throw_errno("fdatasync");
    });
}

// Pattern deletion passes over folders (a pupil's folder named "X.GEG"
// cannot block it) and takes a symlink away without touching what it points to.
void FileService::delete_files(std::string_view name_or_pattern) {
    operation(DeviceOperation::Delete, [&] {
        UniqueFd dir = folder();
        // Names are gathered before the first removal, so the listing is finished before the
        // folder changes.
        std::vector<std::string> doomed;
        if (is_name_pattern(name_or_pattern)) {
            for (const Entry& entry : entries_of(dir.get())) {
                struct stat st {};
                if (!matches_name_pattern(entry.name, name_or_pattern)) continue;
                // Only entries that are not regular need the stat. If it fails the entry stays on
                // the list, and unlinkat() decides.
                if (!entry.regular && ::fstatat(dir.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(st.st_mode))
                    continue;
                doomed.push_back(entry.name);
            }
        } else {
            // Without a star only a regular file qualifies, so a symlink is removed by pattern
            // alone. existing() raises its own error when nothing fits.
            doomed.push_back(existing(name_or_pattern));
        }
        if (doomed.empty()) throw BasicError(kFileNotFound);
        // ENOENT is passed over because a file removed meanwhile is gone as asked. Any other error
        // ends the loop, with earlier names already deleted and later ones untouched.
        for (const std::string& name : doomed)
            if (::unlinkat(dir.get(), name.c_str(), 0) != 0 && errno != ENOENT) throw_errno("unlink");
    });
}

}  // namespace vm
