/*
 * Checks that PreferenceStore keeps what it was given through closing, killed processes, damaged
 * files, full disks and rival writers. A typical test prepares files in the fixture's directory,
 * opens a store on them, and then checks three things: the values, the files set aside, and the
 * number of log lines. That number matters as much as the values, since one fault should give one
 * line. Stores are closed by leaving a block, so the braces decide when the file is reopened.
 * Tests that need a killed, rival or possibly stuck game fork a child and learn of its fate
 * through its exit status or a pipe.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/FullDisk.h"
#include "platform/prefs/PrefsFixture.h"

namespace platform {
namespace {

using namespace std::string_literals;

// Declared ahead because the fixture takes it by reference; its definition follows the helpers
// below.
struct LogCase;

class PreferenceStoreTest : public testing::PrefsFixture {
  protected:
    // A fresh directory holding what a killed game left, its log changed as the case says; returns that log.
    std::string leaveChangedLog(const LogCase& c) const;

    // Runs SQL straight on a file, to build the files a store meets in the wild.
    static void runSql(const std::filesystem::path& path, const std::string& sql) {
        sqlite3* database = nullptr;
        // ASSERT_EQ leaves only this function, so a caller goes on after a failure here, with the
        // failure recorded.
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        char* message = nullptr;
        const int code = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(code, SQLITE_OK) << (message ? message : "") << " in: " << sql;
        sqlite3_free(message);
        sqlite3_close(database);
    }

    // Lists what was set aside under a prefix. The default finds a damaged store and the log and
    // index moved with it, since those add "-wal" or "-shm" to the same name. A log copied on its
    // own is named "prefs.db-wal.damaged-..." and needs its own prefix. A directory listing has no
    // fixed order, hence the sort.
    std::vector<std::filesystem::path> setAsideFiles(std::string_view prefix = "prefs.db.damaged-") const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // SQLite derives these two names from the database's name: the write-ahead log, and the
    // shared-memory index that says which frames of the log are valid.
    std::filesystem::path logPath() const { return directory() / "prefs.db-wal"; }
    std::filesystem::path indexPath() const { return directory() / "prefs.db-shm"; }

    // A store with one saved value, closed, so that everything is in the main file.
    void saveCoins(int coins) const {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath())) << logText();
        ASSERT_TRUE(store.setInt("Coins", coins)) << logText();
    }
};

// What a game killed after its sets leaves behind: every set in the log, and the log's index beside it.
constexpr int kLoggedSets = 40;

std::string loggedKey(int index) {
    return "key" + std::to_string(index);
}

// Writes the sets in a forked child that ends with _exit. That skips the store's destructor, so
// nothing moves the log into the main file, and both log and index stay on disk. The exit status
// tells the parent what went wrong: 3 for a failed open, 4 for a failed set.
void leaveLogOfKilledGame(const std::filesystem::path& path) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::setEnabled(false);
        PreferenceStore store;
        if (!store.open(path)) {
            ::_exit(3);
        }
        for (int index = 0; index < kLoggedSets; ++index) {
            // The value is ten times the index, so key3 holds 30 and a value that turned up under
            // the wrong key would show.
            if (!store.setInt(loggedKey(index), index * 10)) {
                ::_exit(4);
            }
        }
        ::_exit(0);  // no close, no checkpoint: as if killed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed: " << status;
}

// The log's frames: a 32-byte header, then a 24-byte header and a 4096-byte page each.
std::size_t frameOffset(int frame) {
    return 32 + static_cast<std::size_t>(frame) * (24 + 4096);
}

// How many of the logged sets the store holds, checking that they are the first ones and hold their values.
int loggedSetsPresent(const PreferenceStore& store) {
    int present = 0;
    while (present < kLoggedSets && store.hasKey(loggedKey(present))) {
        EXPECT_EQ(store.getInt(loggedKey(present), -1), present * 10) << loggedKey(present);
        ++present;
    }
    for (int index = present; index < kLoggedSets; ++index) {
        EXPECT_FALSE(store.hasKey(loggedKey(index))) << "a later set came back without an earlier one";
    }
    return present;
}

// One way of changing the log that a killed game left. `change` edits the log's bytes in memory
// before they are written back; with keepIndex false the index is deleted, so SQLite has to
// rebuild it from the log alone.
struct LogCase {
    const char* name;
    bool keepIndex;
    std::function<void(std::string&)> change;
};

// Starts from an emptied directory, so that files set aside by an earlier case are not counted
// again. The bytes returned are those after the change, which is what a copy of the log has to
// match.
std::string PreferenceStoreTest::leaveChangedLog(const LogCase& c) const {
    std::filesystem::remove_all(directory());
    std::filesystem::create_directories(directory());
    leaveLogOfKilledGame(storePath());
    std::string log = readFile(logPath());
    // Every set commits at least one frame, so 40 sets need more than 32 + 40 * 4120 = 164832
    // bytes once the table's own frames are added. A smaller log would mean that part of it had
    // already moved to the main file, and the cases would then change nothing of interest.
    EXPECT_GT(log.size(), frameOffset(kLoggedSets)) << "every set should be in the log";
    c.change(log);
    writeFile(logPath(), log);
    if (!c.keepIndex) {
        std::filesystem::remove(indexPath());
    }
    // Leaves an empty capture, so that callers count only the lines of their own opening.
    Log::capture().clear();
    return log;
}

// A value with the call that stores it and the check that reads it back. The check runs on the
// store that did the setting and on a reopened one, so it may not change anything.
struct StoredValue {
    std::string key;
    std::function<void(PreferenceStore&)> set;
    std::function<void(const PreferenceStore&)> check;
};

// Picks values that a careless conversion would spoil: the lowest int, a float with no exact
// decimal form, infinity, quotes and line ends, and an empty string and key. Floats are compared
// exactly, as they must come back bit for bit. NaN is unequal even to itself, so its check asks
// isnan.
std::vector<StoredValue> valuesOfEveryKind() {
    // The s suffix keeps all three bytes; read as a C string the text would end after the "a".
    const std::string withNul = "a\0b"s;
    return {
        {"Coins", [](PreferenceStore& s) { s.setInt("Coins", 1250); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("Coins", -1), 1250); }},
        {"Lowest", [](PreferenceStore& s) { s.setInt("Lowest", std::numeric_limits<int>::min()); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("Lowest", 0), std::numeric_limits<int>::min()); }},
        {"Volume", [](PreferenceStore& s) { s.setFloat("Volume", 0.1f); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getFloat("Volume", -1), 0.1f); }},
        {"Far", [](PreferenceStore& s) { s.setFloat("Far", -std::numeric_limits<float>::infinity()); },
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.getFloat("Far", 0), -std::numeric_limits<float>::infinity());
         }},
        {"Broken", [](PreferenceStore& s) { s.setFloat("Broken", std::numeric_limits<float>::quiet_NaN()); },
         [](const PreferenceStore& s) { EXPECT_TRUE(std::isnan(s.getFloat("Broken", 0))); }},
        {"Name", [](PreferenceStore& s) { s.setString("Name", "Ståle \"Wolf\" O'Neil\n"); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getString("Name", "?"), "Ståle \"Wolf\" O'Neil\n"); }},
        {"Empty", [](PreferenceStore& s) { s.setString("Empty", ""); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getString("Empty", "?"), ""); }},
        {"Nul", [withNul](PreferenceStore& s) { s.setString("Nul", withNul); },
         [withNul](const PreferenceStore& s) { EXPECT_EQ(s.getString("Nul", "?"), withNul); }},
        // Keys come from scene data; they must reach the file as data, never as SQL.
        {"'); DROP TABLE preferences; --",
         [](PreferenceStore& s) { s.setInt("'); DROP TABLE preferences; --", 7); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("'); DROP TABLE preferences; --", 0), 7); }},
        {"", [](PreferenceStore& s) { s.setString("", "empty key"); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.getString("", "?"), "empty key"); }},
        // The last set wins, whatever type it had.
        {"Changed",
         [](PreferenceStore& s) {
             // Three sets of one key with three types. Only the float may remain.
             s.setInt("Changed", 3);
             s.setString("Changed", "three");
             s.setFloat("Changed", 3.5f);
         },
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.getFloat("Changed", 0), 3.5f);
             // The default comes back, not the 3 set first: a new type replaces the old entry and
             // does not stand beside it.
             EXPECT_EQ(s.getInt("Changed", -1), -1);
         }},
    };
}

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveClosingAndReopening) {
    const auto values = valuesOfEveryKind();
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        for (const StoredValue& value : values) {
            value.set(store);
        }
        // Checked while the store is still open, so that a failure here points to the store in
        // memory, and one after reopening to the file.
        for (const StoredValue& value : values) {
            SCOPED_TRACE("before closing: " + value.key);
            value.check(store);
        }
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.open(storePath()));
    for (const StoredValue& value : values) {
        SCOPED_TRACE("after reopening: " + value.key);
        EXPECT_TRUE(reopened.hasKey(value.key));
        value.check(reopened);
    }
    // Ordinary use, odd keys included, must not log anything.
    EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
}

TEST_F(PreferenceStoreTest, AKeyOfAnotherTypeReadsTheDefault) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setInt("Level", 4);
        store.setFloat("Sensitivity", 2.5f);
        store.setString("Nick", "12");
    }
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    // The int 4 is not converted to 4.0: a read of another type gives the caller's default. The
    // same goes for the other pairs below, in either direction.
    EXPECT_EQ(store.getFloat("Level", 9.5f), 9.5f);
    EXPECT_EQ(store.getString("Level", "none"), "none");
    EXPECT_EQ(store.getInt("Sensitivity", 5), 5);
    EXPECT_EQ(store.getString("Sensitivity", "none"), "none");
    EXPECT_EQ(store.getInt("Nick", 5), 5);  // a string that looks like a number is still a string
    EXPECT_EQ(store.getFloat("Nick", 1.5f), 1.5f);
    EXPECT_EQ(store.getInt("Missing", 8), 8);
    EXPECT_FALSE(store.hasKey("Missing"));
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setInt("Keep", 1);
        store.setInt("Drop", 2);
        store.deleteKey("Drop");
        // Deleting a key that does not exist is no error, and the empty log at the end of the test
        // confirms it.
        store.deleteKey("NeverThere");
        EXPECT_FALSE(store.hasKey("Drop"));
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        EXPECT_EQ(store.getInt("Keep", 0), 1);
        EXPECT_FALSE(store.hasKey("Drop"));
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("Keep"));
        // A set after deleteAll in the same run must survive, so the two have to reach the file in
        // the order in which they were made.
        store.setString("AfterClear", "x");
    }
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_FALSE(store.hasKey("Keep"));
    EXPECT_EQ(store.getString("AfterClear", ""), "x");
    EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
}

// A child sets 1000 keys and reports each index through a pipe once its set has returned. The
// parent kills it after a random number of reports, then opens the store and requires every
// reported set to be there. The set in progress at the kill may or may not have been saved, and
// nothing is asked of it.
TEST_F(PreferenceStoreTest, EverySetThatReturnedSurvivesAKilledProcess) {
    constexpr int kKeys = 1000;
    const auto key = [](int index) { return "key" + std::to_string(index); };

    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        Log::setEnabled(false);
        PreferenceStore store;
        if (!store.open(storePath())) {
            ::_exit(3);
        }
        // A fixed-width index, since its raw bytes go through the pipe. Four bytes are written in
        // one piece, so the parent does not read half a report.
        for (std::int32_t index = 0; index < kKeys; ++index) {
            // The types take turns: key0 is the int 0, key1 the float 1.25, key2 the string "value
            // 2". The parent repeats the same choice when it checks.
            switch (index % 3) {
                case 0:
                    store.setInt(key(index), index);
                    break;
                case 1:
                    store.setFloat(key(index), static_cast<float>(index) + 0.25f);
                    break;
                default:
                    store.setString(key(index), "value " + std::to_string(index));
                    break;
            }
            // Reported only once the set has returned.
            if (::write(reports[1], &index, sizeof index) != sizeof index) {
                ::_exit(4);
            }
        }
        // A child that finishes before the kill reaches it waits here. If it exited instead, the
        // parent would not find the death by signal that it checks for.
        for (;;) {
            ::pause();
        }
    }
    ::close(reports[1]);

    // The kill point differs from run to run, between 1 and 999 reports. The trace names the seed
    // and the point, so that a failure can be tried again with the same number.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const int killAfter = std::uniform_int_distribution<int>(1, kKeys - 1)(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after report " + std::to_string(killAfter));

    std::vector<std::int32_t> reported;
    std::int32_t index = 0;
    // Goes on after the kill to drain reports already in the pipe, so `reported` can be longer
    // than killAfter. The read returns 0 once the last write end is closed; the parent closed its
    // own above, so that happens when the child dies.
    while (::read(reports[0], &index, sizeof index) == sizeof index) {
        reported.push_back(index);
        // Equality, not "at least", sends the signal once.
        if (static_cast<int>(reported.size()) == killAfter) {
            ::kill(child, SIGKILL);
        }
    }
    ::close(reports[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself: " << status;
    ASSERT_GE(static_cast<int>(reported.size()), killAfter);

    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    for (std::size_t position = 0; position < reported.size(); ++position) {
        const int i = reported[position];
        // The reports must run 0, 1, 2 and so on without a gap, or the checks on the values would
        // skip sets.
        ASSERT_EQ(i, static_cast<int>(position));
        switch (i % 3) {
            case 0:
                ASSERT_EQ(store.getInt(key(i), -1), i) << key(i);
                break;
            case 1:
                ASSERT_EQ(store.getFloat(key(i), -1), static_cast<float>(i) + 0.25f) << key(i);
                break;
            default:
                ASSERT_EQ(store.getString(key(i), ""), "value " + std::to_string(i)) << key(i);
                break;
        }
    }
    // A log left by a killed process is a normal state: it is replayed without a message, and
    // nothing is set aside.
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
}

// One kind of damage. `make` is run in an empty directory and leaves the file that the store will
// be asked to open.
struct DamagedFile {
    const char* name;
    // Leaves a damaged store at the path.
    std::function<void(const std::filesystem::path&)> make;
};

// For each kind of damage the store must open as a working, empty one, move the old file aside
// unchanged and log one line naming both paths.
TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideIntactAndTheStoreStartsEmpty) {
    // Page 1, with the file header and the schema, stays whole, and the table's data is on page 2,
    // at offset 4096. Overwriting its first 64 bytes spoils a file that looks right from its
    // header and table definition, so a check of those alone would miss it.
    const auto pageTwoOverwritten = [](const std::filesystem::path& path) {
        runSql(
            path,
            "PRAGMA page_size = 4096; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER "
            "NOT NULL, value) WITHOUT ROWID; INSERT INTO preferences VALUES ('Coins', 0, 5);");
        std::string bytes = readFile(path);
        ASSERT_GE(bytes.size(), 8192u);
        std::fill(bytes.begin() + 4096, bytes.begin() + 4096 + 64, '\xEE');
        writeFile(path, bytes);
    };
    // A fixed seed, so the noise is the same in every run.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    // In the header case the 15 letters and the zero byte replace the first 16 bytes of the noise,
    // so the length stays 8192. Two other cases are sound databases whose table the store cannot
    // use: one has the wrong columns, the other lacks the unique key.
    const std::vector<DamagedFile> cases = {
        {"random bytes", [&](const auto& path) { writeFile(path, noise); }},
        {"a few bytes of text", [](const auto& path) { writeFile(path, "not a database\n"); }},
        {"a database header over noise",
         [&](const auto& path) { writeFile(path, "SQLite format 3"s + '\0' + noise.substr(16)); }},
        {"a table of another shape",
         [](const auto& path) {
             runSql(path, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');");
         }},
        {"a table without a unique key",
         [](const auto& path) { runSql(path, "CREATE TABLE preferences (key TEXT, type INTEGER, value);"); }},
        {"an overwritten page", pageTwoOverwritten},
    };

    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        std::filesystem::remove_all(directory());
        std::filesystem::create_directories(directory());
        damaged.make(storePath());
        // Read before the store opens, as the comparison needs the bytes from before the store
        // touched them.
        const std::string original = readFile(storePath());
        Log::capture().clear();

        {
            PreferenceStore store;
            ASSERT_TRUE(store.open(storePath()));
            // "Coins" was in the overwritten page and "x" in the table of another shape; neither
            // may leak into the fresh store.
            EXPECT_FALSE(store.hasKey("Coins"));
            EXPECT_FALSE(store.hasKey("x"));

            const auto aside = setAsideFiles();
            ASSERT_EQ(aside.size(), 1u) << logText();
            EXPECT_EQ(readFile(aside[0]), original) << "the damaged file must be kept byte for byte";
            ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
            const std::string& line = Log::capture().lines().front();
            // The space after the path matters. The name of the file set aside begins with the
            // store's own path, so a search without the space would be satisfied by that name
            // alone.
            EXPECT_NE(line.find(storePath().string() + " "), std::string::npos) << line;
            EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

            store.setInt("Coins", 40);
        }
        // The fresh store works like any other.
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.open(storePath()));
        // 40 is the value set in the fresh store; the damaged page held 5.
        EXPECT_EQ(reopened.getInt("Coins", 0), 40);
        EXPECT_EQ(Log::capture().lines().size(), 1u) << logText();
    }
}

// Sets a store aside twice while the likely names are already taken, and identifies every file
// afterwards by its content.
TEST_F(PreferenceStoreTest, SettingAsideNeverReplacesAnEarlierFileAndTakesTheLogAlong) {
    // Earlier damaged files under the names that this second and the next would give.
    std::vector<std::filesystem::path> earlier;
    const std::time_t now = std::time(nullptr);
    // Two seconds are covered, because the clock may tick over between here and the opening of the
    // store. The contents include the time, so the two files differ.
    for (const std::time_t when : {now, now + 1}) {
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(directory() / ("prefs.db.damaged-"s + stamp));
        writeFile(earlier.back(), "earlier " + std::to_string(when));
    }

    // The log and index are no more valid than the store. They have to move with it, or SQLite
    // would find a stale log beside the fresh file.
    writeFile(storePath(), "first damage");
    writeFile(directory() / "prefs.db-wal", "first log");
    writeFile(directory() / "prefs.db-shm", "first index");
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
    }
    writeFile(storePath(), "second damage");
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
    }

    // Content to path, so that a file can be found whatever name it was given. A content that is
    // missing yields an empty path from operator[], which the comparisons below then report.
    std::map<std::string, std::filesystem::path> byContent;
    for (const auto& path : setAsideFiles()) {
        byContent[readFile(path)] = path;
    }
    // Two earlier files, the first store with its log and index, and the second store: 2 + 3 + 1 =
    // 6. A replaced file would make it fewer.
    ASSERT_EQ(byContent.size(), 6u) << logText();
    for (const auto& path : earlier) {
        EXPECT_EQ(byContent[readFile(path)], path) << "an earlier file was replaced";
    }
    const std::filesystem::path first = byContent["first damage"];
    ASSERT_FALSE(first.empty()) << logText();
    EXPECT_FALSE(byContent["second damage"].empty()) << logText();
    // The suffix goes at the end of the new name, so the three files still belong together as
    // SQLite names them.
    EXPECT_EQ(byContent["first log"].string(), first.string() + "-wal");
    EXPECT_EQ(byContent["first index"].string(), first.string() + "-shm");
    EXPECT_EQ(Log::capture().lines().size(), 2u) << logText();
}

TEST_F(PreferenceStoreTest, ASetThatCannotBeWrittenIsReportedOnceAndKeptInMemory) {
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    store.setInt("Coins", 1);

    // Another writer holds the file, so the write fails once the store stops waiting for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK below. Reading
    // stays possible, but no other connection can write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("Coins", 2);
    // The set counts for this run although it did not reach the file.
    EXPECT_EQ(store.getInt("Coins", 0), 2);
    ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
    EXPECT_NE(Log::capture().last().find("Coins"), std::string::npos) << logText();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The file still has what was last written, and later sets work again.
    store.setInt("Level", 3);
    // Opened while the first store still lives, so it shows what the file holds and not what is in
    // the other's memory. Coins is still 1: the later set of Level wrote its own entry and did not
    // retry the one that failed.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.open(storePath()));
    EXPECT_EQ(reopened.getInt("Coins", 0), 1);
    EXPECT_EQ(reopened.getInt("Level", 0), 3);
    EXPECT_EQ(Log::capture().lines().size(), 1u) << logText();
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedLeavesAStoreInMemory) {
    PreferenceStore store;
    // The parent directory does not exist, and the store does not create it, as the last check
    // confirms.
    EXPECT_FALSE(store.open(directory() / "missing" / "prefs.db"));
    ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
    EXPECT_FALSE(store.isOpen());

    store.setInt("Coins", 9);
    store.setString("Name", "x");
    EXPECT_EQ(store.getInt("Coins", 0), 9);
    // One line for the failed opening and one for each of the two sets: 1 + 2 = 3.
    EXPECT_EQ(Log::capture().lines().size(), 3u) << "one line per set that was not saved\n" << logText();
    EXPECT_FALSE(std::filesystem::exists(directory() / "missing"));
}

TEST_F(PreferenceStoreTest, EntriesOfUnknownTypeAreIgnoredButKept) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setInt("Good", 1);
    }
    // Three entries that the store cannot use: a blob where type 0 calls for a number, a number
    // beyond the largest int, 2147483647, and a type of 7.
    runSql(storePath(),
           "INSERT INTO preferences VALUES ('Blob', 0, x'00'), ('Huge', 0, 9000000000), ('Odd', 7, 'x')");
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        EXPECT_EQ(store.getInt("Good", 0), 1);
        EXPECT_FALSE(store.hasKey("Blob"));
        EXPECT_FALSE(store.hasKey("Huge"));
        EXPECT_FALSE(store.hasKey("Odd"));
        // The entries share one line that gives their number, and the rest of the store is read as
        // usual.
        ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
        EXPECT_NE(Log::capture().last().find("3 entries"), std::string::npos) << logText();
        // The key is already taken in the file by the entry that was ignored, so this set has to
        // replace that row and not fail on the duplicate.
        store.setInt("Huge", 5);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_EQ(store.getInt("Huge", 0), 5);
    EXPECT_TRUE(setAsideFiles().empty());
}

// Changes a killed game's log in several ways, then requires the store to keep the sets before the
// damage, copy the whole log aside and stay writable. SQLite checks each frame with a checksum
// that builds on the frames before it, so replay ends at the first bad frame and everything after
// it is lost.
TEST_F(PreferenceStoreTest, ALogThatCannotBeReplayedWholeIsCopiedAsideAndWhatItHoldsIsRead) {
    std::mt19937 random(11);
    // Stops at the end of the bytes, so a range that reaches past the log is cut short.
    const auto garble = [&](std::string& bytes, std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(random());
        }
    };
    // Frame 20 is cut 100 bytes in, after its 24-byte header and 76 bytes of its page; the flipped
    // bit is in byte 100 of that page. Garbling 3 * 4120 bytes from frame 10 spoils frames 10 to
    // 12. A cut between frames leaves a well-formed, shorter log, so that case keeps the index,
    // which still counts the frames that are gone.
    const std::vector<LogCase> cases = {
        {"cut part-way through a frame", true, [](std::string& b) { b.resize(frameOffset(20) + 100); }},
        {"cut at a frame boundary", true, [](std::string& b) { b.resize(frameOffset(20)); }},
        {"a flipped bit", true, [](std::string& b) { b[frameOffset(20) + 24 + 100] ^= 0x10; }},
        {"a garbled header", true, [&](std::string& b) { garble(b, 0, 32); }},
        {"garbled frames", true, [&](std::string& b) { garble(b, frameOffset(10), std::size_t{3} * 4120); }},
        {"cut part-way, without its index", false, [](std::string& b) { b.resize(frameOffset(20) + 100); }},
        {"a flipped bit, without its index", false,
         [](std::string& b) { b[frameOffset(20) + 24 + 100] ^= 1; }},
        {"a garbled header, without its index", false, [&](std::string& b) { garble(b, 0, 32); }},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = leaveChangedLog(c);

        {
            PreferenceStore store;
            ASSERT_TRUE(store.open(storePath())) << logText();
            EXPECT_TRUE(store.isWritable());
            // Fewer than 40 sets shows that the change did cost something; loggedSetsPresent also
            // checks that those left are the first ones.
            EXPECT_LT(loggedSetsPresent(store), kLoggedSets);

            const auto copies = setAsideFiles("prefs.db-wal.damaged-");
            ASSERT_EQ(copies.size(), 1u) << logText();
            // The comparison is with the log as changed, since that is what the store found.
            EXPECT_EQ(readFile(copies[0]), log) << "the log must be kept byte for byte";
            ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
            EXPECT_NE(Log::capture().last().find(copies[0].string()), std::string::npos) << logText();
            EXPECT_TRUE(setAsideFiles().empty()) << "the store itself is sound and stays";
            EXPECT_TRUE(store.setInt("After", 1));
        }
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.open(storePath()));
        EXPECT_EQ(reopened.getInt("After", 0), 1);
        // Still the line from the first opening: the damaged log has been dealt with and must not
        // be reported or copied again.
        EXPECT_EQ(Log::capture().lines().size(), 1u) << logText();
    }
}

TEST_F(PreferenceStoreTest, AnIntactLogIsReplayedWholeAndLeftAlone) {
    const std::vector<LogCase> cases = {
        {"as the killed game left it", true, [](std::string&) {}},
        {"without its index", false, [](std::string&) {}},
        // A game killed while writing a frame leaves part of it; that set had not returned, so nothing is
        // lost.
        {"with an unfinished frame after the last commit", true,
         [](std::string& b) {
             // Builds the start of a frame that belongs to this log: bytes 16 to 23 of the log's
             // header are the salts that each of its frames repeats. The eight bytes before them
             // give page 2 and a size of 0, which marks a frame that commits nothing. The checksum
             // is filler, and only 1000 of the 4096 page bytes follow. The explicit lengths keep
             // the zero bytes in the strings.
             const std::string salts = b.substr(16, 8);
             b +=
                 std::string("\0\0\0\2\0\0\0\0", 8) + salts + std::string(8, '\x7f') + std::string(1000, 'x');
         }},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        leaveChangedLog(c);

        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath())) << logText();
        // All 40 sets, unlike the damaged logs above: a torn tail behind the last commit must not
        // be taken for damage.
        EXPECT_EQ(loggedSetsPresent(store), kLoggedSets);
        EXPECT_TRUE(setAsideFiles("prefs.db-wal.damaged-").empty());
        EXPECT_TRUE(setAsideFiles().empty());
        EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
    }
}

// Lets two processes create and fill the same store at the same moment, over 20 rounds, since a
// clash while creating the file depends on timing. Neither may fail to open, lose a set or take
// the other's half-made file for a damaged one.
TEST_F(PreferenceStoreTest, TwoGamesOpeningOneFreshDirectoryBothSaveEverything) {
    constexpr int kRounds = 20;
    constexpr int kSetsEach = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove_all(directory());
        std::filesystem::create_directories(directory());

        // Both games wait on the pipe and start together once it closes.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> games;
        for (const char name : {'a', 'b'}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                // Blocks until every write end of the pipe is closed, then returns 0. That is why
                // each child first closes the write end it inherited; the parent closes the last
                // one after both forks.
                char ignored = 0;
                (void)!::read(go[0], &ignored, 1);
                Log::setEnabled(false);
                PreferenceStore store;
                if (!store.open(storePath())) {
                    ::_exit(3);
                }
                for (int index = 0; index < kSetsEach; ++index) {
                    // The name is a char added to a string, giving keys such as "a0" and "b19", so
                    // the games do not overwrite each other's values.
                    if (!store.setInt(name + std::to_string(index), index)) {
                        ::_exit(4);
                    }
                }
                // Closed by hand, because _exit runs no destructors.
                store.close();
                ::_exit(0);
            }
            games.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        // Both games have to be finished before the store is read, or a set still on its way would
        // look lost.
        for (const pid_t game : games) {
            int status = 0;
            ASSERT_EQ(::waitpid(game, &status, 0), game);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a game " << (WEXITSTATUS(status) == 3 ? "could not open the store" : "lost a set");
        }

        Log::capture().clear();
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        // Both sets of 20 keys must be there, 40 values in all.
        for (const char name : {'a', 'b'}) {
            for (int index = 0; index < kSetsEach; ++index) {
                ASSERT_EQ(store.getInt(name + std::to_string(index), -1), index) << name << index;
            }
        }
        EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
        EXPECT_TRUE(setAsideFiles("prefs.db-wal.damaged-").empty());
    }
}

TEST_F(PreferenceStoreTest, AStoreHeldPastTheTimeOutSaysSoAndSavesNothing) {
    // A fresh file locked whole, as another game's first write holds it, for longer than any wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE keeps other connections from reading as well as writing, and the uncommitted table
    // keeps the new file in a half-made state until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; CREATE TABLE held (x);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PreferenceStore store;
        EXPECT_FALSE(store.open(storePath()));
        ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
        // The message has to give the lock as the reason, so that it can be told from damage or a
        // missing directory.
        EXPECT_NE(Log::capture().last().find("locked"), std::string::npos) << logText();
        EXPECT_FALSE(store.setInt("Coins", 1));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(setAsideFiles().empty()) << "a busy store is not a damaged one";
}

// A fault that stops writing but not reading. hasSavedValue says whether `make` saved Coins as 7
// first, and so which value the test expects to read during the fault and after it.
struct UnwritableStore {
    const char* name;
    bool hasSavedValue;
    // Leaves the fault in place; `lift` takes it away again.
    std::function<void()> make;
    std::function<void()> lift;
};

// Opening must report failure and still read what was saved. Every change then fails with its own
// line, and once the fault is lifted the file holds exactly what it held before.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndEverySetSaysItWasNotSaved) {
    // Declared before the stores, so that it goes after them. It is in place for the directory
    // cases too, but passes everything on until setFull(true).
    testing::FullDisk disk;
    const std::vector<UnwritableStore> cases = {
        {"a directory in place of the log, in a fresh directory", false,
         [&] { std::filesystem::create_directory(logPath()); }, [&] { std::filesystem::remove(logPath()); }},
        {"a directory in place of the log, beside a saved store", true,
         [&] {
             saveCoins(7);
             std::filesystem::create_directory(logPath());
         },
         [&] { std::filesystem::remove(logPath()); }},
        {"a full disk at start", true,
         [&] {
             saveCoins(7);
             disk.setFull(true);
         },
         [&] { disk.setFull(false); }},
    };
    for (const UnwritableStore& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(directory());
        std::filesystem::create_directories(directory());
        c.make();
        Log::capture().clear();
        {
            PreferenceStore store;
            // False means that nothing can be saved, not that nothing can be read.
            EXPECT_FALSE(store.open(storePath()));
            ASSERT_EQ(Log::capture().lines().size(), 1u) << logText();
            EXPECT_FALSE(store.isWritable());
            if (c.hasSavedValue) {
                EXPECT_EQ(store.getInt("Coins", 0), 7) << "what was saved must still be read";
            }
            EXPECT_FALSE(store.setInt("Coins", 9));
            EXPECT_FALSE(store.setString("Name", "x"));
            EXPECT_FALSE(store.deleteKey("Coins"));
            // One line for opening, then one each for the int, the string and the deletion: 1 + 3
            // = 4.
            EXPECT_EQ(Log::capture().lines().size(), 4u) << "one line per change not saved\n" << logText();
        }
        c.lift();
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath())) << logText();
        // Neither the 9 nor the deletion may have reached the file. Without a saved value the
        // default 0 comes back.
        EXPECT_EQ(store.getInt("Coins", 0), c.hasSavedValue ? 7 : 0);
        EXPECT_FALSE(store.hasKey("Name"));
        EXPECT_TRUE(setAsideFiles().empty());
    }
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreIsReadAndEverySetSaysItWasNotSaved) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; the full-disk case covers the same path";
    }
    // Saved while the file is still writable. The mode is then 0444, so a later opening can read
    // the file but not write it.
    saveCoins(7);
    ::chmod(storePath().c_str(), 0444);
    Log::capture().clear();
    {
        PreferenceStore store;
        EXPECT_FALSE(store.open(storePath()));
        EXPECT_EQ(store.getInt("Coins", 0), 7);
        EXPECT_FALSE(store.setInt("Coins", 9));
        // One line for opening and one for the set.
        EXPECT_EQ(Log::capture().lines().size(), 2u) << logText();
    }
    ::chmod(storePath().c_str(), 0644);
    // With the mode back at 0644 the same file opens normally and still holds 7.
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_EQ(store.getInt("Coins", 0), 7);
}

// Here the disk fills after a good opening, so the store finds out only when a write fails.
TEST_F(PreferenceStoreTest, ADiskThatFillsWhileRunningFailsTheSetAndKeepsWhatWasSaved) {
    testing::FullDisk disk;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        ASSERT_TRUE(store.setInt("Coins", 1));
        disk.setFull(true);
        EXPECT_FALSE(store.setInt("Coins", 2));
        EXPECT_EQ(store.getInt("Coins", 0), 2) << "it holds in memory for this run";
        // Fails in the file like the set before it, giving the second line.
        EXPECT_FALSE(store.deleteAll());
        ASSERT_EQ(Log::capture().lines().size(), 2u) << logText();
        disk.setFull(false);
        // The store recovers without being reopened. Only Level is written; the changes that
        // failed earlier are not made up for.
        EXPECT_TRUE(store.setInt("Level", 3)) << logText();
    }
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    // The value from before the disk was full: neither the failed 2 nor the failed deleteAll
    // reached the file.
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    EXPECT_EQ(store.getInt("Level", 0), 3);
}

// Runs `body` in a child, so that a store left waiting on a FIFO can be stopped and reported. The child's
// log comes back in `childLog`; nothing when the child had to be stopped.
std::optional<bool> runStoppingAfterTenSeconds(const std::function<bool()>& body, std::string& childLog) {
    int report[2];
    if (::pipe(report) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const bool passed = body();
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(passed ? 0 : 1);
    }
    ::close(report[1]);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // With WNOHANG waitpid returns 0 while the child is still running, so the loop looks every 10
    // ms until it has ended or the deadline has passed. After a failed fork the loop is skipped
    // and the result is false.
    while (child > 0 && ::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(report[0]);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char buffer[4096];
    // The pipe is read only after the child has ended, so the log has to fit in the pipe's buffer;
    // a longer one would hold the child in its write until the deadline.
    for (::ssize_t count; (count = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        childLog.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(report[0]);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opening a FIFO for reading waits for a writer that will not come here, so the store has to look
// at the file's type before opening it. The child takes that wait, should it happen, in place of
// the test.
TEST_F(PreferenceStoreTest, AStoreThatIsNoRegularFileIsSetAsideWithoutBeingRead) {
    struct Case {
        const char* kind;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
    };
    const std::vector<Case> cases = {
        {"FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"directory", [](const auto& path) { std::filesystem::create_directory(path); },
         std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove_all(directory());
        std::filesystem::create_directories(directory());
        c.make(storePath());
        Log::capture().clear();
        std::string childLog;
        const auto passed = runStoppingAfterTenSeconds(
            [&] {
                PreferenceStore store;
                // The store is closed when the body returns, ahead of the child's _exit, so the
                // value is in the file for the parent to read.
                return store.open(storePath()) && store.setInt("Coins", 5);
            },
            childLog);
        ASSERT_TRUE(passed.has_value()) << "opening the store waited on it";
        EXPECT_TRUE(*passed) << childLog;
        // Each line of the child's log ends in one newline, so this counts lines.
        EXPECT_EQ(std::count(childLog.begin(), childLog.end(), '\n'), 1) << childLog;
        EXPECT_NE(childLog.find(c.kind), std::string::npos) << childLog;

        const auto aside = setAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << childLog;
        // symlink_status looks at the entry without opening it. The type shows that the FIFO or
        // directory itself was moved, not replaced by a regular file.
        EXPECT_EQ(std::filesystem::symlink_status(aside[0]).type(), c.type);
        PreferenceStore store;
        ASSERT_TRUE(store.open(storePath()));
        // The 5 was set by the child, so the fresh store it made works for a second process as
        // well.
        EXPECT_EQ(store.getInt("Coins", 0), 5);
    }
}

TEST_F(PreferenceStoreTest, AFifoInPlaceOfTheLogIsNeverOpenedAndTheStoreIsRead) {
    saveCoins(7);
    ASSERT_EQ(::mkfifo(logPath().c_str(), 0600), 0);
    Log::capture().clear();
    std::string childLog;
    const auto passed = runStoppingAfterTenSeconds(
        [&] {
            PreferenceStore store;
            const bool opened = store.open(storePath());
            // All three must hold: opening reports that nothing can be saved, the saved value is
            // still read from the main file, and a set fails.
            return !opened && store.getInt("Coins", 0) == 7 && !store.setInt("Coins", 9);
        },
        childLog);
    ASSERT_TRUE(passed.has_value()) << "opening the store waited on its log";
    EXPECT_TRUE(*passed) << childLog;
    EXPECT_EQ(std::count(childLog.begin(), childLog.end(), '\n'), 2) << "one for opening, one for the set\n"
                                                                     << childLog;
    // Left where it was: the store itself is sound, and the log's place is not cleared by force.
    EXPECT_TRUE(std::filesystem::is_fifo(logPath()));
    // Removed before opening here, where no deadline would end a wait.
    std::filesystem::remove(logPath());
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_EQ(store.getInt("Coins", 0), 7);
}

// The destructor has to clear the current pointer when it points to the store being destroyed, or
// later callers would reach a dead object.
TEST_F(PreferenceStoreTest, TheCurrentStoreIsClearedWhenItGoes) {
    {
        PreferenceStore store;
        PreferenceStore::setCurrent(&store);
        EXPECT_EQ(PreferenceStore::current(), &store);
    }
    EXPECT_EQ(PreferenceStore::current(), nullptr);
}

}  // namespace
}  // namespace platform
