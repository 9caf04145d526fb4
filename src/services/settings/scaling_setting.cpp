/*
 * Turns the value of a scaling line into a Scaling by looking it up in one table of names; a new
 * mode needs its entry there and its name in the error texts.
 */
#include "services/settings/scaling_setting.h"

#include <utility>

namespace vm {
namespace {

constexpr std::pair<std::string_view, Scaling> kScalings[] = {
    {"sharp", Scaling::Sharp},
    {"integer", Scaling::Integer},
    {"nearest", Scaling::Nearest},
};

}  // namespace

std::optional<Scaling> scaling_named(std::string_view value) {
    // The comparison is exact: "integer" gives Scaling::Integer, while "Integer" gives nullopt,
    // which scaling_setting reports with the line's number.
    for (const auto& [name, scaling] : kScalings)
        if (name == value) return scaling;
    return std::nullopt;
}

Scaling scaling_setting(const SettingLine& line, const std::string& file) {
    if (std::optional<Scaling> scaling = scaling_named(line.value)) return *scaling;
    throw SettingsError(file, line.number,
                        {N_("scaling must be sharp, integer or nearest, not \"{value}\""), {{"value", line.value}}},
                        {N_("Write scaling = sharp (the default: every pixel equally large), scaling = integer "
                            "or scaling = nearest, or remove the line.")});
}

}  // namespace vm
