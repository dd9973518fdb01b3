// The file store: values outlive the process, and a damaged file is set aside, never lost or crashed on.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/prefs/SqlitePrefs.h"
#include "progress/SaveKeys.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

namespace fs = std::filesystem;
using test::readWhole;
using test::writeWhole;

class SqlitePrefsFile : public test::PrefsFolder {
protected:
    // Names in the folder that look like a kept-aside main file ("save.db.damaged-<time>[-n]").
    std::vector<std::string> keptFiles() const {
        const std::string prefix = "save.db.damaged-";
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with(prefix)) continue;
            // <digits> or <digits>-<digits>; side files end in -wal/-shm and do not count.
            std::string rest = name.substr(prefix.size());
            if (!rest.empty() && rest.find_first_not_of("0123456789-") == std::string::npos && rest[0] != '-' &&
                rest.back() != '-')
                out.push_back(e.path().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SqlitePrefsFile, ValuesSurviveCloseAndReopen) {
    {
        auto store = SqlitePrefs::open(path);
        ASSERT_TRUE(store);
        store->setInt(keys::Coin, 1234);
        store->setFloat(keys::Filler, 0.75f);
        store->setInt(keys::Coin, 1235);  // replaces, does not add
    }
    auto store = SqlitePrefs::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(keys::Coin), 1235);
    EXPECT_EQ(store->getFloat(keys::Filler), 0.75f);
    EXPECT_EQ(store->entries().size(), 2u);
    // A healthy file is used as it is: nothing logged, nothing set aside, no temporary left behind.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(keptFiles().empty());
    EXPECT_FALSE(fs::exists(path + ".new"));
}

// A store with enough rows to span many pages, closed cleanly.
void buildBigStore(const std::string& p) {
    auto store = SqlitePrefs::open(p);
    ASSERT_TRUE(store);
    for (int n = 0; n < 400; ++n) store->setInt("SomeFairlyLongKeyName" + std::to_string(n), n);
}

// One file at the store's path plus, for some cases, files beside it; `files` lists what must be kept
// (relative to the path: "" the file itself, "-wal" its journal, "/inner" a file inside a folder).
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::vector<std::string> files;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

const DamageCase kDamageCases[] = {
    {"ZeroLength", [](const std::string& p) { writeWhole(p, ""); }, {""}},
    {"TruncatedMidPage",
     [](const std::string& p) {
         buildBigStore(p);
         auto size = fs::file_size(p);
         ASSERT_GT(size, 4u * 4096u);
         fs::resize_file(p, (size / 4096 / 2) * 4096 + 1500);
     },
     {""}},
    // SQLite reads a missing tail as zeros and its own checks pass: a key or a value quietly changes.
    {"CutShortByOneByte",
     [](const std::string& p) {
         buildBigStore(p);
         fs::resize_file(p, fs::file_size(p) - 1);
     },
     {""}},
    {"CutShortByWholePages",
     [](const std::string& p) {
         buildBigStore(p);
         fs::resize_file(p, fs::file_size(p) - 2 * 4096);
     },
     {""}},
    {"AKeyTheGameNeverWrites",
     [](const std::string& p) {
         auto store = SqlitePrefs::open(p);
         ASSERT_TRUE(store);
         store->setInt(keys::Coin, 123);
         store->setInt(std::string("Firs\0", 5), 1);
     },
     {""}},
    {"RandomGarbage", [](const std::string& p) { writeWhole(p, randomBytes(20000, 7)); }, {""}},
    {"GarbageAfterASqliteHeader",
     [](const std::string& p) { writeWhole(p, std::string("SQLite format 3", 16) + randomBytes(8192, 8)); },
     {""}},
    {"GarbageWithJournalFiles",
     [](const std::string& p) {
         writeWhole(p, randomBytes(5000, 9));
         writeWhole(p + "-wal", randomBytes(3000, 10));
         writeWhole(p + "-shm", randomBytes(300, 11));
     },
     {"", "-wal", "-shm"}},
    {"OtherDatabaseWithoutVersionRow",
     [](const std::string& p) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Coin', 9);",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     },
     {""}},
    // The newer version sits in the journal, not yet in the file: opening must not fold it in.
    {"UnknownVersionInTheJournal",
     [](const std::string& p) {
         { ASSERT_TRUE(SqlitePrefs::open(p)); }
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = 99", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
         ASSERT_GT(fs::file_size(p + "-wal"), 0u);
     },
     {"", "-wal"}},
    // Tests run as root, which reads any file whatever its mode; a folder is unreadable as a file to all.
    {"UnreadableFolderInTheWay",
     [](const std::string& p) {
         fs::create_directory(p);
         writeWhole(p + "/inner", "kept");
     },
     {"/inner"}},
};

class DamagedFile : public SqlitePrefsFile, public ::testing::WithParamInterface<DamageCase> {};

// The game's key table, plus the names the big-store fixture writes.
bool knownKey(std::string_view k) { return isSaveKey(k) || k.starts_with("SomeFairlyLongKeyName"); }

