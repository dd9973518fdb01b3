// The debug log: the line formats, the file it appends to, and whole lines from many threads.
#include <thread>

#include "tests/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

using LogFile = test::PrefsFolder;

TEST_F(LogFile, ExceptionLinesNameWhatAndWhere) {
    log::exception("bad index", "Enemy (3)");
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
    setLogSink([](std::string_view) {});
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

TEST_F(LogFile, AnUnopenableFileIsReportedNotFatal) {
    setLogFile((dir / "missing-folder" / "log.txt").string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing-folder"), std::string::npos);
    log::message("still works");
    EXPECT_EQ(lines.back(), "still works");
    setLogFile("");
}

}  // namespace
}  // namespace ff
