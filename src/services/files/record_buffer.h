#pragma once
// The record buffer of a file opened for random access: a record's bytes,
// split into fields of fixed widths in order.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class RecordBuffer {
public:
    explicit RecordBuffer(size_t length) : bytes_(length, 0) {}

    // The fields' widths in order; together longer than the record is
    // "Field overflow" (code 50).
    void define_fields(std::initializer_list<int> widths);
    // The text left-aligned in field `field` (from 0), padded with blanks on
    // the right or cut on the right.
    void put(size_t field, std::string_view text);
    std::string field(size_t field) const;

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    struct Field {
        size_t offset;
        size_t width;
    };
    const Field& at(size_t field) const;

    std::vector<uint8_t> bytes_;
    std::vector<Field> fields_;
};

}  // namespace vm
