package org.quindle.test;

// Drives the game and the engine inside libquindle, through the test driver library.
final class EngineDriver {
    private EngineDriver() {}

    // Resource and writable folders, then the application object's start.
    static native void launch(String assetDir, String writableDir);
    // The base URL the game posts to now, ending with "/".
    static native String serverUrl();
    // Puts a base URL into the settings store as the server's; "" removes it.
    static native void setServerSetting(String baseUrl);
    // Requests sent whose answer has not reached the game yet.
    static native int pendingServerCalls();
    // The player's coins as the game knows them.
    static native int coins();
    // Text in the game's own Base64, as its requests carry values.
    static native String base64(String text);
    static native void stepFrames(int count);
    // A new intro replaces the running scene; false when it cannot be set up.
    static native boolean runIntro();
    // A new scene of stage n replaces the running one; false when there is no such stage.
    static native boolean runStage(int n);
    // Whether the running scene holds a child with this tag.
    static native boolean sceneHolds(int tag);
    static native int screen();
    static native void setScreen(int screen);

    // A host wrapper that takes nothing and answers nothing, by its name; false for an unknown name.
    static native boolean callHost(String wrapper);
    static native void showAndroidMarket(String packageName);
    static native void showAndroidMarketLinkUrl(String url);
    static native void showAdBanner(boolean show);
    static native void showOffer(int kind);
    static native boolean androidInit();
    static native String memberId();
    static native String version();
    static native String packageName();

    // listener 0 is none; 1 and 2 are two listeners that note what reaches them.
    static native void showAlertView(String title, String message, String positive, String negative, int tag,
                                     int listener);
    // What reached the listeners since the last take, e.g. "1:done:3 2:cancel:4".
    static native String takeAlertAnswers();

    // So many host calls with text both ways inside this one native call.
    static native void repeatHostCalls(int count);
}
