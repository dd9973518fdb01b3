// Checks the art folder against its manifest: every listed picture decodes through SDL2_image
// to the size the manifest claims and is not blank, the SVGs stay inside what the rasteriser
// understands, and every rig hangs together (parts, parents, sockets, matching skins).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ff {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Holds the art folder to manifest.json, which is parsed once for the suite into two statics: the
// whole document, and a copy of its sprite entries indexed by name. The tests read those statics
// and compare them with the files on disk, with pictures decoded through SDL2_image, and with the
// raw SVG text, where paints() pulls out colour values for isKnownPaint() to judge. The later
// tests stay within the manifest and follow its references by name: rig parts to sprites, parents,
// sockets and poses to parts, sequences to frames.
const fs::path kArtDir = fs::path(FF_DATA_DIR) / "art";

class ArtManifest : public ::testing::Test {
protected:
    // googletest runs this once before the first test of the suite, so the manifest is parsed a
    // single time. Malformed JSON or a sprite without a name throws here.
    static void SetUpTestSuite() {
        std::ifstream in(kArtDir / "manifest.json");
        ASSERT_TRUE(in) << "cannot open " << (kArtDir / "manifest.json");
        manifest_ = json::parse(in);
        // A repeated name overwrites the earlier entry in this map, so a check for duplicates has
        // to walk the array in manifest_ instead.
        for (const json& s : manifest_.at("sprites")) sprites_[s.at("name").get<std::string>()] = s;
    }
    static json manifest_;
    static std::map<std::string, json> sprites_;
};

json ArtManifest::manifest_;
std::map<std::string, json> ArtManifest::sprites_;

TEST_F(ArtManifest, NamesAreUniqueAndFilesStayInsideTheArtFolder) {
    std::set<std::string> names;
    for (const json& s : manifest_["sprites"]) {
        const std::string name = s.at("name");
        // insert() returns false in second when the name was already there, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(name).second) << "duplicate sprite " << name;
        const fs::path rel = s.at("file").get<std::string>();
        EXPECT_FALSE(rel.is_absolute()) << name;
        // Iterating a path yields its components, so "../x.svg" is refused while a file name that
        // merely contains two dots passes.
        for (const auto& part : rel) EXPECT_NE(part, "..") << name;
        EXPECT_TRUE(fs::is_regular_file(kArtDir / rel)) << name << ": missing " << rel;
        const json& pv = s.at("pivot");
        // The pivot is a fraction of the picture on each axis, with both edges allowed.
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(pv.at(i).get<double>(), 0.0) << name;
            EXPECT_LE(pv.at(i).get<double>(), 1.0) << name;
        }
        const std::string space = s.at("space");
        EXPECT_TRUE(space == "world" || space == "ui" || space == "bg") << name << ": space " << space;
    }
}

