#pragma once

#include <jni.h>

// One Java VM for the whole test run, with the test classes on its class path and
// -Xcheck:jni on; null when it cannot be created. The main thread stays attached.
JavaVM* testJvm();
