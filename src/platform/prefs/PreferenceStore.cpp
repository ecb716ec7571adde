#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/RegularFile.h"
#include "platform/prefs/SetAside.h"
#include "platform/prefs/WriteAheadLog.h"

namespace platform {
namespace {

// The type column; the numbers are what the file holds, so they never change.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Long enough for another game to finish opening the same file, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMilliseconds = 1000;
constexpr int kMaxSetAsideAttempts = SetAside::kMaxNames;
// Enough of the shared-memory index for both copies of its header.
constexpr std::size_t kIndexHeaderBytes = 96;

// Codes that say the file itself is bad, as opposed to the disk, the permissions or another process.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string describe(sqlite3* database, int code) {
    if (database != nullptr && sqlite3_errcode(database) == code) {
        return sqlite3_errmsg(database);
    }
    return sqlite3_errstr(code);
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step, and bindings are cleared right after it.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The first text column of the first row, for pragmas that answer one word.
int queryWord(sqlite3* database, const char* sql, std::string& word) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(raw);
        return code;
    }
    code = sqlite3_step(raw);
    word.clear();
    if (code == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(raw, 0)) {
            word.assign(reinterpret_cast<const char*>(text),
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        }
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return code;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

// A regular file's bytes, or its first `limit`; nothing when it is missing, unreadable or not a regular
// file.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    RegularFile::Reading reading = RegularFile::read(path, limit);
    return reading.read() ? std::optional<std::string>(std::move(reading.bytes)) : std::nullopt;
}

// Writes bytes to a new file, only if the name is free, and to the disk before answering.
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes, int& failure) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        failure = errno;
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ::ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            failure = errno;
            ::close(file);
            ::unlink(path.c_str());
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file) != 0 || ::close(file) != 0) {
        failure = errno;
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// A file name as an SQLite URI path: everything but unreserved characters and slashes escaped.
std::string uriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0xf];
        }
    }
    return result;
}

// A file that does not even start like a database is judged before SQLite opens it: SQLite would first
// replay any log beside it and so rewrite the shared-memory index of what is about to be set aside.
bool startsLikeADatabase(const std::filesystem::path& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return true;  // missing or unreadable: for SQLite to create or to report
    }
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    return in.gcount() == 0 || std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Float columns hold doubles; anything beyond a float's range becomes an infinity rather than overflow.
float toFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::~PreferenceStore() {
    close();
    if (current_ == this) {
        current_ = nullptr;
    }
}

bool PreferenceStore::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    logChecked_ = false;

    std::string reason;
    const OpenResult result = openFileRetrying(reason);
    if (result == OpenResult::Ready) {
        return true;
    }
    if (result == OpenResult::Busy) {
        // Reading a file another game is writing could mix its old and new pages: keep out of it entirely.
        close();
        Log::error("prefs: cannot open {}: {} (another game is using it); nothing is saved this run",
                   path_.string(), reason);
        return false;
    }
    if (result == OpenResult::Failed) {
        close();
        std::string readOnlyReason;
        if (openReadOnly(readOnlyReason)) {
            Log::error(
                "prefs: cannot open {} for writing ({}); read what it holds, and nothing is saved this run",
                path_.string(), reason);
            return false;
        }
        close();
        Log::error("prefs: cannot open {}: {}; preferences are kept in memory only", path_.string(), reason);
        return false;
    }

    // Leave the damaged file exactly as it is, its log included, for whoever wants to look at it.
    if (database_) {
        sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    }
    close();
    std::string problem;
    const std::optional<std::filesystem::path> aside = setAside(problem);
    if (!aside) {
        Log::error(
            "prefs: {} is damaged ({}) and could not be set aside ({}); preferences are kept in memory only",
            path_.string(), reason, problem);
        return false;
    }
    std::string retryReason;
    if (openFileRetrying(retryReason) != OpenResult::Ready) {
        close();
        Log::error("prefs: {} is damaged ({}); moved it to {}, but a new store could not be made ({})",
                   path_.string(), reason, aside->string(), retryReason);
        return false;
    }
    Log::error("prefs: {} is damaged ({}); moved it to {} and started from defaults", path_.string(), reason,
               aside->string());
    return true;
}

void PreferenceStore::close() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    database_.reset();
    values_.clear();
}

