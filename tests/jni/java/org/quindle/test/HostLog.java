package org.quindle.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// What the stand-in host activity answers, and every call it received, in order.
public final class HostLog {
    public static boolean initReady = true;
    public static String memberId = "member-7";
    public static String version = "12";
    public static String packageName = "org.quindle.game";

    private static final List<String> calls = new ArrayList<>();

    private HostLog() {}

    // One call as text: the method and its arguments, e.g. JniShowOffer[0].
    public static void record(String method, Object... args) { calls.add(method + Arrays.toString(args)); }

    // The calls since the last take.
    public static List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
