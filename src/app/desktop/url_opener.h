#pragma once
// Hands web addresses the game asked to open (Application::OpenURL) to the desktop's opener. Only http and
// https go out, as one argument of a program started directly: no shell ever sees the address.
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// True for an http(s) address with a host and no blanks or control characters.
bool IsWebAddress(std::string_view url);

class UrlOpener {
 public:
  // = "xdg-open"; a name looked up on PATH, or a path
  explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~UrlOpener() { Reap(); }

  // Opens every queued address; with `launch` false (screenshots, tests) they are only logged.
  void OpenQueued(bool launch);
  // Starts the opener for one address; false (logged) when refused or it cannot start.
  bool Open(const std::string& url);
  // Collects openers that have finished, so none linger as zombies.
  void Reap();
  std::size_t running() const { return children_.size(); }  // openers started and not yet reaped

 private:
  std::string program_;
  std::vector<int> children_;
};

}  // namespace desktop
