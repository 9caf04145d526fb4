#pragma once
// Files of the current directory as the courseware uses them: 8.3 names
// matched without regard to case, one channel (channel 1) opened in one of
// three modes, number and text items, and random-access records with fields.
// Every failure is a numbered run-time error (BasicError).
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/operation_gate.h"
#include "services/print_end.h"

namespace vm {

class ItemReader;

enum class OpenMode {
    Input = 1,   // read items from the start of an existing file
    Output = 2,  // create or truncate, then write items
    Random = 4,  // records of a fixed length; the file is created when missing
};

class FileService {
public:
    explicit FileService(const OperationGate& gate, std::filesystem::path directory = ".");
    ~FileService();
    FileService(const FileService&) = delete;
    FileService& operator=(const FileService&) = delete;

    // The existing file whose name equals `name` in any case (the one spelt
    // exactly so when there are several).
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The whole file; a missing one raises "File not found" (code 53).
    std::vector<uint8_t> read_all(std::string_view name) const;

    // Opens channel 1. Creating a file whose name exists in another case
    // reuses that file. A file still open on the channel is closed first.
    void open(std::string_view name, OpenMode mode, int record_length = 0);
    // Closes the channel; nothing open is no error.
    void close_all();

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
    // reads as NUL bytes.
    void define_fields(std::initializer_list<int> widths);
    void put_field(size_t field, std::string_view text);
    std::string field(size_t field) const;
    void get_record(long number);
    void put_record(long number);

    // Deletes the file of that name, or every file matching a pattern with
    // "*"; nothing found is "File not found" (code 53).
    void delete_files(std::string_view name_or_pattern);

    const std::filesystem::path& directory() const { return directory_; }

private:
    struct Channel;
    template <class Body>
    auto operation(DeviceOperation kind, Body&& body) const;
    Channel& channel(OpenMode mode) const;
    // The existing file of that name, or else the name to create it under.
    std::filesystem::path path_for(std::string_view name) const;
    std::filesystem::path existing(std::string_view name) const;
    ItemReader& items();
    void write_item(std::string item, End end);

    const OperationGate& gate_;
    std::filesystem::path directory_;
    mutable std::unique_ptr<Channel> channel_;
};

}  // namespace vm
