#include "history/history_store.h"
#include "core/messages.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_map>

#include "history/sql_statement.h"

namespace provarium {

namespace {

namespace fs = std::filesystem;

// Marks a database as a Provarium history ("PRVH"), so that another program's file is never
// taken for one.
constexpr int kApplicationId = 0x50525648;
constexpr int kBusyMillis = 5000;

// The first schema: sessions and answers.
constexpr const char* kSchema1 = R"sql(
CREATE TABLE sessions(
  id INTEGER PRIMARY KEY, mode TEXT NOT NULL, seed INTEGER NOT NULL DEFAULT 0,
  topics TEXT NOT NULL DEFAULT '', category INTEGER NOT NULL DEFAULT 1,
  started INTEGER NOT NULL, ended INTEGER NOT NULL DEFAULT 0,
  score REAL NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT 0);
CREATE TABLE answers(
  id INTEGER PRIMARY KEY, session INTEGER NOT NULL REFERENCES sessions(id),
  question TEXT NOT NULL, text_hash TEXT NOT NULL, shown_order TEXT NOT NULL,
  answer TEXT NOT NULL, correct INTEGER NOT NULL, millis INTEGER NOT NULL,
  answered INTEGER NOT NULL);
)sql";

// The second: a uid on every session and answer, so that histories from two devices merge
// without doubles, and the candidate's settings (the category chosen).
constexpr const char* kSchema2 = R"sql(
ALTER TABLE sessions ADD COLUMN uid TEXT;
ALTER TABLE answers ADD COLUMN uid TEXT;
UPDATE sessions SET uid = 'm' || hex(randomblob(8)) || '-' || id WHERE uid IS NULL;
UPDATE answers SET uid = 'm' || hex(randomblob(8)) || '-' || id WHERE uid IS NULL;
CREATE UNIQUE INDEX sessions_uid ON sessions(uid);
CREATE UNIQUE INDEX answers_uid ON answers(uid);
CREATE INDEX answers_question ON answers(question);
CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

constexpr const char* kMigrations[] = {kSchema1, kSchema2};

std::string RandomHex(int bytes) {
  std::random_device device;
  std::string hex;
  for (int i = 0; i < bytes; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(device() & 0xFF));
    hex += pair;
  }
  return hex;
}

std::string DateStamp(WallMillis now) {
  const std::time_t seconds = static_cast<std::time_t>(now / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return stamp;
}

// A file that begins as SQLite's do (or is empty, which SQLite takes as a new database).
// An answer's columns in the order every query here reads them: question, text_hash,
// shown_order, answer, correct, millis, answered, from column `first` on.
AnswerRecord AnswerAt(const SqlStatement& row, int first) {
  AnswerRecord a;
  a.question = row.Text(first);
  a.textHash = row.Text(first + 1);
  a.order = row.Text(first + 2);
  a.answer = row.Text(first + 3);
  a.correct = row.Int(first + 4) != 0;
  a.millisToAnswer = row.Int(first + 5);
  a.answered = row.Int(first + 6);
  return a;
}

bool LooksLikeSqlite(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true;
  return in.gcount() == 16 && std::memcmp(header, "SQLite format 3", 16) == 0;
}

}  // namespace

HistoryStore::HistoryStore(std::function<WallMillis()> wallClock)
    : wallClock_(std::move(wallClock)), uidPrefix_(RandomHex(8)) {}

// Closing with sqlite3_close_v2 everywhere: a connection given up while a statement of it is
// still alive (a failed write, a damaged file found mid-check) is closed once that statement
// goes, instead of being left open.
HistoryStore::~HistoryStore() {
  if (db_) sqlite3_close_v2(db_);
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path,
                                                 std::function<WallMillis()> wallClock) {
  std::unique_ptr<HistoryStore> store(new HistoryStore(std::move(wallClock)));
  if (!store->OpenFile(path)) return store;
  if (store->Load()) return store;
  // A page broken past the schema: set aside as any damaged file is, and begin anew.
  store->sessions_.clear();
  store->answers_.clear();
  store->settings_.clear();
  if (store->MoveAside(path, "está danificado") && store->OpenFile(path)) store->Load();
  return store;
}

std::vector<std::string> HistoryStore::TakeNotices() {
  std::vector<std::string> taken;
  taken.swap(notices_);
  return taken;
}

bool HistoryStore::Execute(const char* sql) {
  char* message = nullptr;
  const int status = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  sqlite3_free(message);
  return status == SQLITE_OK;
}

bool HistoryStore::MoveAside(const std::string& path, const char* why) {
  std::error_code error;
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  std::string target = path + ".danificado-" + DateStamp(Now());
  for (int n = 2; fs::exists(target, error); ++n)
    target = path + ".danificado-" + DateStamp(Now()) + "-" + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    notices_.push_back("O histórico " + path + " " + why +
                       " e não o consigo pôr de lado: o progresso não está a ser guardado.");
    return false;
  }
  for (const char* part : {"-wal", "-shm"}) {
    if (fs::exists(path + part, error)) std::rename((path + part).c_str(), (target + part).c_str());
  }
  notices_.push_back("O histórico " + path + " " + why + "; ficou guardado como " + target +
                     " e começou um histórico novo.");
  return true;
}

bool HistoryStore::OpenFile(const std::string& path) {
  const bool memory = path == ":memory:";
  std::error_code error;
  const bool exists = !memory && fs::exists(path, error);
  bool movedAside = false;
  const auto moveAside = [&](const char* why) {
    movedAside = MoveAside(path, why);
    return movedAside;
  };
  // A FIFO, a device or a directory in the history's place is never opened: it could wait
  // for ever or never end.
  if (exists && !fs::is_regular_file(path, error)) {
    notices_.push_back("O histórico " + path +
                       " não é um ficheiro: o progresso não está a ser guardado.");
    return false;
  }
  // A history that may be read but not written (a read-only disk or file): what it holds still
  // shows, and nothing of this run is kept.
  const fs::path folder = fs::path(path).parent_path();
  if (exists && (access(path.c_str(), W_OK) != 0 ||
                 access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)) {
    const std::string uri = "file:" + path + "?immutable=1";
    if (LooksLikeSqlite(path) &&
        sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
      SqlStatement id(db_, "PRAGMA application_id");
      if (id.Step() && id.Int(0) == kApplicationId) Load();
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    notices_.push_back("O histórico " + path +
                       " só pode ser lido: o progresso desta sessão não está a ser guardado.");
    return false;
  }
  if (exists && !LooksLikeSqlite(path)) {
    if (!moveAside("não é um histórico do Provarium")) return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!memory) fs::create_directories(fs::path(path).parent_path(), error);
    const int status =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status != SQLITE_OK) {
      notices_.push_back("Não consigo abrir o histórico " + path + " (" +
                         (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(status)) +
                         "): o progresso não está a ser guardado.");
      if (db_) sqlite3_close_v2(db_);
      db_ = nullptr;
      return false;
    }
    sqlite3_busy_timeout(db_, kBusyMillis);
    // The header and the schema are read here; a page broken further in shows when the
    // history is read (Load), which then sets it aside the same way. A whole integrity check
    // would read every page at every start.
    int applicationId = 0, tables = 0;
    SqlStatement id(db_, "PRAGMA application_id");
    if (id.Step()) applicationId = static_cast<int>(id.Int(0));
    SqlStatement count(db_, "SELECT count(*) FROM sqlite_master");
    const bool sound = !id.failed() && count.Step() && !count.failed();
    if (sound) tables = static_cast<int>(count.Int(0));
    if (sound && (applicationId == kApplicationId || tables == 0)) break;
    if (movedAside || memory ||
        !moveAside(sound ? "não é um histórico do Provarium" : "está danificado")) {
      if (db_) sqlite3_close_v2(db_);
      db_ = nullptr;
      return false;
    }
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    notices_.push_back("O histórico " + path +
                       " só pode ser lido: o progresso desta sessão não está a ser guardado.");
    Load();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // WAL lets two programs record at once; NORMAL sync still keeps every committed answer
  // through a crash of the program. The page's file is its tab's own, copied whole into the
  // browser's storage after each write: there a rollback journal keeps the file complete
  // after every commit, so a copy of it alone is the whole history.
#ifndef __EMSCRIPTEN__
  if (!memory) Execute("PRAGMA journal_mode=WAL");
#endif
  Execute("PRAGMA synchronous=NORMAL");
  Execute("PRAGMA foreign_keys=ON");
  if (!Migrate()) {
    WriteFailed("preparar");
    return false;
  }
  return true;
}

