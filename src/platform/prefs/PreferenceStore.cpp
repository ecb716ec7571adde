#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/SetAside.h"

namespace platform {
namespace {

// The type column; the numbers are what the file holds, so they never change.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

constexpr int kBusyTimeoutMilliseconds = 250;

// Codes that say the file itself is bad, as opposed to the disk, the permissions or another process.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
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

    std::string reason;
    const OpenResult result = openFile(reason);
    if (result == OpenResult::Ready) {
        return true;
    }
    if (result == OpenResult::Failed) {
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
    if (openFile(retryReason) != OpenResult::Ready) {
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

PreferenceStore::OpenResult PreferenceStore::openFile(std::string& reason) {
    values_.clear();
    if (!startsLikeADatabase(path_)) {
        reason = "it is not a database";
        return OpenResult::Damaged;
    }
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(raw);  // a handle comes back even when opening fails, and must be closed
    if (code != SQLITE_OK) {
        reason = describe(raw, code);
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);

    const auto failed = [&](int failure) {
        reason = describe(raw, failure);
        return isDamage(failure) ? OpenResult::Damaged : OpenResult::Failed;
    };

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

void PreferenceStore::setInt(std::string_view key, int value) {
    store(key, value);
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    store(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    store(key, std::string(value));
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::store(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    write(found->first, found->second);
}

void PreferenceStore::write(std::string_view key, const Value& value) {
    if (!upsert_) {
        Log::error("prefs: \"{}\" was not saved: no store file is open", key);
        return;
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
    if (sqlite3_step(statement) != SQLITE_DONE) {
        reportWriteFailure("\"" + std::string(key) + "\" was not saved");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void PreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    if (!erase_) {
        Log::error("prefs: the deletion of \"{}\" was not saved: no store file is open", key);
        return;
    }
    bindText(erase_.get(), 1, key);
    if (sqlite3_step(erase_.get()) != SQLITE_DONE) {
        reportWriteFailure("the deletion of \"" + std::string(key) + "\" was not saved");
    }
    sqlite3_reset(erase_.get());
    sqlite3_clear_bindings(erase_.get());
}

void PreferenceStore::deleteAll() {
    values_.clear();
    if (!eraseAll_) {
        Log::error("prefs: deleting every preference was not saved: no store file is open");
        return;
    }
    if (sqlite3_step(eraseAll_.get()) != SQLITE_DONE) {
        reportWriteFailure("deleting every preference was not saved");
    }
    sqlite3_reset(eraseAll_.get());
}

void PreferenceStore::reportWriteFailure(std::string_view what) {
    Log::error("prefs: {} to {}: {}; it holds in memory for this run", what, path_.string(),
               sqlite3_errmsg(database_.get()));
}

}  // namespace platform