TEST_P(DamagedFile, IsKeptAsideIntactAndAFreshStoreWorks) {
    GetParam().make(path);
    if (HasFatalFailure()) return;
    std::vector<std::string> before;
    for (const auto& f : GetParam().files) before.push_back(readWhole(path + f));
    lines.clear();  // building some fixtures logs nothing, but be sure only the open below counts

    auto store = SqlitePrefs::open(path, knownKey);
    ASSERT_TRUE(store);

    auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(readWhole(kept[0] + GetParam().files[i]), before[i]) << "kept" << GetParam().files[i];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(kept[0]), std::string::npos) << lines[0];

    EXPECT_TRUE(store->entries().empty());
    store->setInt(keys::Coin, 500);
    store.reset();
    store = SqlitePrefs::open(path, knownKey);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(keys::Coin), 500);
    EXPECT_EQ(lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsFile, RepeatedDamageNeverOverwritesAKeptFile) {
    const std::string first = randomBytes(6000, 1), second = randomBytes(7000, 2);
    writeWhole(path, first);
    ASSERT_TRUE(SqlitePrefs::open(path));
    writeWhole(path, second);  // replaces the fresh store, most likely within the same second
    ASSERT_TRUE(SqlitePrefs::open(path));
    auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents = {readWhole(kept[0]), readWhole(kept[1])};
    EXPECT_NE(std::find(contents.begin(), contents.end(), first), contents.end());
    EXPECT_NE(std::find(contents.begin(), contents.end(), second), contents.end());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SqlitePrefsFile, JournalWithoutItsDatabaseIsKeptApartNotReplayed) {
    // A journal from a store that was deleted: replaying it onto the new file could bring back junk.
    {
        auto store = SqlitePrefs::open(path);
        ASSERT_TRUE(store);
        store->setInt("Old", 1);
    }
    const std::string wal = randomBytes(4000, 3);
    fs::remove(path);
    writeWhole(path + "-wal", wal);
    auto store = SqlitePrefs::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Old"), 0);
    ASSERT_EQ(lines.size(), 1u);
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir))
        found = found || (e.path().string().ends_with("-wal") && e.path().string() != path + "-wal" &&
                          readWhole(e.path().string()) == wal);
    EXPECT_TRUE(found) << lines[0];
}

// Runs body in a child that ends itself with SIGKILL straight after: no destructors, no close, no
// checkpoint. Returns false if the child failed before the kill.
bool runThenKill(const std::function<bool()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!body()) ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SqlitePrefsFile, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // First child: a brand-new store; second: an existing one with its journal left hot by the first.
    ASSERT_TRUE(runThenKill([&] {
        auto store = SqlitePrefs::open(path).release();  // leaked on purpose: the kill is the only exit
        if (!store) return false;
        store->setInt(keys::Coin, 777);
        return true;
    }));
    ASSERT_TRUE(runThenKill([&] {
        auto store = SqlitePrefs::open(path).release();
        if (!store || store->getInt(keys::Coin) != 777) return false;
        store->setFloat(keys::Filler, 0.5f);
        store->setInt(keys::Coin, 778);
        return true;
    }));
    auto store = SqlitePrefs::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(keys::Coin), 778);
    EXPECT_EQ(store->getFloat(keys::Filler), 0.5f);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(keptFiles().empty());
}

// The checks on length and keys must pass a healthy store: many pages, and a journal left unreplayed by
// a killed process that grew the store past the length its file and header show.
TEST_F(SqlitePrefsFile, AHealthyStoreGrownInItsJournalPassesEveryCheck) {
    buildBigStore(path);
    ASSERT_TRUE(runThenKill([&] {
        auto store = SqlitePrefs::open(path, knownKey).release();
        if (!store) return false;
        for (int n = 400; n < 800; ++n) store->setInt("SomeFairlyLongKeyName" + std::to_string(n), n);
        return true;
    }));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    auto store = SqlitePrefs::open(path, knownKey);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->entries().size(), 800u);
    EXPECT_EQ(store->getInt("SomeFairlyLongKeyName799"), 799);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(keptFiles().empty());
}

// Forwards to a store and ends the process with SIGKILL at its n-th write, before the write.
class KilledAtWrite : public Prefs {
public:
    KilledAtWrite(Prefs& inner, int n) : inner_(inner), left_(n) {}
    int32_t getInt(std::string_view key, int32_t absent) override { return inner_.getInt(key, absent); }
    void setInt(std::string_view key, int32_t value) override {
        if (--left_ == 0) ::raise(SIGKILL);
        inner_.setInt(key, value);
    }
    float getFloat(std::string_view key, float absent) override { return inner_.getFloat(key, absent); }
    void setFloat(std::string_view key, float value) override {
        if (--left_ == 0) ::raise(SIGKILL);
        inner_.setFloat(key, value);
    }
    void writeTogether(const std::function<void()>& writes) override { inner_.writeTogether(writes); }
    std::vector<Entry> entries() override { return inner_.entries(); }

private:
    Prefs& inner_;
    int left_;
};

TEST_F(SqlitePrefsFile, AStartKilledInsideTheFirstRunWritesLeavesNoneOfThem) {
    // Killed at the third of its nine writes; "First" must not stay set over a save without coins.
    ASSERT_TRUE(runThenKill([&] {
        auto store = SqlitePrefs::open(path).release();
        if (!store) return false;
        KilledAtWrite killer(*store, 3);
        runFirstRunInitialisation(killer);
        return false;  // not reached
    }));
    {
        auto store = SqlitePrefs::open(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->entries().empty());
        // The next start runs it again, whole.
        runFirstRunInitialisation(*store);
    }
    auto store = SqlitePrefs::open(path);
    EXPECT_EQ(store->entries().size(), 9u);
    EXPECT_EQ(store->getInt(keys::HpObtain), 200);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SqlitePrefsFile, FallsBackToMemoryWhenNoFileCanBeMade) {
    // The parent "folder" is a plain file: nothing can be created below it.
    writeWhole((dir / "plain").string(), "x");
    const std::string impossible = (dir / "plain" / "save.db").string();
    EXPECT_FALSE(SqlitePrefs::open(impossible));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(impossible), std::string::npos);
    auto store = openSqlitePrefs(impossible);
    ASSERT_TRUE(store);
    store->setInt(keys::Coin, 3);
    EXPECT_EQ(store->getInt(keys::Coin), 3);
}

}  // namespace
}  // namespace ff
