#pragma once

// The host activity class that carries the game on Android, as a JNI class path.
// Every host call and every exported native is named after it.
// Set by the build from QUINDLE_HOST_CLASS; the default is the same path.
#ifndef KZ_HOST_CLASS_PATH
#define KZ_HOST_CLASS_PATH "org/quindle/game/QuindleActivity"
#endif
