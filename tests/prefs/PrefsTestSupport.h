// Shared fixture pieces for the saved-state tests: a scratch folder, whole-file reads, a log capture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

namespace ff::test {

// A fresh folder per test, removed afterwards; the log goes to `lines` while the test runs.
class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "ff-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        path = (dir / "save.db").string();
        setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    std::string path;
    std::vector<std::string> lines;
};

inline std::string readWhole(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeWhole(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ff::test