bool HistoryStore::Migrate() {
  SqlStatement version(db_, "PRAGMA user_version");
  int current = version.Step() ? static_cast<int>(version.Int(0)) : 0;
  version.Reset();
  if (current > kSchemaVersion) {
    notices_.push_back(
        "O histórico foi escrito por uma versão mais nova do Provarium; lê-se, "
        "mas o progresso não está a ser guardado.");
    Load();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return true;
  }
  while (current < kSchemaVersion) {
    if (!Execute("BEGIN IMMEDIATE")) return false;
    const std::string step = std::string(kMigrations[current]) +
                             "PRAGMA user_version=" + std::to_string(current + 1) +
                             "; PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
    if (!Execute(step.c_str()) || !Execute("COMMIT")) {
      Execute("ROLLBACK");
      return false;
    }
    ++current;
  }
  return true;
}

bool HistoryStore::Load() {
  if (!db_) return true;
  sessions_.clear();
  answers_.clear();
  settings_.clear();
  SqlStatement sessions(db_,
                        "SELECT id, mode, seed, topics, category, started, ended, score, total "
                        "FROM sessions ORDER BY id");
  while (sessions.Step()) {
    SessionRecord s;
    s.id = sessions.Int(0);
    s.mode = sessions.Text(1);
    s.seed = sessions.Int(2);
    s.topics = sessions.Text(3);
    s.category = static_cast<int>(sessions.Int(4));
    s.started = sessions.Int(5);
    s.ended = sessions.Int(6);
    s.score = sessions.Real(7);
    s.total = static_cast<int>(sessions.Int(8));
    sessions_.push_back(std::move(s));
  }
  SqlStatement answers(db_,
                       "SELECT session, question, text_hash, shown_order, answer, correct, "
                       "millis, answered FROM answers ORDER BY id");
  // Read once at every start: room for all of them first, and no uid (only a merge needs it,
  // and asks the file).
  {
    SqlStatement last(db_, "SELECT max(id) FROM answers");
    if (last.Step()) answers_.reserve(static_cast<std::size_t>(last.Int(0)) + 64);
  }
  while (answers.Step()) {
    HeldAnswer held;
    held.session = answers.Int(0);
    held.question = Intern(answers.View(1));
    held.hash = Intern(answers.View(2));
    held.order = Intern(answers.View(3));
    held.answer = Intern(answers.View(4));
    held.correct = answers.Int(5) != 0;
    held.millisToAnswer = answers.Int(6);
    held.answered = answers.Int(7);
    answers_.push_back(held);
  }
  // In the order they were given: rows come in the order they were written, which is that
  // order but for answers merged from another history.
  const auto byTime = [](const HeldAnswer& a, const HeldAnswer& b) {
    return a.answered < b.answered;
  };
  if (!std::is_sorted(answers_.begin(), answers_.end(), byTime)) {
    std::stable_sort(answers_.begin(), answers_.end(), byTime);
  }
  SqlStatement settings(db_, "SELECT key, value FROM settings");
  while (settings.Step())
    settings_.emplace_back(settings.Text(0), settings.Text(1));
  if (!sessions_.empty()) nextMemoryId_ = sessions_.back().id + 1;
  const auto broken = [](const SqlStatement& statement) {
    return statement.failed() &&
           (statement.code() == SQLITE_CORRUPT || statement.code() == SQLITE_NOTADB);
  };
  return !broken(sessions) && !broken(answers) && !broken(settings);
}

