// The operating system's random source in the browser: getentropy, which Emscripten
// answers from crypto.getRandomValues.
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

extern "C" uint32_t arc4random(void) {
    uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0) abort();  // no secure source: nothing safe to hand out
    return value;
}
