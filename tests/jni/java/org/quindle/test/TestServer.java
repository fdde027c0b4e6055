package org.quindle.test;

import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

// The game server on the loopback address: keeps every request and answers by page.
final class TestServer implements AutoCloseable {
    private static final String REFUSED = "{\"result\":0}";

    private final HttpServer server;
    private final Map<String, String> answers = new ConcurrentHashMap<>();
    private final List<String> requests = new ArrayList<>();

    // On a free port.
    TestServer() throws IOException { this(0); }

    TestServer(int port) throws IOException {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getByAddress(new byte[] {127, 0, 0, 1}), port), 0);
        server.createContext("/", exchange -> {
            String body;
            try (InputStream in = exchange.getRequestBody()) {
                body = new String(in.readAllBytes(), StandardCharsets.UTF_8);
            }
            String path = exchange.getRequestURI().getPath();
            synchronized (requests) {
                requests.add(path + " " + body);
            }
            byte[] answer = answers.getOrDefault(path, REFUSED).getBytes(StandardCharsets.UTF_8);
            exchange.sendResponseHeaders(200, answer.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(answer);
            }
        });
        server.start();
    }

    String baseUrl() { return "http://127.0.0.1:" + server.getAddress().getPort() + "/"; }

    // What the page answers from now on; unset pages refuse with result 0.
    void answer(String path, String json) { answers.put(path, json); }

    void refuseAll() { answers.clear(); }

    // The requests since the last take, each as "path body".
    List<String> takeRequests() {
        synchronized (requests) {
            List<String> taken = new ArrayList<>(requests);
            requests.clear();
            return taken;
        }
    }

    @Override
    public void close() { server.stop(0); }
}
