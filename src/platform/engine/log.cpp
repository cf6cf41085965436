/*
 * Sends each log line either to the active capture or to stderr. Captures form a stack through
 * previous_: the newest one receives the lines, and its destructor reinstates the one before, so
 * they must be destroyed in reverse order of creation.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_stderr_level = LogLevel::Info;
bool g_quiet_when_captured = true;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(text)});
    if (g_quiet_when_captured) return;
  }
  if (level < g_stderr_level) return;
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetStderrLevel(LogLevel level) { g_stderr_level = level; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
  // Relies on LogLevel being declared in rising severity.
  for (const auto& l : lines_)
    if (l.level >= level && l.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine
