// A healthy save that this process may not write: it is read, not called damaged, and the session's
// changes stay in memory. Root writes whatever the modes say, so then the store is opened by a child
// that has become the unprivileged "nobody".
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/prefs/SqlitePrefs.h"
#include "progress/SaveKeys.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs body in a child (as "nobody" when we are root) and returns what it reports: empty means passed.
std::string runUnprivileged(const std::function<std::string()>& body) {
    // Carries the report from child to parent: the child's memory is a copy, so nothing it sets is
    // seen here.
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        // The group must change first: once the user is no longer root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) report = "cannot become nobody";
        if (report.empty()) report = body();
        // _exit leaves without running the exit handlers and buffered output the child inherited
        // from the test program.
        if (::write(fds[1], report.data(), report.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[256];
    // Reads until the child's end closes, which works only because the parent has closed its own
    // write end. It comes before waitpid so that a report larger than the pipe cannot block both
    // sides.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that crashed may have sent nothing, which would look like a pass without this text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child ended abnormally)";
    return report;
}

// The modes used below grant rights to the owner alone, so the child can read the save only if it
// owns it.
void giveToNobody(const fs::path& p) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0) << p;
    }
}

using ReadOnlySave = test::PrefsFolder;

TEST_F(ReadOnlySave, IsReadAndKeepsTheSessionsWritesInMemory) {
    struct Case {
        const char* name;
        fs::perms folder, file;
    };
    const fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec, r = fs::perms::owner_read;
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    // A writable file in a read-only folder counts too: SQLite needs to create its journal beside
    // the database.
    for (Case c : {Case{"read-only folder", rx, rw}, Case{"read-only file", rx | fs::perms::owner_write, r}}) {
        SCOPED_TRACE(c.name);
        // The case before may have left the folder closed to writing, and the old save must go.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(path);
        {
            auto store = SqlitePrefs::open(path);
            ASSERT_TRUE(store);
            store->setInt(keys::Coin, 123);
            store->setInt(keys::First, 1);
        }
        // Read after the writing store has closed, so these are the final bytes to compare with.
        const std::string before = test::readWhole(path);
        giveToNobody(dir);
        giveToNobody(path);
        fs::permissions(path, c.file);
        fs::permissions(dir, c.folder);
        lines.clear();

        // Checks inside the child return text, because a failed EXPECT there would never reach the
        // parent's results.
        std::string report = runUnprivileged([&]() -> std::string {
            auto store = SqlitePrefs::open(path, isSaveKey);
            if (!store) return "no store";
            if (!store->readOnly()) return "not read-only";
            if (store->getInt(keys::Coin) != 123) return "Coin reads " + std::to_string(store->getInt(keys::Coin));
            if (lines.size() != 1 || lines[0].find("is read-only") == std::string::npos ||
                lines[0].find("damaged") != std::string::npos)
                return "log: " + (lines.empty() ? std::string("nothing") : lines[0]);
            store->writeTogether([&] {
                store->setInt(keys::Coin, 5);
                store->setFloat(keys::Filler, 0.5f);
            });
            // Three entries, in key order: Coin and Filler from this session and First from the
            // file, so the list merges both.
            auto all = store->entries();
            if (store->getInt(keys::Coin) != 5 || all.size() != 3 || all[0].key != "Coin" || all[0].i != 5 ||
                all[1].key != "Filler" || !all[1].isFloat)
                return "this session's writes are not read back";
            return lines.size() == 1 ? "" : "later log: " + lines.back();
        });
        EXPECT_EQ(report, "");
        // Opened again so that the fixture can remove the folder afterwards.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(test::readWhole(path), before);
        size_t files = 0;
        // Adds 1 for each matching name; the prefix would also catch a journal or a copy set
        // aside.
        for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().starts_with("save.db");
        EXPECT_EQ(files, 1u) << "nothing set aside, nothing left beside it";
    }
}

}  // namespace
}  // namespace ff
