// SQLite preference store. All values are mirrored in memory: reads come from the
// mirror, which is read again whenever another connection (a second game on the same
// folder) committed since. Every write is a read-merge-write of its one key in its own
// committed transaction (WAL journal, synchronous FULL), so a second writer's values are
// never overwritten with stale ones. A write that fails (a lock held past the timeout, a
// file that refuses writes) is kept for that key alone and tried again at the next
// change; the mirror keeps the game going meanwhile.
#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/desktop/sqlite_preferences.h"

#include "engine/log.h"
#include "platform/desktop/sqlite_statement.h"

namespace platform_desktop {

namespace {

using engine::Log;
using engine::PreferenceStore;

using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value>;

// The type column names the kind of value ("int", "float", "string"); the value column
// holds it with SQLite's matching storage class.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// What reading an existing file gave: its values, or why not. Only a file that is
// plainly not our store counts as broken; other failures (locks, I/O) leave it alone.
struct ReadResult {
  enum class Outcome { Read, Broken, Failed };
  Outcome outcome = Outcome::Read;
  std::string problem;
  ValueMap values;
};

// Sets the problem from the connection's last error and tells whether the error means
// the file's content is not a database of ours.
bool FailedOn(sqlite3* db, std::string& problem) {
  problem = sqlite3_errmsg(db);
  int primary = sqlite3_errcode(db) & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Each check returns false with the problem set; `broken` tells whether the content is
// at fault.
bool HasExpectedSchema(sqlite3* db, std::string& problem, bool& broken) {
  broken = true;
  Statement info(db, "PRAGMA table_info(preferences)");
  if (!info.Ok()) {
    broken = FailedOn(db, problem);
    return false;
  }
  const char* expected[] = {"key", "type", "value"};
  int count = 0;
  bool keyIsPrimary = false;
  int rc;
  while ((rc = sqlite3_step(info.Get())) == SQLITE_ROW) {
    std::string name = ColumnText(info.Get(), 1);
    if (count >= 3 || name != expected[count]) {
      problem = "unexpected columns in the preferences table";
      return false;
    }
    if (count == 0) keyIsPrimary = sqlite3_column_int(info.Get(), 5) == 1;
    ++count;
  }
  if (rc != SQLITE_DONE) {
    broken = FailedOn(db, problem);
    return false;
  }
  if (count == 0) problem = "no preferences table";
  else if (count != 3 || !keyIsPrimary) problem = "unexpected columns in the preferences table";
  return problem.empty();
}

// The full check, not the quick one: only it compares the key index with the table,
// and a damaged index would let one key sit in two rows.
bool PassesIntegrityCheck(sqlite3* db, std::string& problem, bool& broken) {
  broken = true;
  Statement check(db, "PRAGMA integrity_check");
  if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) {
    broken = FailedOn(db, problem);
    return false;
  }
  std::string verdict = ColumnText(check.Get(), 0);
  if (verdict != "ok") {
    problem = "damaged database: " + verdict;
    return false;
  }
  return true;
}

// Turns one stored row into a value; nullopt for a row this store never writes.
std::optional<Value> RowValue(const std::string& type, sqlite3_stmt* stmt, int column) {
  int storage = sqlite3_column_type(stmt, column);
  if (type == "int" && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(v));
  }
  if (type == "float") {
    // SQLite keeps NaN as NULL.
    if (storage == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      return Value(static_cast<float>(sqlite3_column_double(stmt, column)));
    return std::nullopt;
  }
  if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return Value(bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string());
  }
  return std::nullopt;
}

// Reads every row into `values`; false when the table could not be read whole.
bool ReadRows(sqlite3* db, Log& log, ValueMap& values, bool reportBadRows = true) {
  Statement select(db, "SELECT key, type, value FROM preferences");
  if (!select.Ok()) return false;
  int rc;
  while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.Get(), 0);
    std::string type = ColumnText(select.Get(), 1);
    if (auto value = RowValue(type, select.Get(), 2)) values[key] = *value;
    else if (reportBadRows)
      log.Warning("preference \"" + engine::Printable(key) + "\" has a stored value that is not a valid " +
                  engine::Printable(type) + "; ignored");
  }
  return rc == SQLITE_DONE;
}

// A database with no table at all: a store another game is making this moment (or an
// empty database), with nothing in it to keep or to move aside.
bool HasNoTables(sqlite3* db) {
  Statement tables(db, "SELECT count(*) FROM sqlite_master");
  return tables.Ok() && sqlite3_step(tables.Get()) == SQLITE_ROW && sqlite3_column_int(tables.Get(), 0) == 0;
}

// Checks an opened file and reads every value from it.
ReadResult ReadStore(sqlite3* db, Log& log) {
  ReadResult result;
  if (HasNoTables(db)) return result;
  bool broken = false;
  auto fail = [&result](bool isBroken) {
    result.outcome = isBroken ? ReadResult::Outcome::Broken : ReadResult::Outcome::Failed;
    result.values.clear();
    return result;
  };
  if (!HasExpectedSchema(db, result.problem, broken) || !PassesIntegrityCheck(db, result.problem, broken))
    return fail(broken);
  if (!ReadRows(db, log, result.values)) return fail(FailedOn(db, result.problem));
  return result;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the file (and its journal companions) to an unused "<name>.broken-<stamp>"
// name; returns the new name, or empty when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".broken-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return {};
  // A journal left behind would be replayed into the fresh store; it belongs with the
  // file it was written for.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
  }
  return target;
}

// What one write does to its key: given the value stored now (nullopt when absent),
// the value to keep (nullopt deletes the key).
using WriteOp = std::function<std::optional<Value>(const std::optional<Value>& stored)>;

// A lock held by another writer is waited for this long per attempt.
constexpr int kLockWaitMs = 2000;
// Attempts of one write before it is left for the next change.
constexpr int kWriteAttempts = 2;

class SqlitePreferences : public PreferenceStore {
 public:
  SqlitePreferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { Open(); }
  ~SqlitePreferences() override { CloseFile(); }

  bool HasKey(const std::string& key) override {
    Refresh();
    return values_.count(key) > 0;
  }
  int GetInt(const std::string& key, int def) override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override {
    return Get<std::string>(key, def);
  }
  void SetInt(const std::string& key, int v) override { Set(key, v); }
  void SetFloat(const std::string& key, float v) override { Set(key, v); }
  void SetString(const std::string& key, const std::string& v) override { Set(key, v); }

  void DeleteKey(const std::string& key) override {
    Write(key, [](const std::optional<Value>&) { return std::optional<Value>(); });
  }

  void DeleteAll() override {
    Refresh();
    std::vector<std::string> keys;
    for (auto& entry : values_) keys.push_back(entry.first);
    for (auto& key : keys) DeleteKey(key);
  }

  int UpdateInt(const std::string& key, const IntMerge& merge) override {
    Write(key, [merge](const std::optional<Value>& stored) {
      const int* now = stored ? std::get_if<int>(&*stored) : nullptr;
      return std::optional<Value>(merge(now ? std::optional<int>(*now) : std::nullopt));
    });
    return Get<int>(key, 0);
  }

  std::string UpdateString(const std::string& key, const StringMerge& merge) override {
    Write(key, [merge](const std::optional<Value>& stored) {
      const std::string* now = stored ? std::get_if<std::string>(&*stored) : nullptr;
      return std::optional<Value>(merge(now ? std::optional<std::string>(*now) : std::nullopt));
    });
    return Get<std::string>(key, "");
  }

  // Writes are durable when they return; only writes left for later have work here. The
  // flush that follows a write which has just waited out the lock does not wait again.
  void Save() override {
    if (!std::exchange(justDeferred_, false)) RetryPending();
  }

 private:
  template <class T>
  T Get(const std::string& key, const T& def) {
    Refresh();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;  // stored with another type
  }

  void Set(const std::string& key, const Value& value) {
    Write(key, [value](const std::optional<Value>&) { return std::optional<Value>(value); });
  }

  static void Apply(ValueMap& values, const std::string& key, const WriteOp& op) {
    auto it = values.find(key);
    std::optional<Value> kept = op(it == values.end() ? std::nullopt : std::optional<Value>(it->second));
    if (kept) values[key] = *kept;
    else values.erase(key);
  }

