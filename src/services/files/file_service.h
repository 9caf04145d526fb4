#pragma once
// Files of the current directory as the courseware uses them: 8.3 names
// matched without regard to case, one channel (channel 1) opened in one of
// three modes, number and text items, and random-access records with fields.
// Every failure is a numbered run-time error (BasicError).
//
// The folder may be shared by every pupil account, so nothing in it is taken
// on trust: a file is opened by its name in the folder, never through a
// symlink and only as a regular file (anything else there is "File not
// found"), and no read takes more than a real class's files can hold (more
// is "Line buffer overflow", code 23).
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/recovery/operation_gate.h"
#include "services/screen/print_end.h"
#include "services/files/staged_file.h"

namespace vm {

class ItemReader;

enum class OpenMode {
    Input = 1,   // read items from the start of an existing file
    Output = 2,  // write items into a new file that replaces the old one whole at the close
    Random = 4,  // records of a fixed length; the file is created when missing
};

// The caliper picture belongs to the courseware rather than to a class's
// data: when the current folder has none, the one installed is read.
inline constexpr std::string_view kCaliperPictureFile = "VELMORLO.BIN";

// The most a file read whole or by items may hold: the courseware's files of
// that kind hold a few hundred bytes (the caliper picture 16 KB).
inline constexpr size_t kMostBytesRead = 64 * 1024;
// The most records a random-access file may hold: a pupil index of a
// hundred thousand lessons, thirty pupils doing a lesson every week for
// sixty years.
inline constexpr long kMostRecords = 100000;

class FileService {
public:
    // `picture_folders`: where the installed caliper picture is looked for, in order.
    explicit FileService(const OperationGate& gate, std::filesystem::path directory = ".",
                         std::vector<std::filesystem::path> picture_folders = {});
    ~FileService();
    FileService(const FileService&) = delete;
    FileService& operator=(const FileService&) = delete;

    // The existing regular file whose name equals `name` in any case (the one
    // spelt exactly so when there are several).
    std::optional<std::string> find(std::string_view name) const;
    // Whether anything at all has that name in any case: a file, a folder, a
    // symlink, a pipe.
    bool taken(std::string_view name) const;
    // Whether this account may replace the existing file of that name: not
    // so for another account's file in a sticky folder, where each account
    // may replace only its own (the folder's owner any).
    bool may_replace(std::string_view name) const;
    // Whether this account may read the existing file of that name.
    bool may_read(std::string_view name) const;
    // Who owns the existing regular file of that name, and whether accounts
    // other than its owner may write it; nothing when there is none.
    struct Ownership {
        uid_t owner;
        bool others_may_write;
    };
    std::optional<Ownership> ownership(std::string_view name) const;
    // The whole file; a missing one raises "File not found" (code 53). The
    // caliper picture missing here is read from the picture folders.
    std::vector<uint8_t> read_all(std::string_view name) const;

    // Opens channel 1. Creating a file whose name exists in another case
    // reuses that file. A file still open on the channel is closed first.
    //
    // Mode 2 writes under a temporary name beside the file; the close puts
    // it in place whole, and a failure before that leaves the old file as it
    // was and removes the temporary one.
    void open(std::string_view name, OpenMode mode, int record_length = 0);
    // Mode 2 for a file that must not exist yet: at the close the file takes
    // its name only when no file of that name came meanwhile (another PC in
    // the same folder); otherwise the close raises "File already exists"
    // (code 58) and the other file stays.
    void open_new(std::string_view name);
    // Closes the channel; nothing open is no error.
    void close_all();
    // Lets go of the channel without closing it in order: what mode 2 wrote
    // is thrown away, and nothing can fail. For work that is abandoned.
    void abandon() noexcept;

    // Mode 4: holds the file until the channel is closed, when no other
    // program holds it (a POSIX record lock, which file servers honour), so
    // that programs on several PCs add records one at a time. False, at once,
    // while another program holds it.
    bool try_lock();
    // Mode 4: the process that holds the lock try_lock could not take, where
    // the system can tell (a program on this PC); none where it cannot
    // (another PC's lock, a lock of an open file description).
    std::optional<long> lock_holder() const;

    // Mode 1: the next item; none left is "Input past end of file" (code 62).
    float read_number();
    std::string read_text();

    // Mode 2: items as the screen prints them; End::Line ends the line with
    // carriage return + line feed.
    void write(std::string_view text, End end = End::Line);
    void write_number(float value, End end = End::Stay);
    void write_picture(std::string_view picture, float value, End end = End::Stay);

    // Mode 4: the record buffer's fields (numbered from 0 in the order given),
    // and records numbered from 1. A record at or past the end of the file
    // reads as NUL bytes. A record is written with its first byte (the used
    // mark of the courseware's records) last and then flushed to the disk,
    // so that a record cut short by a failure never carries that byte.
    void define_fields(std::initializer_list<int> widths);
    void put_field(size_t field, std::string_view text);
    std::string field(size_t field) const;
    void get_record(long number);
    void put_record(long number);

    // Deletes the file of that name, or every file matching a pattern with
    // "*"; nothing found is "File not found" (code 53).
    void delete_files(std::string_view name_or_pattern);

    // Removes the temporary files that programs killed while writing left in
    // the folder (see remove_leftovers); nothing while the channel writes one.
    void remove_leftovers() const noexcept;

    const std::filesystem::path& directory() const { return directory_; }
    // Whether accounts other than its owner may make files in the folder.
    bool shared() const;

    // A name in the folder, and whether a regular file has it (a symlink is
    // not one, whatever it points to).
    struct Entry {
        std::string name;
        bool regular;
    };
    // Everything in the folder whose name matches `pattern` ("*.GEG") in any case.
    std::vector<Entry> entries_matching(std::string_view pattern) const;
    // When the existing regular file of that name was last written.
    std::time_t modified(std::string_view name) const;
    // The whole record file of that name, opened for reading only: at most
    // kMostRecords records of `record_length` bytes.
    std::vector<uint8_t> read_records(std::string_view name, int record_length) const;

private:
    struct Channel;
    template <class Body>
    auto operation(DeviceOperation kind, Body&& body) const;
    Channel& channel(OpenMode mode) const;
    UniqueFd folder() const;
    std::optional<Entry> lookup(std::string_view name) const;
    // The existing file of that name, or else the name to create it under
    // (none when anything else has that name).
    std::string name_for(std::string_view name) const;
    std::string existing(std::string_view name) const;
    template <class Opening>
    UniqueFd blocking_named(int folder, std::string_view name, Opening&& opening) const;
    std::unique_ptr<StagedFile> staged(int folder, std::string_view name, StagedFile::Placing placing) const;
    ItemReader& items();
    void write_item(std::string item, End end);

    const OperationGate& gate_;
    std::filesystem::path directory_;
    std::vector<std::filesystem::path> picture_folders_;
    mutable std::unique_ptr<Channel> channel_;
};

}  // namespace vm
