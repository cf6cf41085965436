#pragma once
// Marks a timed loop for callgrind: counts start at BENCH_MARK_BEGIN and are dumped at BENCH_MARK_END, so
// the instructions of the loop alone can be read from the last dump. No-ops outside valgrind.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_MARK_BEGIN CALLGRIND_ZERO_STATS
#define BENCH_MARK_END CALLGRIND_DUMP_STATS
#else
#define BENCH_MARK_BEGIN
#define BENCH_MARK_END
#endif
