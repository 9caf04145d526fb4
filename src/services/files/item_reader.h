#pragma once
// Number and text items read one after the other from a file's contents, as
// a file opened for reading hands them out. Line ends are carriage return +
// line feed (either alone counts too).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class ItemReader {
public:
    explicit ItemReader(std::vector<uint8_t> content) : content_(std::move(content)) {}

    // Skips blanks and line ends, then takes the characters up to a blank, a
    // comma or a line end. Its value is that of the longest number at its
    // start ("12.50" is 12.5, "7mm" is 7, "x" is 0). A number that did not
    // fit its picture reads back from its "%" form ("% 1000" is 1000).
    // Nothing left: nullopt.
    std::optional<float> number();
    // Skips blanks and line ends, then takes the characters up to a comma or a
    // line end, or those between double quotes. Nothing left: nullopt.
    std::optional<std::string> text();

private:
    bool at_end() const { return position_ >= content_.size(); }
    char peek() const { return static_cast<char>(content_[position_]); }
    bool skip_to_item();
    std::string take_until(bool (*ends)(char));
    void skip_separator();

    std::vector<uint8_t> content_;
    size_t position_ = 0;
};

// The value of the number at the start of `text`, 0 when there is none.
float leading_number(const std::string& text);

}  // namespace vm
