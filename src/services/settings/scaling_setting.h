#pragma once
// The setting scaling: how the window draws the screen's pixels on its own.
//   sharp    every source pixel the same size: the largest whole multiple
//            that fits, then a linear fit of what is left, so that only a
//            pixel's edges are blended (the default)
//   integer  every source pixel the same whole number of device pixels, the
//            largest that fits, with wider black bars
//   nearest  each device pixel the source pixel under its centre: sizes
//            that differ by a device pixel, no blending
#include <optional>
#include <string>
#include <string_view>

#include "services/settings/settings_file.h"

namespace vm {

inline constexpr std::string_view kScalingKey = "scaling";

enum class Scaling { Sharp, Integer, Nearest };

// The scaling a value names; nullopt for any other text.
std::optional<Scaling> scaling_named(std::string_view value);
// The scaling of that line of `file`; any other value raises a SettingsError.
Scaling scaling_setting(const SettingLine& line, const std::string& file);

}  // namespace vm