PreferenceStore::OpenResult PreferenceStore::openFileRetrying(std::string& reason) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
    for (;;) {
        const OpenResult result = openFile(reason);
        if (result != OpenResult::Busy || std::chrono::steady_clock::now() >= deadline) {
            return result;
        }
        close();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

PreferenceStore::OpenResult PreferenceStore::openFile(std::string& reason) {
    values_.clear();
    // SQLite would block for ever reading a FIFO, and a directory or device is no store either.
    if (const auto kind = RegularFile::notRegular(path_)) {
        reason = "it is " + *kind + ", not a regular file";
        return OpenResult::Damaged;
    }
    if (!startsLikeADatabase(path_)) {
        reason = "it is not a database";
        return OpenResult::Damaged;
    }
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = withSuffix(path_, suffix);
        if (const auto kind = RegularFile::notRegular(companion)) {
            reason = companion.string() + " is " + *kind + ", not a regular file";
            return OpenResult::Failed;
        }
    }
    if (!logChecked_) {
        // Once per open: a retry must not keep a second copy of the same log.
        logChecked_ = true;
        if (!keepUnreplayableLog(reason)) {
            return OpenResult::Failed;
        }
    }

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(raw);  // a handle comes back even when opening fails, and must be closed
    const auto failed = [&](int failure) {
        reason = describe(raw, failure);
        if (isDamage(failure)) {
            return OpenResult::Damaged;
        }
        return isBusy(failure) ? OpenResult::Busy : OpenResult::Failed;
    };
    if (code != SQLITE_OK) {
        return failed(code);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }

    // Checked before anything is written, so a damaged file is set aside byte for byte as it was found.
    std::string word;
    if ((code = queryWord(raw, "PRAGMA quick_check", word)) != SQLITE_OK) {
        return failed(code);
    }
    if (word != "ok") {
        // The check answers in several lines; the report is one.
        std::replace(word.begin(), word.end(), '\n', ' ');
        reason = "integrity check: " + word;
        return OpenResult::Damaged;
    }
    if ((code = queryWord(raw, "SELECT type FROM sqlite_schema WHERE name = 'preferences'", word)) !=
        SQLITE_OK) {
        return failed(code);
    }
    const bool tableExists = !word.empty();
    if (tableExists) {
        if (!prepareStatements(reason)) {
            reason = "the preferences table cannot be used: " + reason;
            return OpenResult::Damaged;
        }
        if (const OpenResult loaded = loadValues(reason); loaded != OpenResult::Ready) {
            return loaded;
        }
    }

    // WAL with synchronous=NORMAL: a commit is in the log before the set returns, so a killed process loses
    // nothing, without paying for a sync on every set.
    if ((code = queryWord(raw, "PRAGMA journal_mode = WAL", word)) != SQLITE_OK) {
        return failed(code);
    }
    if (word != "wal") {
        reason = "cannot switch to write-ahead logging (journal mode is " + word + ")";
        return OpenResult::Failed;
    }
    if ((code = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(code);
    }
    if (!tableExists) {
        // The value column has no declared type, so SQLite keeps each value exactly as it was bound.
        code = sqlite3_exec(raw,
                            "CREATE TABLE IF NOT EXISTS preferences ("
                            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return failed(code);
        }
        if (!prepareStatements(reason)) {
            return OpenResult::Failed;
        }
    }
    return OpenResult::Ready;
}

bool PreferenceStore::openReadOnly(std::string& reason) {
    // Read-only first, which still replays the log; then as an unchanging file, which needs neither the log
    // nor its index and so works when they cannot be made or used.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        close();
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + uriPath(path_) + mode;
        int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        database_.reset(raw);
        std::string word;
        if (code == SQLITE_OK) {
            code = queryWord(raw, "PRAGMA quick_check", word);
        }
        if (code != SQLITE_OK || word != "ok") {
            reason = code != SQLITE_OK ? describe(raw, code) : "integrity check: " + word;
            continue;
        }
        if ((code = queryWord(raw, "SELECT type FROM sqlite_schema WHERE name = 'preferences'", word)) !=
            SQLITE_OK) {
            reason = describe(raw, code);
            continue;
        }
        if (word.empty() || loadValues(reason) == OpenResult::Ready) {
            return true;
        }
    }
    close();
    return false;
}

bool PreferenceStore::keepUnreplayableLog(std::string& problem) {
    const std::filesystem::path logPath = withSuffix(path_, "-wal");
    const std::filesystem::path indexPath = withSuffix(path_, "-shm");
    const std::optional<std::string> log = readRegularFile(logPath);
    if (!log || log->empty()) {
        return true;  // nothing to replay, or nothing this can read: SQLite reports that one itself
    }
    const std::string index = readRegularFile(indexPath, kIndexHeaderBytes).value_or("");
    const WriteAheadLog::Verdict verdict = WriteAheadLog::judge(*log, index);
    if (verdict.whole) {
        return true;
    }
    // Another game writing the same store moves the log and its index on between the two reads; a log that
    // is being written is not a damaged one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (readRegularFile(logPath) != log ||
        readRegularFile(indexPath, kIndexHeaderBytes).value_or("") != index) {
        return true;
    }

    const std::string base = logPath.string() + ".damaged-" + timestamp();
    int failure = 0;
    for (int attempt = 1; attempt <= kMaxSetAsideAttempts; ++attempt) {
        const std::filesystem::path copy = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (writeNewFile(copy, *log, failure)) {
            Log::error("prefs: {} cannot be replayed whole ({}); kept a copy as {} and opened what it holds",
                       logPath.string(), verdict.problem, copy.string());
            return true;
        }
        if (failure != EEXIST) {
            break;
        }
    }
    // No room for a copy: move the log itself, so that nothing SQLite does can touch it.
    std::string moveProblem = std::strerror(failure);
    for (int attempt = 1; attempt <= kMaxSetAsideAttempts; ++attempt) {
        const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (SetAside::pathTaken(aside)) {
            continue;
        }
        if (SetAside::moveWithoutReplacing(logPath, aside, moveProblem)) {
            Log::error(
                "prefs: {} cannot be replayed whole ({}); no copy could be made, so moved it to {} and "
                "opened the store without it",
                logPath.string(), verdict.problem, aside.string());
            return true;
        }
        if (!SetAside::pathTaken(aside)) {
            break;
        }
    }
    problem = logPath.string() + " cannot be replayed whole (" + verdict.problem +
              ") and could not be set aside (" + moveProblem + ")";
    return false;
}

