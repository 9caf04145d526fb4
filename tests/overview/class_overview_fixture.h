#pragma once
// A class folder that the headless runner fills with lessons, and its class
// overview, made once for all the tests of a suite by the first one's
// set-up: a failure there fails each test (one in SetUpTestSuite would only
// skip them). `Class::fill(Runner&)` lays the class down and says what went
// wrong, or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/runner.h"

namespace vm::test {

template <class Class>
class ClassOverviewFixture : public testing::Test {
protected:
    void SetUp() override {
        static const std::string failure = make_the_class();
        ASSERT_EQ(failure, "");
    }
    static void TearDownTestSuite() {
        delete overview_;
        delete runner_;
        overview_ = nullptr;
        runner_ = nullptr;
    }

    std::filesystem::path overview_folder() const { return runner_->folder() / "overzicht"; }
    // The overview's file of that kind: exactly one, named by the minute.
    std::filesystem::path written(const std::string& kind) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(overview_folder())) {
            std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d_)" + kind))) found.push_back(entry);
        }
        if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " files " + kind);
        return found[0];
    }

    static inline Runner* runner_ = nullptr;
    static inline RunResult* overview_ = nullptr;

private:
    static std::string make_the_class() {
        runner_ = new Runner;
        if (std::string failed = Class::fill(*runner_); !failed.empty()) return failed;
        overview_ = new RunResult(runner_->run_program({"--class-overview", runner_->folder().string()}));
        return "";
    }
};

}  // namespace vm::test
