/*
 * Hands web addresses to a desktop program run as a child process. OpenQueued first reaps finished
 * children, then takes the queued addresses and passes each to Open, which checks it, resolves the
 * program and forks. The child's pid goes into children_ and stays there until a later Reap finds
 * it gone.
 */
#include "app/desktop/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/engine/render/application.h"

namespace desktop {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The program's full path: as given when it has a slash, else the first executable on PATH.
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    auto colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    // An empty entry, as in "/bin::/usr/bin", would mean the current directory to a shell; here it
    // is skipped.
    if (dir.empty()) continue;
    std::string full = std::string(dir) + "/" + program;
    if (::access(full.c_str(), X_OK) == 0) return full;
  }
  return {};
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  if (rest == 0) return false;
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return false;
  auto hostEnd = url.find_first_of("/?#", rest);
  return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > rest;
}

void UrlOpener::OpenQueued(bool launch) {
  Reap();
  for (const std::string& url : engine::Application::TakeOpenedUrls()) {
    if (!launch) {
      engine::Log::Info("not opening a web address while taking a screenshot");
      continue;
    }
    Open(url);
  }
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("refused to open an address that is not a plain http(s) one");
    return false;
  }
  std::string exe = Resolve(program_);
  if (exe.empty()) {
    engine::Log::Warning("cannot open the address: '{}' is not installed", program_);
    return false;
  }
  // Everything the child needs is made before fork, so it only calls what is safe there.
  std::string arg0 = std::filesystem::path(exe).filename().string();
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = ::fork();
  if (pid < 0) {
    engine::Log::Warning("cannot start '{}' to open the address", program_);
    return false;
  }
  // execv returns only on failure; _exit then ends the child without running the parent's exit
  // handlers or flushing its copied buffers.
  if (pid == 0) {
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execv(exe.c_str(), argv);
    ::_exit(127);
  }
  children_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // A result of 0 means the child still runs and keeps its entry; on an error there is nothing
    // left to wait for, so the pid is dropped.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

}  // namespace desktop
