// Frame-cost statistics for the bench report: the wall time of each World::step, in milliseconds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ff {

class FrameStats {
public:
    void add(double ms) { samples_.push_back(ms); }

    // One line: "bench Level1: 600 frames, mean 0.012 ms, p50 ..., p95 ..., p99 ..., max ... ms/frame".
    std::string report(const std::string& scene) const {
        if (samples_.empty()) return "bench " + scene + ": no frames";
        std::vector<double> s = samples_;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double v : s) sum += v;
        auto pct = [&](double p) { return s[std::min(s.size() - 1, static_cast<size_t>(p * (s.size() - 1) + 0.5))]; };
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "bench %s: %zu frames, mean %.4f ms, p50 %.4f ms, p95 %.4f ms, p99 %.4f ms, max %.4f ms",
                      scene.c_str(), s.size(), sum / s.size(), pct(0.5), pct(0.95), pct(0.99), s.back());
        return buf;
    }

private:
    std::vector<double> samples_;
};

}  // namespace ff
