/*
 * Lays fixed-width fields over one block of record bytes. define_fields turns widths into offsets,
 * and put and field look those up through at, which rejects an unknown index. A new layout leaves
 * the bytes as they are.
 */
#include "services/files/record_buffer.h"

#include <algorithm>

#include "services/recovery/basic_error.h"

namespace vm {

void RecordBuffer::define_fields(std::initializer_list<int> widths) {
    std::vector<Field> fields;
    size_t offset = 0;
    for (int width : widths) {
        if (width < 0) throw BasicError(kIllegalFunctionCall);
        fields.push_back(Field{offset, static_cast<size_t>(width)});
        offset += static_cast<size_t>(width);
    }
    // Widths 20 and 10 give offsets 0 and 20 and need 30 bytes. The old layout is replaced after
    // this check, so a failure keeps it.
    if (offset > bytes_.size()) throw BasicError(kFieldOverflow);
    fields_ = std::move(fields);
}

const RecordBuffer::Field& RecordBuffer::at(size_t field) const {
    if (field >= fields_.size()) throw BasicError(kIllegalFunctionCall);
    return fields_[field];
}

void RecordBuffer::put(size_t field, std::string_view text) {
    const Field& f = at(field);
    size_t kept = std::min(text.size(), f.width);
    auto start = bytes_.begin() + static_cast<long>(f.offset);
    std::copy_n(text.begin(), kept, start);
    std::fill(start + static_cast<long>(kept), start + static_cast<long>(f.width), ' ');
}

std::string RecordBuffer::field(size_t field) const {
    const Field& f = at(field);
    auto start = bytes_.begin() + static_cast<long>(f.offset);
    return std::string(start, start + static_cast<long>(f.width));
}

}  // namespace vm
