// Runs a fuzz target where libFuzzer is not there (gcc builds): mutated copies of the seed files, from a fixed
// random seed, bounded in runs and in seconds. A crash or an input over the time limit leaves that input in
// fuzz-crash-<pid> for a rerun (pass the file as the only seed with --runs 0).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A target reports a failure by dying, for instance through a trap, because Run ignores the return
// value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so the program also links without a sanitizer runtime; the address is then null and main
// skips the call.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes g_input;          // the input being run, kept for the crash file
// Filled by main before the handlers are installed, so that Dump has no text to format inside a
// signal handler.
char g_crashFile[64];

// Called from signal handlers, possibly with a broken heap, so it keeps to plain system calls and
// strlen: no allocation, no streams.
void Dump() {
  const int fd = ::open(g_crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (::write(fd, g_input.data(), g_input.size()) < 0) {
  }
  ::close(fd);
  const char msg[] = "fuzz: the failing input is in ";
  if (::write(2, msg, sizeof msg - 1) < 0 || ::write(2, g_crashFile, std::strlen(g_crashFile)) < 0 || ::write(2, "\n", 1) < 0) {
  }
}

// Puts the default action back and raises the same signal, so the process still ends by that
// signal and its parent sees a crash, not a normal exit.
void OnCrash(int sig) {
  Dump();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Exit code 3 tells a hang from an unreadable seed (2). _exit skips destructors and exit handlers,
// which must not run in the middle of an interrupted target.
void OnTimeout(int) {
  const char msg[] = "fuzz: an input ran over the time limit (a hang)\n";
  if (::write(2, msg, sizeof msg - 1) < 0) {
  }
  Dump();
  ::_exit(3);
}

// Numbers and words that have broken readers before: range edges, wraps, overflows, commands.
const char* const kTokens[] = {
    "1e39",       "-1",          "18446744073709551615", "4294967297", "4294967296", "2147483648", "-2147483649",
    "1e400",      "nan",         "-0",                   "1e12",       "3600.5",     "0.5",        "9e18",
    "\"",         "\\",          "{",                    "}",          "[",          "]",          ",",
    ":",          "\n",          "#",                    "null",       "true",       "\"\"",       "expect ",
    "wait ",      "frames ",     "prefs int ",           "prefs float ", "load ",    "counter nearMisses ",
    "hold throttle ", "press Gas ", "click Go ",         "steer ",     "expect prefs int Clicks ", "expect scene ",
};

// Makes one to four edits in place. `seeds` must not be empty, since the splice takes one of them.
void Mutate(Bytes& b, std::mt19937_64& rng, const std::vector<Bytes>& seeds, std::size_t maxLen) {
  // An index in 0..n-1. The test for 0 keeps the modulo from dividing by zero.
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
  const int ops = 1 + static_cast<int>(rng() % 4);
  for (int op = 0; op < ops; ++op) {
    switch (rng() % 7) {
      case 0:
        if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        if (!b.empty()) b[pick(b.size())] = static_cast<std::uint8_t>(rng());
        break;
      case 2: {
        if (b.empty()) break;
        const std::size_t at = pick(b.size());
        // Erases 1 to 16 bytes, cut to what is left: with 10 bytes, at = 7 and a wanted length of
        // 12, n is 3.
        const std::size_t n = std::min<std::size_t>(b.size() - at, 1 + pick(16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 3: {
        // The + 1 allows a position just past the last byte, so inserting also works on an empty
        // input.
        const std::size_t at = pick(b.size() + 1);
        for (std::size_t n = 1 + pick(8); n > 0; --n)
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
        break;
      }
      // Two of the seven cases, so a token is twice as likely as any other edit.
      case 4:
      case 5: {
        const std::string t = kTokens[pick(std::size(kTokens))];
        const std::size_t at = pick(b.size() + 1);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), t.begin(), t.end());
        break;
      }
      default: {
        // Splice: this input's head with another seed's tail.
        const Bytes& other = seeds[pick(seeds.size())];
        const std::size_t cut = pick(b.size() + 1), from = pick(other.size() + 1);
        b.resize(cut);
        // `other` is a seed and b a separate copy, so the inserted range cannot be moved by b's
        // own growth.
        b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
    }
  }
  // Trimmed once, after the last edit; between edits b may be longer than maxLen. Seeds run
  // unchanged are not trimmed.
  if (b.size() > maxLen) b.resize(maxLen);
}

// Copies the input before the alarm is set, so a handler finds it complete, and hands the target
// that same copy. A timeout of 0 sets no alarm, hence no limit.
void Run(const Bytes& b, unsigned timeoutSeconds) {
  g_input = b;
  ::alarm(timeoutSeconds);
  LLVMFuzzerTestOneInput(g_input.data(), g_input.size());
  ::alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 1000, seconds = 0;
  unsigned long long seed = 1;
  unsigned timeout = 20;
  std::size_t maxLen = 4096;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value falls through to the final branch and is taken as a
    // seed path.
    const bool hasValue = i + 1 < argc;
    if (a == "--runs" && hasValue) runs = std::atol(argv[++i]);
    else if (a == "--seconds" && hasValue) seconds = std::atol(argv[++i]);
    else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--timeout" && hasValue) timeout = static_cast<unsigned>(std::atol(argv[++i]));
    else if (a == "--max-len" && hasValue) maxLen = static_cast<std::size_t>(std::atol(argv[++i]));
    else {
      std::vector<std::filesystem::path> files;
      if (std::filesystem::is_directory(a)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(a))
          if (e.is_regular_file()) files.push_back(e.path());
      } else {
        files.push_back(a);
      }
      for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
          std::cerr << "fuzz: cannot read seed " << f << "\n";
          return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
  }
  // One empty input stands in when no seed was given or a folder held no files; choosing a seed
  // below takes a modulo by seeds.size().
  if (seeds.empty()) seeds.emplace_back();
  std::snprintf(g_crashFile, sizeof g_crashFile, "fuzz-crash-%d", static_cast<int>(::getpid()));
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP}) ::signal(sig, OnCrash);
  ::signal(SIGALRM, OnTimeout);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(Dump);

  // endl flushes, so the random seed is already printed if a signal or _exit ends the process.
  std::cout << "fuzz: seed " << seed << ", " << seeds.size() << " seed inputs" << std::endl;
  // The clock starts before the seeds run, so they use up part of --seconds, but the limit is
  // checked only ahead of each mutated input.
  const auto start = std::chrono::steady_clock::now();
  for (const Bytes& s : seeds) Run(s, timeout);
  // The same --seed and --max-len, with the same seeds in the same order, give the same inputs
  // again.
  std::mt19937_64 rng(seed);
  long done = 0;
  for (; done < runs; ++done) {
    if (seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) break;
    // A fresh copy each time: edits do not pile up from one run to the next, and the seeds stay
    // intact.
    Bytes b = seeds[static_cast<std::size_t>(rng() % seeds.size())];
    Mutate(b, rng, seeds, maxLen);
    Run(b, timeout);
  }
  std::cout << "fuzz: " << seeds.size() << " seeds and " << done << " mutated inputs, no crash and no hang\n";
  return 0;
}
