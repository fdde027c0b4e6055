// Preloaded (LD_PRELOAD) into a program that shows its frames with SDL_GL_SwapWindow,
// ours or the LÖVE peer. Appends to the file named by SWAP_CLOCK_FILE the wall-clock
// time at which the first frame had been handed to the window ("first NS", the
// nanoseconds of `date +%s%N`), and, when the program ends, how many frames it showed
// and the monotonic times of the first and the last ("frames N FIRST_NS LAST_NS").
// With SWAP_CLOCK_EXIT_AFTER=N the program ends once its N-th frame is shown.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapWindow)(void* window);

static long frames;
static long long firstShown, lastShown;

static long long nanoseconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void record(const char* line) {
    const char* name = getenv("SWAP_CLOCK_FILE");
    FILE* file = name ? fopen(name, "a") : NULL;
    if (!file) return;
    fputs(line, file);
    fclose(file);
}

static void summary(void) {
    char line[96];
    snprintf(line, sizeof line, "frames %ld %lld %lld\n", frames, firstShown, lastShown);
    record(line);
}

__attribute__((destructor)) static void atEnd(void) { summary(); }

void SDL_GL_SwapWindow(void* window) {
    static SwapWindow real;
    if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    long long shown = nanoseconds(CLOCK_MONOTONIC);
    if (frames++ == 0) {
        firstShown = shown;
        char line[48];
        snprintf(line, sizeof line, "first %lld\n", nanoseconds(CLOCK_REALTIME));
        record(line);
    }
    lastShown = shown;
    const char* exitAfter = getenv("SWAP_CLOCK_EXIT_AFTER");
    if (exitAfter && frames >= atol(exitAfter)) {
        summary();
        _exit(0);
    }
}
