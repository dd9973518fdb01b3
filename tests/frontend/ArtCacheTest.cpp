// Rasterised art kept on disk between runs: a second start reads the same pixels back instead of
// rasterising; a damaged file is noticed, rasterised again and rewritten; an edited SVG misses.
#include <fstream>
#include <iterator>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SdlSoftBlit.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

class ArtCacheTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        art = testArt();
        cache = (dir / "cache").string();
        open(64, 64, art);
    }
    // A fresh library, as a new run would have, drawing "test/halves" at 40 x 20 pixels.
    struct Run {
        std::vector<uint32_t> pixels;
        int hits = 0, misses = 0;
    };
    Run run() {
        ArtLibrary lib;
        std::string error;
        EXPECT_TRUE(lib.load(art, &error)) << error;
        lib.setCacheFolder(cache);
        lib.keepSoftPixels(true);
        ArtLibrary::Picture pic = lib.picture(fe.renderer(), "test/halves", 40, 20, {}, /*turnable=*/true);
        EXPECT_TRUE(pic && pic.soft);
        Run r;
        if (pic.soft) r.pixels = pic.soft->px;
        r.hits = lib.cache().hits();
        r.misses = lib.cache().misses();
        lib.clearTextures();
        return r;
    }
    std::filesystem::path onlyFile() const {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(cache)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::filesystem::path{} : files[0];
    }
    std::string art, cache;
};

TEST_F(ArtCacheTest, ASecondRunReadsTheSamePixelsBack) {
    Run first = run();
    EXPECT_EQ(first.hits, 0);
    EXPECT_EQ(first.misses, 1);
    Run second = run();
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(second.misses, 0);
    EXPECT_EQ(second.pixels, first.pixels);
    // Red on the left, blue on the right, as rasterised (premultiplied, one-pixel border).
    ASSERT_FALSE(second.pixels.empty());
    EXPECT_EQ(second.pixels[(42 * 10) + 5], 0xFFFF0000u);
    EXPECT_EQ(second.pixels[(42 * 10) + 35], 0xFF0000FFu);
}

TEST_F(ArtCacheTest, ADamagedFileIsRasterisedAgainAndRewritten) {
    const Run good = run();
    struct Damage {
        const char* what;
        void (*apply)(std::string& bytes);
    };
    const Damage cases[] = {
        {"a flipped pixel", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
        {"emptied", [](std::string& b) { b.clear(); }},
        {"another size in the header", [](std::string& b) { b[16] ^= 1; }},
        {"bytes after the pixels", [](std::string& b) { b += "junk"; }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::filesystem::path file = onlyFile();
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        d.apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Run damaged = run();
        EXPECT_EQ(damaged.hits, 0);
        EXPECT_EQ(damaged.pixels, good.pixels);
        Run after = run();  // the file was written again
        EXPECT_EQ(after.hits, 1);
        EXPECT_EQ(after.pixels, good.pixels);
    }
}

TEST_F(ArtCacheTest, AnEditedPictureMissesAndShowsTheNewArt) {
    run();
    // The left half turns green: same file name, new bytes.
    std::ofstream(std::filesystem::path(art) / "halves.svg", std::ios::trunc)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><rect width=\"100\" height=\"100\" "
           "fill=\"#00ff00\"/><rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
    Run edited = run();
    EXPECT_EQ(edited.hits, 0);
    ASSERT_FALSE(edited.pixels.empty());
    EXPECT_EQ(edited.pixels[(42 * 10) + 5], 0xFF00FF00u);
}

}  // namespace
}  // namespace ff::test
