// The page has one thread. A worker the game starts (std::thread) runs to its end at
// once, inside the call that starts it, and hands its result to the main thread queue
// as it would from a thread of its own. Emscripten's own pthread_create, a weak stub
// without threads, refuses every thread instead.
#include <pthread.h>

#include <atomic>

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* arg) {
    static std::atomic<unsigned long> next{1};
    *thread = static_cast<pthread_t>(next++);
    start(arg);
    return 0;
}

// Already over by the time anyone asks.
int pthread_detach(pthread_t) { return 0; }

int pthread_join(pthread_t, void** result) {
    if (result) *result = nullptr;
    return 0;
}
}
