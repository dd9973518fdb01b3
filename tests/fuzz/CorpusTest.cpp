// Replays every fuzz corpus: the real files the game ships, the shapes the fuzzers found, and the
// faults already fixed. A crash or sanitizer report here is a reader that broke again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

class Corpus : public testing::TestWithParam<std::string> {};

TEST_P(Corpus, EveryInputIsReadWithoutFault) {
    const ff::fuzz::Target* target = ff::fuzz::target(GetParam());
    ASSERT_NE(target, nullptr);
    const fs::path dir = fs::path(FF_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << dir << ": every target has a seed corpus";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& t : ff::fuzz::targets()) names.emplace_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, testing::ValuesIn(targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
