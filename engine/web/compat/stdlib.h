/* The C library of the browser build lacks arc4random, which glibc declares here. */
#pragma once
#include_next <stdlib.h>
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
uint32_t arc4random(void);
#ifdef __cplusplus
}
#endif
