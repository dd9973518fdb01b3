// The synthesised clips: every one sounds, fits its length, never clips, differs from every other, and
// the loops repeat without a seam.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "content/ClipCatalogue.h"
#include "tests/audio/AudioAnalysis.h"

namespace ff {
namespace {

// Measures the synthesised clips numerically: a test takes names from synthClipNames() or a short
// fixed list, gets the shared Pcm from synthClip(), and examines it through the helpers in test::.
// The name decides what is expected: a music_ prefix means stereo, looping and a longer length
// range, laser_loop is a mono loop, and the other clips are one-shots that must begin and end near
// zero. The last tests leave the waveforms and check the lookup itself, the scene tables that
// refer to clips by name, and the WAV writer.
bool isLoop(const std::string& name) { return name == "laser_loop" || name.rfind("music_", 0) == 0; }

TEST(SoundSynth, EveryClipSoundsForItsDeclaredLengthWithoutClipping) {
    const std::vector<std::string> names = synthClipNames();
    // An assertion, since with an empty list the loop below would check nothing and pass.
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Pcm* p = synthClip(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sampleRate, 44100);
        EXPECT_EQ(p->channels, name.rfind("music_", 0) == 0 ? 2 : 1);
        EXPECT_EQ(p->loops, isLoop(name));
        // Channels are interleaved, so an odd count in a stereo clip would leave half a frame at
        // the end.
        EXPECT_EQ(p->samples.size() % static_cast<size_t>(p->channels), 0u);
        // One sample at 44100 Hz lasts about 23 microseconds, so this tolerance does not allow the
        // clip to be even one frame off its declared length.
        EXPECT_NEAR(p->seconds(), synthClipSeconds(name), 1e-9);
        EXPECT_FALSE(synthClipDescription(name).empty());
        if (name.rfind("music_", 0) == 0) {
            EXPECT_GE(p->seconds(), 4.0);
            EXPECT_LE(p->seconds(), 32.0);
        } else {
            EXPECT_GE(p->seconds(), 0.04);
            EXPECT_LE(p->seconds(), 2.0);
        }
        for (int ch = 0; ch < p->channels; ++ch) {
            std::vector<float> x = test::channel(*p, ch);
            // Loud enough to hear, and short of full scale: a clipped clip would sit on +-1.
            EXPECT_GT(test::peak(x), 0.3f);
            EXPECT_LT(test::peak(x), 0.97f);
            EXPECT_GT(test::rms(x), 0.02f);
            // No DC offset: it would eat the mix's headroom and thump at the clip's ends.
            double mean = 0;
            // Summed in double: a 32 s channel has about 1.4 million samples, enough for rounding
            // in a float sum to blur a limit of 0.002.
            for (float v : x) mean += v;
            EXPECT_LT(std::fabs(mean / static_cast<double>(x.size())), 0.002) << "channel " << ch;
        }
    }
}

TEST(SoundSynth, EffectsStartAndEndWithoutAClick) {
    for (const std::string& name : synthClipNames()) {
        // Loops need no silence at their ends, only a join with themselves, which the seam test
        // checks.
        if (isLoop(name)) continue;
        SCOPED_TRACE(name);
        std::vector<float> x = test::channel(*synthClip(name), 0);
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(std::fabs(x.back()), 0.01f);
    }
}

TEST(SoundSynth, NoTwoClipsSoundAlike) {
    const std::vector<std::string> names = synthClipNames();
    // Fingerprints are taken once per clip before the pairs are compared: 30 clips make 435 pairs
    // but need only 30 analyses.
    std::vector<test::Fingerprint> prints;
    for (const std::string& n : names) prints.push_back(test::fingerprint(*synthClip(n)));
    double closest = 1e9;
    std::string pair;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            double d = test::difference(prints[i], prints[j]);
            EXPECT_GT(d, 0.3) << names[i] << " and " << names[j] << " are too alike";
            if (d < closest) {
                closest = d;
                pair = names[i] + " / " + names[j];
            }
        }
    // Printed on success too, so the margin left above 0.3 can be seen when a clip is added or
    // retuned.
    std::printf("closest pair: %s (%.2f)\n", pair.c_str(), closest);
}

