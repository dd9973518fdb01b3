// Every file and input the game reads, as one function per reader that takes raw bytes. libFuzzer drives
// them (tools/fuzz, `./play fuzz`), and tests/fuzz replays their corpora on every test run.
// A target returns 0 and must never crash, hang, leak or allocate without bound, whatever the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ff::fuzz {

struct Target {
    std::string_view name;  // also the corpus folder: tests/fuzz/corpus/<name>/
    int (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();
const Target* target(std::string_view name);

}  // namespace ff::fuzz
