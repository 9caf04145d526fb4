// The arrows between the top-level parts of src/: which part includes
// which. Every arrow points one way (no part reaches itself through
// others), and the parts of the README's picture include only what the
// picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using Arrows = std::map<std::string, std::set<std::string>>;

// The sources as this file was compiled from: tests/parts/ beside src/.
std::filesystem::path source_folder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src";
}

// Folder of `parent` → the other folders of it that its files include, by
// the include paths `include` matches (its first group names the folder).
Arrows include_arrows(const std::filesystem::path& parent, const std::regex& include) {
    Arrows arrows;
    for (const auto& part : std::filesystem::directory_iterator(parent)) {
        if (!part.is_directory()) continue;
        const std::string name = part.path().filename().string();
        arrows[name];
        for (const auto& file : std::filesystem::recursive_directory_iterator(part.path())) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, match, include) && match[1] != name) arrows[name].insert(match[1]);
        }
    }
    return arrows;
}

// Part → the other parts its files include ("part/file.h").
Arrows include_arrows() { return include_arrows(source_folder(), std::regex(R"(^\s*#\s*include\s*"([a-z_]+)/)")); }

// Room of the services → the other rooms its files include
// ("services/room/file.h"); the services' own top-level headers are no room.
Arrows room_arrows() {
    return include_arrows(source_folder() / "services", std::regex(R"(^\s*#\s*include\s*"services/([a-z_]+)/)"));
}

// A cycle through `part`, as the parts along it, or nothing.
std::vector<std::string> cycle_from(const Arrows& arrows, const std::string& part, std::vector<std::string> path) {
    path.push_back(part);
    auto found = arrows.find(part);
    if (found == arrows.end()) return {};
    for (const std::string& next : found->second) {
        if (next == path.front()) {
            path.push_back(next);
            return path;
        }
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;
        if (auto cycle = cycle_from(arrows, next, path); !cycle.empty()) return cycle;
    }
    return {};
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " -> ") + part;
    return text;
}

TEST(IncludeArrows, NoPartReachesItselfThroughOthers) {
    const Arrows arrows = include_arrows();
    ASSERT_GT(arrows.size(), 5u) << "no parts found in " << source_folder();
    for (const auto& [part, targets] : arrows) EXPECT_EQ(joined(cycle_from(arrows, part, {})), "") << part;
}

// The picture: what each part may include. A part not listed here is only
// held to the first test.
const Arrows kPicture = {
    {"services", {}},
    {"platform", {"services"}},
    {"judgement", {"services"}},
    {"lesson_names", {"services"}},
    {"lesson_vernier", {"services"}},
    {"lesson_measuring", {"lesson_vernier", "judgement", "services"}},
    {"results", {"judgement", "class_files", "services"}},
    {"overview", {"judgement", "class_files", "services"}},
    {"class_files", {}},
    {"practice", {"lesson_vernier", "services"}},
};

TEST(IncludeArrows, ThePartsOfThePictureIncludeOnlyWhatItShows) {
    const Arrows arrows = include_arrows();
    for (const auto& [part, allowed] : kPicture) {
        SCOPED_TRACE(part);
        auto found = arrows.find(part);
        ASSERT_NE(found, arrows.end()) << "the part is gone from src/";
        for (const std::string& target : found->second)
            EXPECT_TRUE(allowed.count(target)) << part << " includes " << target;
    }
}

TEST(IncludeArrows, NoRoomOfTheServicesReachesItselfThroughOthers) {
    const Arrows arrows = room_arrows();
    ASSERT_GE(arrows.size(), 6u) << "no rooms found in " << source_folder() / "services";
    for (const auto& [room, targets] : arrows) EXPECT_EQ(joined(cycle_from(arrows, room, {})), "") << room;
}

TEST(IncludeArrows, EveryRoomOfTheServicesSaysWhatItOffers) {
    for (const auto& [room, targets] : room_arrows()) {
        const auto header = source_folder() / "services" / room / "room.h";
        std::ifstream in(header);
        std::string first, second;
        std::getline(in, first);
        std::getline(in, second);
        EXPECT_EQ(first, "#pragma once") << header;
        EXPECT_EQ(second.rfind("// ", 0), 0u) << header << " does not start with what the room offers";
    }
}

}  // namespace
}  // namespace vm