// A picture in the folder that the manifest does not list is dead weight or a forgotten rename.
TEST_F(ArtManifest, EveryPictureInTheFolderIsListed) {
    std::set<std::string> listed;
    // Both sides are normalised before they are compared as strings, so "./a//b.svg" in the
    // manifest matches "a/b.svg" found on disk.
    for (const auto& [name, s] : sprites_) listed.insert(fs::path(s["file"].get<std::string>()).lexically_normal());
    for (const auto& entry : fs::recursive_directory_iterator(kArtDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        const std::string rel = fs::relative(entry.path(), kArtDir).lexically_normal();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }
}

// Every picture decodes, has the size the manifest gives, and shows something.
TEST_F(ArtManifest, EverySpriteDecodesToItsSizeAndIsNotBlank) {
    const double ppu = manifest_.at("pixels_per_unit");
    for (const auto& [name, s] : sprites_) {
        const fs::path file = kArtDir / s["file"].get<std::string>();
        SDL_Surface* raw = IMG_Load(file.c_str());
        // An assertion rather than an expectation, because the conversion below needs a surface; a
        // failure ends the test at this sprite.
        ASSERT_NE(raw, nullptr) << name << ": " << IMG_GetError();
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which lets the loop below
        // find alpha at byte x * 4 + 3 whatever format the file decoded to.
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(img, nullptr) << name;
        // World sprites give their size in units, the others in pixels. With 100 pixels per unit,
        // a world width of 1.5 expects 150 pixels, and 149 to 151 pass.
        const double scale = s["space"] == "world" ? ppu : 1.0;
        EXPECT_NEAR(img->w, s["size"][0].get<double>() * scale, 1.0) << name;
        EXPECT_NEAR(img->h, s["size"][1].get<double>() * scale, 1.0) << name;
        long visible = 0;
        for (int y = 0; y < img->h; ++y) {
            // Rows are pitch bytes apart, which can be more than w * 4 because of padding.
            const auto* row = static_cast<const Uint8*>(img->pixels) + y * img->pitch;
            // Alpha of 8 or less counts as invisible, so a faint haze alone does not make a
            // picture pass.
            for (int x = 0; x < img->w; ++x) visible += row[x * 4 + 3] > 8;
        }
        EXPECT_GT(visible, 0) << name << " decodes fully transparent";
        SDL_FreeSurface(img);
    }
}

// A paint the rasteriser understands: #rrggbb, #rgb, none or url(#id).
bool isKnownPaint(const std::string& v) {
    // Checks from the given index to the end. The cast matters because isxdigit is undefined for
    // negative char values, which bytes above 127 can become.
    auto hex = [&](size_t from) {
        for (size_t i = from; i < v.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
        return true;
    };
    if (v == "none") return true;
    // The lengths include the '#', so "#fff" and "#a0b1c2" pass while "#12345" fails before its
    // digits are looked at.
    if (v.size() > 0 && v[0] == '#') return (v.size() == 7 || v.size() == 4) && hex(1);
    const std::string open = "url(#";
    // The size test demands at least one id character: "url(#)" has 6 characters and is refused,
    // "url(#a)" has 7 and goes on.
    if (v.size() <= open.size() + 1 || v.compare(0, open.size(), open) != 0 || v.back() != ')') return false;
    // Stops before the closing bracket. Ids may hold letters, digits and underscores, so
    // "url(#my-grad)" is refused.
    for (size_t i = open.size(); i + 1 < v.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(v[i])) && v[i] != '_') return false;
    return true;
}

// Every fill="...", stroke="..." and stop-color="..." in an SVG's text: the attribute and its value.
std::vector<std::pair<std::string, std::string>> paints(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        for (const char* attr : {"fill", "stroke", "stop-color"}) {
            // The lead includes the equals sign and the quote, so "fill-opacity" and
            // "stroke-width" do not match.
            const std::string lead = std::string(attr) + "=\"";
            if (text.compare(pos, lead.size(), lead) != 0) continue;
            const size_t close = text.find('"', pos + lead.size());
            if (close == std::string::npos) continue;
            out.emplace_back(attr, text.substr(pos + lead.size(), close - pos - lead.size()));
            // Resumes at the closing quote, which the loop's own increment then steps over, so
            // text inside a value is not scanned as another attribute.
            pos = close;
            break;
        }
    }
    return out;
}

// The rasteriser drops <text> and <use>, and paints colour names it does not know grey.
TEST_F(ArtManifest, SvgsUseOnlyWhatTheRasteriserDraws) {
    for (const auto& [name, s] : sprites_) {
        std::ifstream in(kArtDir / s["file"].get<std::string>());
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string text = buf.str();
        EXPECT_EQ(text.find("<text"), std::string::npos) << name;
        EXPECT_EQ(text.find("<use"), std::string::npos) << name;
        for (const auto& [attr, value] : paints(text))
            EXPECT_TRUE(isKnownPaint(value)) << name << ": " << attr << "=\"" << value << '"';
    }
}

