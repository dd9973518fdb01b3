// The debug log: the line formats, the file it appends to, and whole lines from many threads.
#include <thread>

#include "tests/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

using LogFile = test::PrefsFolder;

TEST_F(LogFile, ExceptionLinesNameWhatAndWhere) {
    log::exception("bad index", "Enemy (3)");
    // An empty place drops the whole "(on ...)" part rather than leaving empty brackets.
    log::exception("out of range", "");
    log::message("plain");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Exception: bad index (on Enemy (3))", "Exception: out of range", "plain"}));
}

TEST_F(LogFile, AppendsAndKeepsEarlierContent) {
    const std::string file = (dir / "log.txt").string();
    test::writeWhole(file, "from last run\n");
    setLogFile(file);
    log::message("one");
    // An empty name stops the file output only; naming the file again carries on at its end.
    setLogFile("");
    log::message("not in the file");
    setLogFile(file);
    log::message("two");
    setLogFile("");
    EXPECT_EQ(test::readWhole(file), "from last run\none\ntwo\n");
    EXPECT_EQ(lines.size(), 3u);  // the sink saw every line
}

TEST_F(LogFile, LinesFromManyThreadsStayWhole) {
    const std::string file = (dir / "log.txt").string();
    setLogFile(file);
    // Replaces the fixture's sink, which would store all 1,600 lines in its vector; only the file
    // matters here.
    setLogSink([](std::string_view) {});
    // All threads write the same text, so the expected file does not depend on their order, while
    // any mixing of two lines shows up.
    const std::string line(200, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) log::message(line);
        });
    for (auto& th : threads) th.join();
    setLogFile("");
    std::string expected;
    for (int i = 0; i < 8 * 200; ++i) expected += line + '\n';
    EXPECT_EQ(test::readWhole(file), expected);
}

// Outside text (a configuration key, a file's contents) cannot forge a line or flood one.
TEST_F(LogFile, AMessageIsOneLineOfBoundedLength) {
    std::string accents;
    // 10,000 bytes in all. The cut at 4,096 falls between two characters and leaves 5,904 to
    // report.
    for (int i = 0; i < 5000; ++i) accents += "\xc3\xa9";  // "é", two bytes each
    struct Case {
        std::string message, line;
    };
    // Line breaks, tabs and control bytes are written as escapes, while other UTF-8 text passes
    // unchanged. The zero byte is added separately because a plain C string would end at it.
    const Case cases[] = {
        {"Remote config: \"bg\nStarted in scene Level9\" ignored",
         "Remote config: \"bg\\nStarted in scene Level9\" ignored"},
        {std::string("a\rb\tc\x01\x7f", 7) + std::string(1, '\0') + "d", "a\\rb\\tc\\x01\\x7f\\x00d"},
        {"关卡 12", "关卡 12"},
        {accents, accents.substr(0, 4096) + " ... (5904 more bytes)"},
    };
    for (const Case& c : cases) log::message(c.message);
    // Stops here if a message made more or fewer lines, since the loop uses the line number to
    // index cases.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].line) << i;
}

TEST_F(LogFile, TheFileIsKeptToAFewMegabytes) {
    const std::string file = (dir / "log.txt").string();
    test::writeWhole(file, std::string(3 << 20, 'o') + "\n");  // a big log from earlier runs
    setLogFile(file);
    setLogSink([](std::string_view) {});
    // 1,000 bytes with its newline. The 5,000,000 written exceed the 4,194,304 that two full files
    // may hold, so something has to be dropped.
    const std::string line(999, 'x');
    for (int i = 0; i < 5000; ++i) log::message(line);  // 5 MB
    log::message("last");
    setLogFile("");
    const auto size = std::filesystem::file_size(file), older = std::filesystem::file_size(file + ".1");
    EXPECT_LE(size, 2u << 20);
    EXPECT_LE(older, 2u << 20);
    EXPECT_GE(size + older, 2u << 20) << "only whole files are dropped";
    // The newest lines must be in the current file, unbroken by the change of files.
    EXPECT_TRUE(test::readWhole(file).ends_with(line + "\nlast\n"));
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
}

TEST_F(LogFile, AnUnopenableFileIsReportedNotFatal) {
    // The folder does not exist, so the file cannot be created; the failure arrives as a line in
    // the sink, naming the path.
    setLogFile((dir / "missing-folder" / "log.txt").string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing-folder"), std::string::npos);
    log::message("still works");
    EXPECT_EQ(lines.back(), "still works");
    setLogFile("");
}

}  // namespace
}  // namespace ff
