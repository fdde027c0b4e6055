package org.quindle.test;

import java.util.stream.Collectors;

// Static methods that the C++ tests of the JNI bridge call.
public final class BridgeProbe {
    private static int texts;

    private BridgeProbe() {}

    public static String echo(String text) { return text; }

    // The UTF-16 code units of the text in hex, e.g. "d55c 0041": what Java really holds.
    public static String units(String text) {
        return text.chars().mapToObj(c -> String.format("%04x", c)).collect(Collectors.joining(" "));
    }

    // The string of these hex code units, lone surrogates included.
    public static String fromUnits(String hex) {
        StringBuilder text = new StringBuilder();
        for (String unit : hex.split(" ")) text.append((char) Integer.parseInt(unit, 16));
        return text.toString();
    }

    public static void takeText(String text) { ++texts; }
    public static int textsTaken() { return texts; }

    public static int add(int a, int b) { return a + b; }
    public static boolean not(boolean value) { return !value; }
    public static void nothing() {}
    public static String none() { return null; }

    public static void fail() { throw new IllegalStateException("probe failure"); }
    public static String failText() { throw new IllegalStateException("probe failure"); }

    public static String threadName() { return Thread.currentThread().getName(); }

    public static int liveThreadsNamed(String name) {
        return (int) Thread.getAllStackTraces().keySet().stream().filter(t -> t.getName().equals(name)).count();
    }
}
