/*
 * Gives the program one open file channel at a time, in the manner of BASIC: items read in order,
 * output staged until the close, or numbered records. The device operations run through
 * operation(), which passes the gate first and turns system errors into BasicError codes. An
 * opening replaces channel_, which the later calls share and check for its mode. Output takes its
 * place only in close_all; record fields live in memory until put_record.
 */
#include "services/file_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "services/basic_error.h"
#include "services/file_error_codes.h"
#include "services/file_names.h"
#include "services/item_reader.h"
#include "services/number_format.h"
#include "services/posix_io.h"
#include "services/record_buffer.h"

namespace vm {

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

// Defaulted here, where Channel is complete, because destroying channel_ needs the full type.
FileService::~FileService() = default;

// Every operation: the gate, then the body with its system errors mapped. A
// full disk closes the channel, so that what follows sees a channel that is
// not open (code 52) until the file is opened again.
template <class Body>
auto FileService::operation(DeviceOperation kind, Body&& body) const {
    try {
        // Inside the try, so a disk-full error raised by the gate closes the channel just as one
        // from the body does.
        gate_.pass(kind);
        return mapping_file_errors(body);
    } catch (const BasicError& error) {
        if (error.code() == kDiskFull) channel_.reset();
        throw;
    }
}

FileService::Channel& FileService::channel(OpenMode mode) const {
    // No open channel and a channel in another mode give different codes.
    if (!channel_) throw BasicError(kBadFileNumber);
    if (channel_->mode != mode) throw BasicError(kBadFileMode);
    return *channel_;
}

namespace {

// The files of a folder (folders in it left out).
std::vector<std::filesystem::path> files_in(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read does not end the listing; it
        // counts as a file.
        std::error_code type_unknown;
        if (!it->is_directory(type_unknown)) files.push_back(it->path());
    }
    // A failed step also ends the loop, so the error is checked here rather than returning a
    // partial list.
    if (ec) throw BasicError(file_error_code(ec.value()));
    return files;
}

}  // namespace

std::optional<std::filesystem::path> FileService::find(std::string_view name) const {
    // The name as written is looked up directly: a listing of the folder can
    // miss a file that another PC replaces at that moment.
    std::error_code ec;
    std::filesystem::path exact = directory_ / std::string(name);
    if (is_plain_file_name(name) && std::filesystem::is_regular_file(exact, ec)) return exact;
    std::optional<std::filesystem::path> found;
    for (const auto& path : files_in(directory_)) {
        std::string candidate = path.filename().string();
        // An exact spelling wins at once. Among other matches the smallest name is kept, so the
        // outcome does not depend on the folder's order: if "Ab" and "ab" both match "AB", "Ab" is
        // taken.
        if (!same_file_name(candidate, name)) continue;
        if (candidate == name) return path;
        if (!found || candidate < found->filename().string()) found = path;
    }
    return found;
}

std::filesystem::path FileService::existing(std::string_view name) const {
    if (!is_plain_file_name(name)) throw BasicError(kBadFileName);
    if (auto path = find(name)) return *path;
    throw BasicError(kFileNotFound);
}

std::filesystem::path FileService::path_for(std::string_view name) const {
    if (!is_plain_file_name(name)) throw BasicError(kBadFileName);
    // An existing file keeps its own spelling, so writing under another spelling reaches that file
    // instead of adding a second one beside it.
    if (auto path = find(name)) return *path;
    return directory_ / std::string(name);
}

std::filesystem::path FileService::readable(std::string_view name) const {
    // A picture in the working folder goes before the installed ones, which are tried in the order
    // of picture_folders_. If none has it, existing() reports the file as not found.
    if (same_file_name(name, kCaliperPictureFile) && !find(name)) {
        for (const auto& folder : picture_folders_) {
            std::filesystem::path installed = folder / kCaliperPictureFile;
            std::error_code missing;
            if (std::filesystem::is_regular_file(installed, missing)) return installed;
        }
    }
    return existing(name);
}

std::vector<uint8_t> FileService::read_all(std::string_view name) const {
    // Uses a descriptor of its own, so a file open on the channel keeps its position.
    return operation(DeviceOperation::ReadWhole, [&] { return read_to_end(open_file(readable(name), O_RDONLY).get()); });
}

void FileService::open(std::string_view name, OpenMode mode, int record_length) {
    operation(DeviceOperation::Open, [&] {
        // The old channel goes first, even if this opening then fails. The new one is stored only
        // when complete, so a failure leaves no channel open.
        channel_.reset();
        // Only records need a length; put_record relies on at least one byte when it splits the
        // record.
        if (mode == OpenMode::Random && record_length < 1) throw BasicError(kIllegalFunctionCall);
        auto channel = std::make_unique<Channel>();
        channel->mode = mode;
        switch (mode) {
        case OpenMode::Input: channel->fd = open_file(existing(name), O_RDONLY); break;
        case OpenMode::Output:
            channel->staged = std::make_unique<StagedFile>(path_for(name), StagedFile::Placing::Replace);
            break;
        case OpenMode::Random:
            // Creates a missing file but does not truncate, so existing records stay.
            channel->fd = open_file(path_for(name), O_RDWR | O_CREAT);
            channel->record = RecordBuffer(static_cast<size_t>(record_length));
            break;
        }
        channel_ = std::move(channel);
    });
}

