#pragma once

#include "Script.h"

// A script's "host ..." line: the native callback of the host it names, into the game.
void callNative(const HostCommand& command);
