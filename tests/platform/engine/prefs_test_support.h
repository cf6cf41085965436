#pragma once
// Helpers shared by the Prefs tests: a temporary folder, raw file bytes and a second SQLite connection.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace engine::test {

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (mkdtemp(templ.data())) path_ = templ;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a child process that file permissions bind (root is not bound by them, so under root the child
// first becomes the unprivileged user, owner of everything under `own`). What `body` returns comes back here;
// the child's changes to process state do not.
inline std::string InChildBoundByPermissions(const std::filesystem::path& own, const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    if (geteuid() == 0) {
      bool ok = chown(own.c_str(), kNobody, kNobody) == 0;
      for (const auto& e : std::filesystem::recursive_directory_iterator(own))
        ok = ok && lchown(e.path().c_str(), kNobody, kNobody) == 0;
      if (!ok || setgid(kNobody) != 0 || setuid(kNobody) != 0) out = "could not drop root";
    }
    if (out.empty()) out = body();
    const ssize_t n = write(fds[1], out.data(), out.size());
    _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child died: " + out;
}

// A connection of its own to a store file, as another program (or a player with an editor) would have.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // First column of the first row, as text ("" when there is none).
  std::string Text(const std::string& sql) { return Run(sql, nullptr); }
  // Runs `sql` with ?1 bound to `value`; the SQLite result code.
  int ExecWith(const std::string& sql, const std::string& value) {
    int rc = SQLITE_OK;
    Run(sql, &value, &rc);
    return rc;
  }

 private:
  std::string Run(const std::string& sql, const std::string* bind, int* rcOut = nullptr) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      if (bind) sqlite3_bind_text(s, 1, bind->data(), static_cast<int>(bind->size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        if (const auto* t = sqlite3_column_text(s, 0))
          out.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    if (rcOut) *rcOut = rc;
    return out;
  }

  sqlite3* db_ = nullptr;
};

}  // namespace engine::test