bool PreferenceStore::prepareStatements(std::string& reason) {
    const auto prepare = [&](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (code != SQLITE_OK) {
            reason = describe(database_.get(), code);
            return false;
        }
        return true;
    };
    return prepare(
               "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
               upsert_) &&
           prepare("DELETE FROM preferences WHERE key = ?1", erase_) &&
           prepare("DELETE FROM preferences", eraseAll_);
}

PreferenceStore::OpenResult PreferenceStore::loadValues(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int code =
        sqlite3_prepare_v2(database_.get(), "SELECT key, type, value FROM preferences", -1, &raw, nullptr);
    const Statement select(raw);
    if (code != SQLITE_OK) {
        reason = "the preferences table cannot be used: " + describe(database_.get(), code);
        return OpenResult::Damaged;
    }
    std::size_t unreadable = 0;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(raw, 0);
        if (keyText == nullptr) {
            ++unreadable;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int storage = sqlite3_column_type(raw, 2);
        const sqlite3_int64 type = sqlite3_column_int64(raw, 1);
        if (type == static_cast<int>(StoredType::Int) && storage == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(raw, 2);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                ++unreadable;
                continue;
            }
            values_.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (type == static_cast<int>(StoredType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values_.insert_or_assign(std::move(key), toFloat(sqlite3_column_double(raw, 2)));
        } else if (type == static_cast<int>(StoredType::Float) && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (type == static_cast<int>(StoredType::String) && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            values_.insert_or_assign(
                std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 2))));
        } else {
            ++unreadable;
        }
    }
    if (code != SQLITE_DONE) {
        values_.clear();
        reason = describe(database_.get(), code);
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (unreadable > 0) {
        // Left in the file: a set of the same key replaces them.
        Log::error("prefs: {} holds {} entries that are not an int, a float or a string; they are ignored",
                   path_.string(), unreadable);
    }
    return OpenResult::Ready;
}

std::optional<std::filesystem::path> PreferenceStore::setAside(std::string& problem) {
    // The log and its index belong to the damaged file; a log left here would be replayed into the new store.
    return SetAside::move(path_, path_.string() + ".damaged-" + timestamp(), {"-wal", "-shm"}, problem);
}

template <class T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return read(key, defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, defaultValue);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&found->second)) {
            return *value;
        }
    }
    return std::string(defaultValue);
}

bool PreferenceStore::setInt(std::string_view key, int value) {
    return store(key, value);
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    return store(key, value);
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    return store(key, std::string(value));
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<PreferenceStore::Entry> PreferenceStore::contents() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    std::ranges::sort(entries, {}, &Entry::key);
    return entries;
}

bool PreferenceStore::store(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    return write(found->first, found->second);
}

bool PreferenceStore::write(std::string_view key, const Value& value) {
    if (!upsert_) {
        reportNoFile("\"" + std::string(key) + "\" was not saved");
        return false;
    }
    sqlite3_stmt* statement = upsert_.get();
    bindText(statement, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(statement, 3, *real);
    } else {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
        bindText(statement, 3, std::get<std::string>(value));
    }
    const bool saved = sqlite3_step(statement) == SQLITE_DONE;
    if (!saved) {
        reportWriteFailure("\"" + std::string(key) + "\" was not saved");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return saved;
}

bool PreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    if (!erase_) {
        reportNoFile("the deletion of \"" + std::string(key) + "\" was not saved");
        return false;
    }
    bindText(erase_.get(), 1, key);
    const bool saved = sqlite3_step(erase_.get()) == SQLITE_DONE;
    if (!saved) {
        reportWriteFailure("the deletion of \"" + std::string(key) + "\" was not saved");
    }
    sqlite3_reset(erase_.get());
    sqlite3_clear_bindings(erase_.get());
    return saved;
}

bool PreferenceStore::deleteAll() {
    values_.clear();
    if (!eraseAll_) {
        reportNoFile("deleting every preference was not saved");
        return false;
    }
    const bool saved = sqlite3_step(eraseAll_.get()) == SQLITE_DONE;
    if (!saved) {
        reportWriteFailure("deleting every preference was not saved");
    }
    sqlite3_reset(eraseAll_.get());
    return saved;
}

void PreferenceStore::reportNoFile(std::string_view what) {
    if (isOpen()) {
        Log::error("prefs: {}: {} is open read-only", what, path_.string());
    } else {
        Log::error("prefs: {}: no store file is open", what);
    }
}

void PreferenceStore::reportWriteFailure(std::string_view what) {
    Log::error("prefs: {} to {}: {}; it holds in memory for this run", what, path_.string(),
               sqlite3_errmsg(database_.get()));
}

}  // namespace platform
