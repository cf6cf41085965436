// Preloaded into the sanitized test run: shared libraries stay mapped after dlclose, so a leak report inside a
// GL driver that was unloaded at exit names the library (and the suppressions can match it) instead of
// "<unknown module>". Test infrastructure only; never linked into the game.
extern "C" int dlclose(void*) { return 0; }