void HistoryStore::WriteFailed(const char* what) {
  const std::string reason = db_ ? sqlite3_errmsg(db_) : "";
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_ERROR;
  const std::string why = code == SQLITE_FULL       ? "o disco está cheio"
                          : code == SQLITE_READONLY ? "o ficheiro só pode ser lido"
                                                    : reason;
  notices_.push_back("Não consigo " + std::string(what) + " o histórico (" + why +
                     "): o progresso desta sessão não está a ser guardado.");
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool HistoryStore::Write(SqlStatement& statement) {
  if (!statement.Run()) {
    WriteFailed("escrever no");
    return false;
  }
  if (written_) written_();
  return true;
}

std::int64_t HistoryStore::BeginSession(SessionRecord session) {
  session.started = session.started != 0 ? session.started : Now();
  session.id = nextMemoryId_;
  if (db_) {
    SqlStatement insert(db_,
                        "INSERT INTO sessions(mode, seed, topics, category, started, uid) "
                        "VALUES(?, ?, ?, ?, ?, ?)");
    insert.Bind(1, session.mode);
    insert.Bind(2, session.seed);
    insert.Bind(3, session.topics);
    insert.Bind(4, session.category);
    insert.Bind(5, session.started);
    insert.Bind(6, uidPrefix_ + "-s" + std::to_string(++uidCounter_));
    if (Write(insert)) session.id = sqlite3_last_insert_rowid(db_);
  }
  nextMemoryId_ = session.id + 1;
  sessions_.push_back(session);
  return session.id;
}

void HistoryStore::RecordAnswer(AnswerRecord answer) {
  if (answer.answered == 0) answer.answered = Now();
  if (answer.uid.empty()) answer.uid = uidPrefix_ + "-a" + std::to_string(++uidCounter_);
  if (db_) {
    SqlStatement insert(db_,
                        "INSERT INTO answers(session, question, text_hash, shown_order, answer, "
                        "correct, millis, answered, uid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, answer.session);
    insert.Bind(2, answer.question);
    insert.Bind(3, answer.textHash);
    insert.Bind(4, answer.order);
    insert.Bind(5, answer.answer);
    insert.Bind(6, answer.correct ? 1 : 0);
    insert.Bind(7, answer.millisToAnswer);
    insert.Bind(8, answer.answered);
    insert.Bind(9, answer.uid);
    Write(insert);
  }
  answers_.push_back(Hold(answer));
}

std::uint32_t HistoryStore::Intern(std::string_view text) {
  const auto known = stringIndex_.find(text);
  if (known != stringIndex_.end()) return known->second;
  const auto index = static_cast<std::uint32_t>(strings_.size());
  strings_.emplace_back(text);
  stringIndex_.emplace(std::string(text), index);
  return index;
}

HistoryStore::HeldAnswer HistoryStore::Hold(const AnswerRecord& answer) {
  HeldAnswer held;
  held.session = answer.session;
  held.answered = answer.answered;
  held.millisToAnswer = answer.millisToAnswer;
  held.question = Intern(answer.question);
  held.hash = Intern(answer.textHash);
  held.order = Intern(answer.order);
  held.answer = Intern(answer.answer);
  held.uid = Intern(answer.uid);
  held.correct = answer.correct;
  return held;
}

AnswerRecord HistoryStore::Unhold(const HeldAnswer& held) const {
  AnswerRecord answer;
  answer.session = held.session;
  answer.answered = held.answered;
  answer.millisToAnswer = held.millisToAnswer;
  answer.question = strings_[held.question];
  answer.textHash = strings_[held.hash];
  answer.order = strings_[held.order];
  answer.answer = strings_[held.answer];
  answer.uid = strings_[held.uid];
  answer.correct = held.correct;
  return answer;
}

std::vector<AnswerRecord> HistoryStore::answers() const {
  std::vector<AnswerRecord> all;
  all.reserve(answers_.size());
  for (const HeldAnswer& held : answers_)
    all.push_back(Unhold(held));
  return all;
}

void HistoryStore::ForEachAnswer(const std::function<void(const std::string&, const std::string&,
                                                          WallMillis, bool)>& visit) const {
  for (const HeldAnswer& held : answers_)
    visit(strings_[held.question], strings_[held.hash], held.answered, held.correct);
}

void HistoryStore::EndSession(std::int64_t session, double score, int total) {
  const WallMillis ended = Now();
  for (SessionRecord& s : sessions_) {
    if (s.id != session) continue;
    s.ended = ended;
    s.score = score;
    s.total = total;
  }
  if (!db_) return;
  SqlStatement update(db_, "UPDATE sessions SET ended = ?, score = ?, total = ? WHERE id = ?");
  update.Bind(1, ended);
  update.Bind(2, score);
  update.Bind(3, total);
  update.Bind(4, session);
  Write(update);
}

std::optional<std::string> HistoryStore::Setting(const std::string& key) const {
  for (const auto& [name, value] : settings_) {
    if (name == key) return value;
  }
  return std::nullopt;
}

void HistoryStore::SetSetting(const std::string& key, const std::string& value) {
  bool found = false;
  for (auto& [name, old] : settings_) {
    if (name == key) {
      old = value;
      found = true;
    }
  }
  if (!found) settings_.emplace_back(key, value);
  if (!db_) return;
  SqlStatement upsert(db_,
                      "INSERT INTO settings(key, value) VALUES(?, ?) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  upsert.Bind(1, key);
  upsert.Bind(2, value);
  Write(upsert);
}

namespace {

// A CSV field: quoted when it holds a separator, a quote or a line end; a leading sign that a
// spreadsheet would take for a formula is kept as text by a leading quote mark.
std::string CsvField(const std::string& value) {
  std::string field = value;
  if (!field.empty() && std::strchr("=+-@", field.front()) != nullptr) field = "'" + field;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string IsoTime(WallMillis millis) {
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

}  // namespace

std::optional<std::string> HistoryStore::ExportCsv(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Format(Tr("cannot write %s: %s"), path.c_str(), SystemError(errno).c_str());
  out << "sessao,modo,categoria,pergunta,ordem,resposta,certa,milissegundos,quando\r\n";
  // Each session looked up once, not searched for at every answer.
  std::unordered_map<std::int64_t, const SessionRecord*> sessionOf;
  for (const SessionRecord& s : sessions_)
    sessionOf[s.id] = &s;
  for (const AnswerRecord& a : answers()) {
    const auto found = sessionOf.find(a.session);
    const std::string mode = found != sessionOf.end() ? found->second->mode : std::string();
    const int category = found != sessionOf.end() ? found->second->category : 1;
    out << a.session << ',' << CsvField(mode) << ',' << category << ',' << CsvField(a.question)
        << ',' << CsvField(a.order) << ',' << CsvField(a.answer) << ',' << (a.correct ? 1 : 0)
        << ',' << a.millisToAnswer << ',' << IsoTime(a.answered) << "\r\n";
  }
  out.flush();
  if (!out) return Format(Tr("cannot write %s: %s"), path.c_str(), SystemError(errno).c_str());
  return std::nullopt;
}

std::optional<std::string> HistoryStore::Import(const std::string& path, int& added) {
  added = 0;
  std::error_code error;
  if (!fs::is_regular_file(path, error) || !LooksLikeSqlite(path)) {
    return Format(Tr("%s is not a Provarium history"), path.c_str());
  }
  sqlite3* other = nullptr;
  if (sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const std::string message = other ? sqlite3_errmsg(other) : "?";
    sqlite3_close_v2(other);
    return Format(Tr("cannot open %s: %s"), path.c_str(), message.c_str());
  }
  std::optional<std::string> failure;
  {
    SqlStatement id(other, "PRAGMA application_id");
    SqlStatement version(other, "PRAGMA user_version");
    const bool ours = id.Step() && id.Int(0) == kApplicationId && version.Step() &&
                      version.Int(0) == kSchemaVersion;
    if (!ours)
      failure = Format(Tr("%s is not a history of this version of Provarium"), path.c_str());
  }
  if (!failure) {
    std::vector<std::string> known;
    for (const HeldAnswer& held : answers_) {
      if (held.uid != 0) known.push_back(strings_[held.uid]);
    }
    if (db_) {
      SqlStatement uids(db_, "SELECT uid FROM answers");
      while (uids.Step())
        known.push_back(uids.Text(0));
    }
    std::sort(known.begin(), known.end());
    SqlStatement sessions(other,
                          "SELECT id, mode, seed, topics, category, started, ended, "
                          "score, total FROM sessions ORDER BY id");
    while (sessions.Step()) {
      const std::int64_t theirs = sessions.Int(0);
      SqlStatement answers(other,
                           "SELECT question, text_hash, shown_order, answer, correct, "
                           "millis, answered, uid FROM answers WHERE session = ? "
                           "ORDER BY answered, id");
      answers.Bind(1, theirs);
      std::vector<AnswerRecord> fresh;
      while (answers.Step()) {
        AnswerRecord a = AnswerAt(answers, 0);
        a.uid = answers.Text(7);
        if (!std::binary_search(known.begin(), known.end(), a.uid)) fresh.push_back(std::move(a));
      }
      if (fresh.empty()) continue;
      SessionRecord s;
      s.mode = sessions.Text(1);
      s.seed = sessions.Int(2);
      s.topics = sessions.Text(3);
      s.category = static_cast<int>(sessions.Int(4));
      s.started = sessions.Int(5);
      const std::int64_t mine = BeginSession(s);
      for (AnswerRecord& a : fresh) {
        a.session = mine;
        RecordAnswer(std::move(a));
        ++added;
      }
      if (sessions.Int(6) != 0) {
        EndSession(mine, sessions.Real(7), static_cast<int>(sessions.Int(8)));
        sessions_.back().ended = sessions.Int(6);
      }
    }
  }
  sqlite3_close_v2(other);
  std::stable_sort(answers_.begin(), answers_.end(), [](const HeldAnswer& a, const HeldAnswer& b) {
    return a.answered < b.answered;
  });
  return failure;
}

WallMillis WallClockNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string DefaultHistoryPath() {
  fs::path base;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home != nullptr && home[0] != '\0' ? home : ".") / ".local" / "state";
  }
  return (base / "provarium" / "historico.sqlite3").string();
}

}  // namespace provarium
