// A fresh data folder per test, the analytics lines read back as JSON, and the log captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace ff::test {

class AnalyticsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("ff_analytics_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setLogSink([this](std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::vector<std::string> logged() {
        std::lock_guard lock(logMutex);
        return logLines;
    }

    // Every line of <dir>/analytics/<file>, each parsed (a line that fails to parse fails the test).
    std::vector<nlohmann::json> lines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / file);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
            out.push_back(j);
        }
        return out;
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::filesystem::path dir;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

}  // namespace ff::test
