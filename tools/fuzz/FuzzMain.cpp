// One libFuzzer executable per reader: FF_FUZZ_TARGET names the target of tests/fuzz/FuzzTargets.cpp.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ff::fuzz::Target* target = [] {
        const ff::fuzz::Target* t = ff::fuzz::target(FF_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "fuzz: no target named %s\n", FF_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    return target->run(data, size);
}