TEST_F(ArtManifest, RigsHangTogether) {
    // Without this an empty rig list would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(manifest_.at("rigs").empty());
    for (const auto& [rigName, rig] : manifest_["rigs"].items()) {
        std::map<std::string, json> parts;
        for (const json& p : rig.at("parts")) {
            const std::string part = p.at("part");
            // emplace keeps the first part of a given name and reports the second as a failure.
            EXPECT_TRUE(parts.emplace(part, p).second) << rigName << ": duplicate part " << part;
            EXPECT_TRUE(sprites_.count(p.at("sprite"))) << rigName << "/" << part << ": no sprite " << p["sprite"];
            EXPECT_EQ(p.at("offset").size(), 2u) << rigName << "/" << part;
            EXPECT_TRUE(p.at("angle").is_number() && p.at("z").is_number_integer()) << rigName << "/" << part;
        }
        int roots = 0;
        for (const auto& [part, p] : parts) {
            // A null parent marks the root, which must also be the part the rig names as its root.
            if (p.at("parent").is_null()) {
                ++roots;
                EXPECT_EQ(part, rig.at("root")) << rigName;
                EXPECT_GT(p["offset"][1].get<double>(), 0.0) << rigName << ": root should stand above the ground";
                continue;
            }
            // Walking up the parents must reach the root without a loop.
            std::string at = part;
            size_t steps = 0;
            // Without a loop, n parts allow at most n - 1 steps up. The walk gives up at n + 1, so
            // with 3 parts a loop ends at 4 steps and fails the check after it.
            while (!parts.at(at)["parent"].is_null() && steps <= parts.size()) {
                const std::string up = parts.at(at)["parent"];
                // Must stop the test here, since the loop condition looks the parent up with at(),
                // which throws for an unknown name.
                ASSERT_TRUE(parts.count(up)) << rigName << "/" << at << ": unknown parent " << up;
                at = up;
                ++steps;
            }
            EXPECT_LE(steps, parts.size()) << rigName << "/" << part << ": parent loop";
        }
        EXPECT_EQ(roots, 1) << rigName;
        // Sockets and poses are optional, but those present may name only parts of this rig.
        if (rig.contains("sockets")) {
            for (const auto& [socket, so] : rig["sockets"].items()) {
                EXPECT_TRUE(parts.count(so.at("part"))) << rigName << ": socket " << socket;
            }
        }
        if (rig.contains("poses")) {
            for (const auto& [pose, angles] : rig["poses"].items()) {
                for (const auto& [part, a] : angles.items()) {
                    EXPECT_TRUE(parts.count(part) && a.is_number()) << rigName << ": pose " << pose << " " << part;
                }
            }
        }
    }
}

// Skins are numbered 0..n-1 with no gap, and each one is a full body-part set laid out like skin 0,
// so any skin can replace another on the same renderers.
TEST_F(ArtManifest, SkinsAreCompleteMatchingSets) {
    const json& rigs = manifest_["rigs"];
    // Counts up from fighter/0 to the first missing number.
    int n = 0;
    while (rigs.contains("fighter/" + std::to_string(n))) ++n;
    EXPECT_GE(n, 6);
    for (const auto& [name, rig] : rigs.items())
        if (name.rfind("fighter/", 0) == 0) {
            // substr(8) drops "fighter/". With skins 0, 1, 2 and 4 the count is 3, and 4 is not
            // below it, so the gap shows.
            EXPECT_LT(std::stoi(name.substr(8)), n) << name << " leaves a gap";
        }
    const json& first = rigs["fighter/0"]["parts"];
    for (int i = 1; i < n; ++i) {
        const json& parts = rigs["fighter/" + std::to_string(i)]["parts"];
        // The loop below indexes both arrays with the same k, so unequal lengths must end the test
        // first.
        ASSERT_EQ(parts.size(), first.size()) << "fighter/" << i;
        for (size_t k = 0; k < parts.size(); ++k) {
            // Parts are compared by position, so a skin listing the same parts in another order
            // fails too.
            EXPECT_EQ(parts[k]["part"], first[k]["part"]) << "fighter/" << i;
            EXPECT_EQ(parts[k]["parent"], first[k]["parent"]) << "fighter/" << i;
            const std::string sprite = parts[k]["sprite"];
            // The trailing slash keeps skin 1 from accepting sprites under "fighter/10/".
            EXPECT_EQ(sprite.rfind("fighter/" + std::to_string(i) + "/", 0), 0u)
                << "fighter/" << i << " borrows " << sprite;
        }
    }
}

TEST_F(ArtManifest, SequencesAndWeaponsReferToListedSprites) {
    for (const auto& [name, seq] : manifest_.at("sequences").items()) {
        // A sequence needs at least one frame and a positive rate.
        EXPECT_FALSE(seq.at("frames").empty()) << name;
        for (const json& fr : seq["frames"]) EXPECT_TRUE(sprites_.count(fr)) << name << ": " << fr;
        EXPECT_GT(seq.at("fps").get<double>(), 0.0) << name;
    }
    for (const char* w : {"weapon/sword", "weapon/gun", "weapon/bow", "weapon/arrow", "weapon/bullet"})
        EXPECT_TRUE(sprites_.count(w)) << w;
}

}  // namespace
}  // namespace ff
