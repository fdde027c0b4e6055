#pragma once

class KZHostBridge;

// Where the device back key leads, by the screen identifier: out of the app from the
// title screen, to the title screen from stage select, to stage select from a playable
// stage, closing the image notice over the title screen; nothing anywhere else (a busy
// stage, the two-button popup, any other value).
class KZBackKey {
public:
    explicit KZBackKey(KZHostBridge& host) : host(host) {}
    void pressed(int screen);

private:
    KZHostBridge& host;
};
