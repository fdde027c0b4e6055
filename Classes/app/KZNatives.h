#pragma once

#include <string>

// What the host activity's native callbacks do, whichever platform glue delivers
// them (the JNI exports on Android, the desktop host, the simulator). All of them run
// on the engine's main thread.
namespace KZNatives {

// The engine runs: the intro layer (tag 1000 in the running scene) starts its chain.
void engineStart();
void alertDialogDone(int tag);
void alertDialogCancel(int tag);
void offerCoinUpdate(int amount, const std::string& message);
void faceBookShareSuccess();
void onBackPressed();

}  // namespace KZNatives