void FileService::open_new(std::string_view name) {
    operation(DeviceOperation::Open, [&] {
        channel_.reset();
        auto channel = std::make_unique<Channel>();
        channel->mode = OpenMode::Output;
        // Whether the name is taken is settled at the placing: close_all then reports that the
        // file already exists.
        channel->staged = std::make_unique<StagedFile>(path_for(name), StagedFile::Placing::OnlyIfMissing);
        channel_ = std::move(channel);
    });
}

void FileService::close_all() {
    operation(DeviceOperation::Close, [&] {
        // Closing with nothing open is no error.
        if (!channel_) return;
        // Taken out of channel_ before the placing, so the channel is closed even when that fails;
        // a new attempt has to open the file and write it again.
        std::unique_ptr<Channel> closing = std::move(channel_);
        if (closing->staged) {
            if (!closing->staged->place()) throw BasicError(kFileAlreadyExists);
        } else {
            closing->fd.close();
        }
    });
}

// Drops the channel without placing staged output, and bypasses the gate so that it cannot throw.
void FileService::abandon() noexcept { channel_.reset(); }

void FileService::lock() {
    operation(DeviceOperation::Lock, [&] {
        // Waits until other processes release their locks. Such a lock belongs to the process and
        // ends when any of its descriptors for this file is closed, so reading the same file
        // separately while it is locked would lose the lock.
        struct flock whole_file {};
        whole_file.l_type = F_WRLCK;
        whole_file.l_whence = SEEK_SET;  // from the start, l_len 0: to any end
        int fd = channel(OpenMode::Random).fd.get();
        // A signal may interrupt the wait; only other errors are reported.
        while (::fcntl(fd, F_SETLKW, &whole_file) != 0)
            if (errno != EINTR) throw_errno("fcntl");
    });
}

ItemReader& FileService::items() {
    Channel& c = channel(OpenMode::Input);
    // The whole file is read at the first item; later items come from memory.
    if (!c.items) c.items.emplace(read_to_end(c.fd.get()));
    return *c.items;
}

namespace {

template <class Item>
Item present_item(std::optional<Item> item) {
    // Running out of items becomes the BASIC error for input past the end.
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
        // The line end joins the item first, so both go out in one write_all call.
        if (end == End::Line) item += "\r\n";
        write_all(channel(OpenMode::Output).staged->fd(), item);
    });
}

void FileService::write(std::string_view text, End end) { write_item(std::string(text), end); }
void FileService::write_number(float value, End end) { write_item(printed_number(value), end); }
void FileService::write_picture(std::string_view picture, float value, End end) {
    write_item(format_picture(picture, value), end);
}

void FileService::define_fields(std::initializer_list<int> widths) {
    operation(DeviceOperation::DefineFields, [&] { channel(OpenMode::Random).record.define_fields(widths); });
}

// Changes the record in memory only; put_record brings it to the file.
void FileService::put_field(size_t field, std::string_view text) {
    operation(DeviceOperation::PutField, [&] { channel(OpenMode::Random).record.put(field, text); });
}

std::string FileService::field(size_t field) const { return channel(OpenMode::Random).record.field(field); }

namespace {

off_t record_offset(long number, size_t length) {
    if (number < 1) throw BasicError(kBadRecordNumber);
    // Records count from 1: record 3 of length 32 starts at byte 64.
    return static_cast<off_t>(number - 1) * static_cast<off_t>(length);
}

}  // namespace

void FileService::get_record(long number) {
    operation(DeviceOperation::GetRecord, [&] {
        RecordBuffer& record = channel(OpenMode::Random).record;
        off_t offset = record_offset(number, record.size());
        size_t got = read_at(channel_->fd.get(), record.data(), record.size(), offset);
        // Past the end of the file fewer bytes arrive. The rest is zeroed, so nothing of the
        // previous record remains: 10 of 32 bytes read leaves 22 zeros.
        std::fill(record.data() + got, record.data() + record.size(), 0);
    });
}

void FileService::put_record(long number) {
    operation(DeviceOperation::PutRecord, [&] {
        const RecordBuffer& record = channel(OpenMode::Random).record;
        off_t offset = record_offset(number, record.size());
        int fd = channel_->fd.get();
        std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
        // The first byte is written last. If the writing breaks off before it, an existing record
        // keeps its old first byte, and a new one past the end has zero there.
        write_all_at(fd, bytes.substr(1), offset + 1);
        write_all_at(fd, bytes.substr(0, 1), offset);
        // Returns only after the data has been flushed to the device; a failure here is reported
        // like a failed write.
        if (::fdatasync(fd) != 0) throw_errno("fdatasync");
    });
}

void FileService::delete_files(std::string_view name_or_pattern) {
    operation(DeviceOperation::Delete, [&] {
        // The names are collected before the first removal, so the folder is not changed while it
        // is being listed.
        std::vector<std::filesystem::path> doomed;
        if (is_name_pattern(name_or_pattern)) {
            for (const auto& path : files_in(directory_))
                if (matches_name_pattern(path.filename().string(), name_or_pattern)) doomed.push_back(path);
        } else {
            doomed.push_back(existing(name_or_pattern));
        }
        // Reached empty only by a pattern without matches; a plain name has already failed in
        // existing().
        if (doomed.empty()) throw BasicError(kFileNotFound);
        for (const auto& path : doomed) {
            std::error_code ec;
            // A file that has vanished meanwhile gives no error. A real failure stops the loop,
            // and the files removed before it stay removed.
            std::filesystem::remove(path, ec);
            if (ec) throw BasicError(file_error_code(ec.value()));
        }
    });
}

}  // namespace vm
