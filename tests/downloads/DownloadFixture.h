#pragma once

#include <string>
#include <vector>

#include "NetFixture.h"
#include "ScriptedServer.h"
#include "engine/Image.h"

// Picture nodes on the headless engine, fetching from a scripted loopback server,
// with the engine's log lines kept.
class DownloadFixture : public NetFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server answers `path` with a PNG of this size, every pixel `red` in its red channel.
    void servePicture(const std::string& path, int width, int height, uint8_t red = 200);
    std::string url(const std::string& path) const { return server.baseUrl() + path; }
    // Every file under the writable folder, relative to it, sorted.
    std::vector<std::string> writtenFiles() const;

    ScriptedServer server;
    std::vector<std::string> logLines;
};