TEST(SoundSynth, ClipsHaveTheRegisterOfTheirMoment) {
    // A few clips whose character is unmistakable: check where their energy sits.
    struct Case {
        const char* name;
        float minHz, maxHz;  // spectral centroid range
    };
    // The ranges are wide, but they keep low and bright sounds apart: explosion must stay under
    // 1500 Hz and sword_swing1 above 1800 Hz, so swapping the two fails.
    const Case cases[] = {
        {"explosion", 40, 1500},    {"land", 40, 1200},           {"enemy_death", 60, 1500}, {"coin", 900, 6000},
        {"coin_throw", 1800, 8000}, {"sword_swing1", 1800, 9000}, {"ui_click", 800, 5000},   {"step", 80, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float hz = test::fingerprint(*synthClip(c.name)).centroid;
        EXPECT_GT(hz, c.minHz);
        EXPECT_LT(hz, c.maxHz);
    }
}

TEST(SoundSynth, LoopsRunFromTheirLastSampleIntoTheFirstWithoutASeam) {
    for (const std::string& name : synthClipNames()) {
        if (!isLoop(name)) continue;
        SCOPED_TRACE(name);
        const Pcm& p = *synthClip(name);
        for (int ch = 0; ch < p.channels; ++ch) {
            std::vector<float> x = test::channel(p, ch);
            // The jump across the wrap is held against a step size taken from the clip itself, so
            // the limit follows how fast that waveform moves.
            EXPECT_LE(std::fabs(x.back() - x.front()), test::typicalStep(x));
            if (name.rfind("music_", 0) == 0) {  // music ends its last bar quietly and starts from silence
                EXPECT_LT(std::fabs(x.front()), 0.02f);
                EXPECT_LT(std::fabs(x.back()), 0.02f);
            }
        }
    }
}

TEST(SoundSynth, MusicIsStereoWithDifferentLeftAndRight) {
    for (const char* name : {"music_menu", "music_level", "music_boss"}) {
        SCOPED_TRACE(name);
        const Pcm& p = *synthClip(name);
        std::vector<float> l = test::channel(p, 0), r = test::channel(p, 1), side(l.size());
        // Subtracting the channels cancels whatever is equal in both, so a mono copy gives exactly
        // 0, while a part at 0.6 left and 0.4 right leaves 0.2.
        for (size_t i = 0; i < l.size(); ++i) side[i] = l[i] - r[i];
        EXPECT_GT(test::rms(side), 0.1f * test::rms(l));  // panned parts, not a mono copy
    }
}

TEST(SoundSynth, SynthesisIsDeterministicAndCached) {
    for (const char* name : {"explosion", "bow_release", "music_level"}) {
        SCOPED_TRACE(name);
        // A fresh rendering must match the cached one sample for sample, noise included. The next
        // line compares pointers, so the second lookup has to return the same object.
        EXPECT_EQ(synthesiseClip(name).samples, synthClip(name)->samples);
        EXPECT_EQ(synthClip(name), synthClip(name));
    }
    // An unknown name has a different answer in each function: a null pointer, a length of zero,
    // or a Pcm without samples.
    EXPECT_EQ(synthClip("no_such_clip"), nullptr);
    EXPECT_EQ(synthClipSeconds("no_such_clip"), 0.0);
    EXPECT_TRUE(synthesiseClip("no_such_clip").samples.empty());
}

TEST(SoundSynth, SceneClipTablesNameRealClips) {
    const std::vector<std::vector<std::string>> tables = {soundManagerClipNames(), playerClipNames(), punchClipNames(),
                                                          swordClipNames(), enemyClipNames()};
    EXPECT_EQ(tables[0].size(), 15u);
    EXPECT_EQ(tables[1].size(), 7u);
    EXPECT_EQ(tables[2].size(), 3u);
    EXPECT_EQ(tables[3].size(), 3u);
    EXPECT_EQ(tables[4].size(), 4u);
    for (const auto& table : tables)
        for (const std::string& n : table) {
            // An empty entry is accepted as a slot without a clip.
            if (!n.empty()) {
                EXPECT_NE(synthClip(n), nullptr) << n;
            }
        }
    // The set drops duplicates, so 15 names left out of 15 entries means no two numbers share a
    // clip.
    std::set<std::string> numbered(tables[0].begin(), tables[0].end());
    EXPECT_EQ(numbered.size(), 15u);  // every number has its own sound
}

TEST(SoundSynth, WavFileReadsBackAsTheClip) {
    const Pcm& p = *synthClip("music_boss");
    std::string path = (std::filesystem::temp_directory_path() / "ff-test-music_boss.wav").string();
    ASSERT_TRUE(writeWav(p, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The header takes 44 bytes and each sample 2. Asserting the exact size also keeps the fixed
    // offsets below inside the buffer.
    ASSERT_EQ(bytes.size(), 44 + p.samples.size() * 2);
    // Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto u16 = [&](size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size field leaves out the first 8 bytes, the tag and the field itself.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);          // PCM
    EXPECT_EQ(u16(22), 2u);          // stereo
    EXPECT_EQ(u32(24), 44100u);      // rate
    EXPECT_EQ(u32(28), 44100u * 4);  // bytes per second
    EXPECT_EQ(u16(32), 4u);          // bytes per frame
    EXPECT_EQ(u16(34), 16u);         // bits
    EXPECT_EQ(u32(40), p.samples.size() * 2);
    const size_t mid = p.samples.size() / 2;
    // The cast brings the sign back: 65535 read as unsigned becomes -1.
    EXPECT_EQ(static_cast<int16_t>(u16(44 + mid * 2)), p.samples[mid]);
}

}  // namespace
}  // namespace ff