  // Another connection committed since the mirror was read (SQLite counts that per
  // connection in data_version): the mirror is read again, with this run's writes that
  // still wait for the file laid over it. A table that cannot be read leaves it as it is.
  void Refresh() {
    if (db_ == nullptr) return;
    const sqlite3_int64 now = DataVersion();
    if (now == dataVersion_) return;
    dataVersion_ = now;
    ValueMap fresh;
    if (!ReadRows(db_, log_, fresh, false)) return;
    for (auto& [key, op] : pending_) Apply(fresh, key, op);
    values_ = std::move(fresh);
  }

  // Asked before every read, so the statement is kept prepared.
  sqlite3_int64 DataVersion() {
    if (versionStmt_ == nullptr && sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &versionStmt_, nullptr) != SQLITE_OK)
      return dataVersion_;
    sqlite3_int64 version = dataVersion_;
    if (sqlite3_step(versionStmt_) == SQLITE_ROW) version = sqlite3_column_int64(versionStmt_, 0);
    sqlite3_reset(versionStmt_);
    return version;
  }

  // The write of one key: the mirror takes it at once; the file in one transaction that
  // reads the key's stored value, merges and writes it back.
  void Write(const std::string& key, WriteOp op) {
    justDeferred_ = false;
    Refresh();
    if (db_ == nullptr) return Apply(values_, key, op);
    if (!RetryPending()) {
      // The file still refuses (a lock still held): no second wait for this write.
      Apply(values_, key, op);
      return KeepPending(key, std::move(op));
    }
    std::string why;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
      if (WriteToFile(key, op, why)) return;
      if (!lastBusy_) break;
    }
    Apply(values_, key, op);
    KeepPending(key, std::move(op));
    WriteFailed(why);
  }

  // A write of a key that already waits is done after the earlier one.
  void KeepPending(const std::string& key, WriteOp op) {
    justDeferred_ = true;
    auto it = pending_.find(key);
    if (it == pending_.end()) pending_[key] = std::move(op);
    else it->second = [first = it->second, op](const std::optional<Value>& stored) { return op(first(stored)); };
  }

  bool Busy() const {
    const int primary = sqlite3_errcode(db_) & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  }

  // Writes that failed before, each merged again with what the file holds now.
  // False while the file still refuses them: they are kept for the next change.
  bool RetryPending() {
    if (db_ == nullptr || pending_.empty()) return true;
    std::string why;
    while (!pending_.empty()) {
      const std::string key = pending_.begin()->first;
      const WriteOp op = pending_.begin()->second;
      if (!WriteToFile(key, op, why)) return false;
      pending_.erase(key);  // a rebuilt table may have taken them all already
    }
    writeFailureLogged_ = false;
    log_.Info("preferences file " + file_.string() + " is written again");
    return true;
  }

  // One transaction: the key's stored value is read, merged and written back. The
  // mirror takes the merged value once it is committed.
  bool WriteToFile(const std::string& key, const WriteOp& op, std::string& why) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      lastBusy_ = Busy();
      return false;
    }
    std::optional<Value> kept;
    bool rebuilt = false;
    bool ok = EnsureTable(rebuilt);
    // A rebuilt table holds the mirror, which has every waiting write in it already.
    const bool inMirror = rebuilt && pending_.count(key) > 0;
    if (inMirror) {
      auto it = values_.find(key);
      if (it != values_.end()) kept = it->second;
    } else {
      ok = ok && WriteKey(key, op, kept);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      if (kept) values_[key] = *kept;
      else values_.erase(key);
      if (rebuilt) pending_.clear();
      return true;
    }
    why = sqlite3_errmsg(db_);
    lastBusy_ = Busy();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  // The table itself may be what went missing: it is made again and given every value
  // of the mirror, since no other writer holds any (it would have made the table).
  bool EnsureTable(bool& rebuilt) {
    Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
    if (!exists.Ok()) return false;
    const int rc = sqlite3_step(exists.Get());
    if (rc == SQLITE_ROW) return true;
    rebuilt = true;
    if (rc != SQLITE_DONE || sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement put(db_, "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
    if (!put.Ok()) return false;
    for (auto& [key, value] : values_) {
      Bind(put.Get(), key, value);
      if (sqlite3_step(put.Get()) != SQLITE_DONE) return false;
      sqlite3_reset(put.Get());
    }
    return true;
  }

  bool WriteKey(const std::string& key, const WriteOp& op, std::optional<Value>& kept) {
    std::optional<Value> stored;
    {
      Statement select(db_, "SELECT type, value FROM preferences WHERE key = ?1");
      if (!select.Ok()) return false;
      BindText(select.Get(), 1, key);
      const int rc = sqlite3_step(select.Get());
      if (rc == SQLITE_ROW) stored = RowValue(ColumnText(select.Get(), 0), select.Get(), 1);
      else if (rc != SQLITE_DONE) return false;
    }
    kept = op(stored);
    if (!kept) {
      Statement del(db_, "DELETE FROM preferences WHERE key = ?1");
      if (!del.Ok()) return false;
      BindText(del.Get(), 1, key);
      return sqlite3_step(del.Get()) == SQLITE_DONE;
    }
    Statement put(db_, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
    if (!put.Ok()) return false;
    Bind(put.Get(), key, *kept);
    return sqlite3_step(put.Get()) == SQLITE_DONE;
  }

  static void Bind(sqlite3_stmt* stmt, const std::string& key, const Value& value) {
    BindText(stmt, 1, key);
    if (auto* i = std::get_if<int>(&value)) {
      sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
      BindText(stmt, 3, std::get<std::string>(value));
    }
  }

  // Logged once until the file is written again; play goes on from the mirror.
  void WriteFailed(const std::string& why) {
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    log_.Error("preferences file " + file_.string() + " could not be written (" + why +
               "); values are kept in memory and written again at the next change");
  }
  // Opens the file; while another game is making or setting up the same file (both
  // started at once on a new data folder) its lock makes the set-up fail at once, with
  // no wait: the open is tried again for a while instead of falling back to memory.
  void Open() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    for (;;) {
      busyAtOpen_ = false;
      OpenOnce();
      if (!busyAtOpen_ || std::chrono::steady_clock::now() >= giveUp) break;
      values_.clear();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (busyAtOpen_) InMemory(lastError_);
  }

  // One try; sets busyAtOpen_ (and leaves the file closed) when a lock stood in the way.
  void OpenOnce() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) return InMemory("its folder could not be created: " + ec.message());

    // An empty file holds nothing to lose (a store killed before its first commit, or
    // emptied by hand): it is started afresh where it lies instead of being moved aside.
    // A journal beside it may still hold committed values, so then it is read as usual.
    auto isEmpty = [&ec](const fs::path& f) { return fs::is_regular_file(f, ec) && fs::file_size(f, ec) == 0 && !ec; };
    fs::path journal = file_.string() + "-wal";
    bool emptyFile = isEmpty(file_) && (!fs::exists(journal, ec) || isEmpty(journal));
    if (fs::exists(file_, ec) && !emptyFile) {
      if (!OpenConnection(SQLITE_OPEN_READWRITE)) return ReadOnlyFallback(lastError_);
      ReadResult read = ReadStore(db_, log_);
      // Reading a store in WAL mode makes files beside it: in a folder that cannot be
      // written that fails, though the file itself reads well when opened read-only.
      if (read.outcome == ReadResult::Outcome::Failed) return ReadOnlyFallback(read.problem);
      if (read.outcome == ReadResult::Outcome::Broken) {
        CloseFile();
        fs::path aside = MoveAside(file_);
        if (aside.empty()) return InMemory("it was unreadable (" + read.problem + ") and could not be moved aside");
        log_.Warning("preferences file " + file_.string() + " was unreadable; moved aside to " + aside.string() +
                     " (" + read.problem + ")");
      } else {
        values_ = std::move(read.values);
        if (sqlite3_db_readonly(db_, "main") == 1) return KeptReadOnly("it is read-only");
      }
    }
    if (db_ == nullptr && !OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
      return InMemory(LastError());
    if (!Configure()) return busyAtOpen_ ? CloseFile() : InMemory(lastError_);
    dataVersion_ = DataVersion();
  }

  bool OpenConnection(int flags) { return OpenConnection(file_.string(), flags); }
  bool OpenConnection(const std::string& name, int flags) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, kLockWaitMs);
      return true;
    }
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseFile();
    return false;
  }

  // Durable single-statement transactions: WAL so a commit is one append, FULL so the
  // append reaches the disk before the write returns. False with lastError_ set, and
  // busyAtOpen_ when another connection's lock stood in the way.
  bool Configure() {
    // While another connection is making the file, reading its schema (to prepare) or
    // switching its journal fails at once, and the statement's end clears the error:
    // the cause is kept here from the result code.
    auto failed = [this](int rc) {
      lastError_ = sqlite3_errstr(rc);
      busyAtOpen_ = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
      return false;
    };
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.Ok()) return failed(journal.PrepareResult());
    if (const int rc = sqlite3_step(journal.Get()); rc != SQLITE_ROW) return failed(rc);
    if (ColumnText(journal.Get(), 0) != "wal") {
      // The switch answers with the old mode, not an error, while another connection
      // holds the file (it is making it): worth another try.
      lastError_ = "the WAL journal could not be enabled";
      busyAtOpen_ = true;
      return false;
    }
    for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable})
      if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    return true;
  }

  // The file exists but cannot be opened or read for writing (a read-only file or
  // folder): what it holds is read without writing anything beside it and kept in
  // memory. A WAL store whose companion files are missing and cannot be made is read
  // as an unchanging file.
  void ReadOnlyFallback(const std::string& why) {
    CloseFile();
    for (bool unchanging : {false, true}) {
      const bool opened = unchanging ? OpenConnection(UnchangingUri(file_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                                     : OpenConnection(file_.string(), SQLITE_OPEN_READONLY);
      if (!opened) continue;
      ReadResult read = ReadStore(db_, log_);
      CloseFile();
      if (read.outcome != ReadResult::Outcome::Read) continue;
      values_ = std::move(read.values);
      return KeptReadOnly(why);
    }
    InMemory("it could not be opened for writing or read: " + why);
  }

  // A URI naming the file as one nobody changes while it is read.
  static std::string UnchangingUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
      if (c == '%' || c == '?' || c == '#' || c < 32 || c >= 127) {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += escaped;
      } else {
        uri += static_cast<char>(c);
      }
    }
    return uri + "?immutable=1";
  }

  // The stored values are read and shown, but nothing reaches the file: one line says so.
  void KeptReadOnly(const std::string& why) {
    CloseFile();
    log_.Error("preferences file " + file_.string() + " cannot be written (" + why +
               "): the stored progress is shown, but progress will not be saved; values are kept in memory for "
               "this run");
  }

  std::string LastError() const { return db_ ? sqlite3_errmsg(db_) : lastError_; }

  void InMemory(const std::string& why) {
    CloseFile();
    log_.Error("preferences file " + file_.string() + " cannot be used (" + why +
               "); values are kept in memory for this run");
  }

  void CloseFile() {
    sqlite3_finalize(versionStmt_);
    versionStmt_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  std::filesystem::path file_;
  Log& log_;
  sqlite3* db_ = nullptr;
  ValueMap values_;
  std::string lastError_;
  bool busyAtOpen_ = false;  // the last open was kept out by another connection's lock
  // Writes the file has not taken yet, by key, kept in the order they were made.
  std::map<std::string, WriteOp> pending_;
  sqlite3_int64 dataVersion_ = -1;
  sqlite3_stmt* versionStmt_ = nullptr;
  bool lastBusy_ = false;
  bool justDeferred_ = false;
  bool writeFailureLogged_ = false;
};

}  // namespace

std::unique_ptr<engine::PreferenceStore> OpenSqlitePreferences(const std::filesystem::path& file, engine::Log& log) {
  return std::make_unique<SqlitePreferences>(file, log);
}

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "tangle-span";
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] == '/') home = env;
  else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
  else home = std::filesystem::temp_directory_path();
  return home / ".local" / "share" / "tangle-span";
}

}  // namespace platform_desktop
