// The executable against its data folder as players leave it: values set on a fresh folder, a save cut
// short, a save it may not write; and a headless run that must not start a browser.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/GameRun.h"

namespace {

using namespace ff::test;

TEST_F(ExecutableTest, ValuesSetOnAFreshFolderOutliveTheFirstRunWhateverTheFirstScene) {
    for (const char* scene : {"", "MainMenu", "Level1"}) {
        SCOPED_TRACE(scene);
        fs::remove_all(dataDir);
        auto args = with({"--set", "Coin=3", "--set", "Filler=1", "--seconds", "1", "--dump-state"});
        if (*scene) args.insert(args.end(), {"--scene", scene});
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        json state = stateOf(r);
        EXPECT_EQ(state["Coin"], 3);
        EXPECT_EQ(state["HpObtain"], 200) << "the first-run values are there too";
        EXPECT_TRUE(state["Filler"].is_number_float()) << "stored as the key's type";
    }
}

TEST_F(ExecutableTest, ASaveCutShortIsKeptAsideAndSaidToBe) {
    ASSERT_EQ(runGame(with({"--scene", "Level1", "--frames", "1", "--set", "Coin=123"})).code, 0);
    const fs::path save = dataDir / "save.db";
    const auto size = fs::file_size(save);
    fs::resize_file(save, size - 1);
    GameRun r = runGame(with({"--frames", "1", "--dump-state"}));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().starts_with("save.db.damaged-")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << r.err;
    EXPECT_EQ(fs::file_size(kept[0]), size - 1) << "kept as it was found";
    EXPECT_NE(r.err.find("cut short"), std::string::npos) << r.err;
    EXPECT_EQ(stateOf(r)["Coin"], 500) << "a fresh save, not a quietly altered one";
}

// As root the file modes do not bind, so the game runs as "nobody" on a folder handed to it.
TEST_F(ExecutableTest, ASaveThatCannotBeWrittenIsShownAndNeverCalledDamaged) {
    struct Case {
        const char* name;
        mode_t folder, file;
    };
    for (Case c : {Case{"read-only folder", 0555, 0644}, Case{"read-only save", 0755, 0444}}) {
        SCOPED_TRACE(c.name);
        std::error_code absent;
        fs::permissions(dataDir, fs::perms::owner_all, absent);
        fs::remove_all(dataDir);
        ASSERT_EQ(runGame(with({"--scene", "Level1", "--frames", "1", "--set", "Coin=123"})).code, 0);
        const std::string save = (dataDir / "save.db").string();
        const std::string before = slurp(save);
        if (geteuid() == 0) {
            for (const auto& e : fs::recursive_directory_iterator(dataDir))
                ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(chown(dataDir.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(save.c_str(), c.file), 0);
        ASSERT_EQ(chmod(dataDir.c_str(), c.folder), 0);

        GameRun shown = runGame(with({"--frames", "2", "--dump-state"}), {.env = {}, .unprivileged = true});
        ASSERT_EQ(shown.code, 0) << shown.err;
        EXPECT_EQ(stateOf(shown)["Coin"], 123);
        EXPECT_NE(shown.err.find("is read-only"), std::string::npos) << shown.err;
        EXPECT_EQ(shown.err.find("damaged"), std::string::npos) << shown.err;

        GameRun set = runGame(with({"--frames", "1", "--set", "Coin=5"}), {.env = {}, .unprivileged = true});
        EXPECT_EQ(set.code, 2);
        EXPECT_NE(set.err.find("--set"), std::string::npos) << set.err;
        EXPECT_EQ(slurp(save), before);
    }
}

TEST_F(ExecutableTest, AHeadlessRunStartsNoBrowser) {
    // An xdg-open of our own first on the path, which leaves a mark when it is started.
    const fs::path bin = dataDir / "bin", mark = dataDir / "browser-started";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const fs::path script = dataDir / "privacy.txt";
    std::ofstream(script) << "0.3 click PrivacyBtn\n0.8 click PolicyLinkBtn\n";  // the notice, then its link
    const char* path = std::getenv("PATH");
    GameRun r = runGame(with({"--scene", "MainMenu", "--seconds", "2", "--input", script.string()}),
                        {.env = {{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}}});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("/policy.php"), std::string::npos) << "the address is logged instead: " << r.err;
    usleep(200 * 1000);  // a started program has had time to leave its mark
    EXPECT_FALSE(fs::exists(mark));
}

}  // namespace
