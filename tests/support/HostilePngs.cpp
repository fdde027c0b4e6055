/*
 * Builds a fixed list of awkward PNG files in memory, each with whether it still decodes and what
 * its refusal should mention. Small helpers write numbers, wrap data into chunks and compress long
 * runs of zeros, and make() combines them into whole files. hostilePngs() runs make() on its first
 * call and hands out the same list from then on.
 */
#include "HostilePngs.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kInflatedBytes = size_t(128) << 20;

// Most significant byte first, as PNG stores integers: 0x7ffffff0 goes out as 7f ff ff f0.
void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// The length field counts the data alone, without the type or the checksum.
Bytes chunk(const char* type, const Bytes& data) {
    Bytes out;
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), uInt(data.size()));
    put32(out, uint32_t(crc));
    return out;
}

// Comes to 33 bytes, 8 of signature and 4 + 4 + 13 + 4 of header chunk; overlong() relies on this
// for the offset in its reason.
Bytes signatureAndHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType) {
    Bytes out = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {bitDepth, colorType, 0, 0, 0});
    Bytes ihdr = chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    return out;
}

// `lead` bytes, then `zeros` zero bytes, deflated a piece at a time: no buffer of the
// inflated size is ever made.
Bytes deflated(const Bytes& lead, size_t zeros) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    Bytes out;
    // Nothing writes to `in`, so it supplies all the zeros: 128 MiB passes through as 2048 pieces
    // of 65536.
    std::array<uint8_t, 1 << 16> in{}, buffer{};
    auto pump = [&](const uint8_t* data, size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(size);
        // A full output buffer may mean zlib holds more, so the loop runs until a call leaves
        // room.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
    };
    pump(lead.data(), lead.size(), Z_NO_FLUSH);
    for (size_t left = zeros; left > 0;) {
        size_t piece = std::min(left, in.size());
        pump(in.data(), piece, Z_NO_FLUSH);
        left -= piece;
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes text(const char* s) { return Bytes(s, s + std::strlen(s) + 1); }  // with its zero separator

// A 1 x 1 RGB picture, with `extra` before its pixels.
Bytes onePixel(const Bytes& extra) {
    // The pixel data is filter byte 0 and the colour 10, 20, 30: the 4 bytes of a 1 x 1 RGB row.
    return concat({signatureAndHeader(1, 1, 8, 2), extra, chunk("IDAT", deflated({0, 10, 20, 30}, 0)),
                   chunk("IEND", {})});
}

// A valid 1 x 1 header, then a chunk that claims 0x7ffffff0 bytes and has none.
HostilePng overlong(const char* type) {
    Bytes bytes = signatureAndHeader(1, 1, 8, 6);
    // Below PNG's length limit of 2^31 - 1, so it is the end of the 41-byte file that contradicts
    // it.
    put32(bytes, 0x7ffffff0);
    bytes.insert(bytes.end(), type, type + 4);
    return {std::string(type) + " claiming 2 GiB", bytes, false,
            std::string("chunk ") + type + " at byte 33 claims 2147483632 bytes, past the end"};
}

// Gray, one bit a pixel, every row zero: tiny on disk, huge decoded.
HostilePng hugeHeader(const char* name, uint32_t width, uint32_t height) {
    // A filter byte, then 8 pixels to a byte, rounded up: width 4097 gives 1 + 513 = 514.
    size_t row = 1 + (width + 7) / 8;
    return {name,
            concat({signatureAndHeader(width, height, 1, 0), chunk("IDAT", deflated({}, row * height)),
                    chunk("IEND", {})}),
            false, "past the limits"};
}

std::vector<HostilePng> make() {
    // The single 0 after the keyword and its separator names the compression method, deflate.
    Bytes ztxt = concat({text("Comment"), {0}, deflated({}, kInflatedBytes)});
    Bytes iccp = concat({text("profile"), {0}, deflated({}, kInflatedBytes)});
    Bytes bigText = concat({text("Comment"), Bytes(size_t(2) << 20, 'x')});
    return {
        overlong("sCAL"),
        overlong("tEXt"),
        overlong("sPLT"),
        hugeHeader("8192 x 8192 of zeros", 8192, 8192),
        hugeHeader("4097 x 4096 of zeros", 4097, 4096),
        {"zTXt inflating to 128 MiB", onePixel(chunk("zTXt", ztxt)), true, ""},
        {"iCCP inflating to 128 MiB", onePixel(chunk("iCCP", iccp)), true, ""},
        {"pixels followed by 128 MiB more", concat({signatureAndHeader(1, 1, 8, 2),
                                                    chunk("IDAT", deflated({0, 10, 20, 30}, kInflatedBytes)),
                                                    chunk("IEND", {})}),
         false, "pixel data inflates past the 4 bytes the picture needs"},
        {"tEXt of 2 MiB", onePixel(chunk("tEXt", bigText)), false, "allowed for an ancillary chunk"},
    };
}

}  // namespace

const std::vector<HostilePng>& hostilePngs() {
    // The compression runs once, and the returned reference stays valid until the program exits.
    static const std::vector<HostilePng> all = make();
    return all;
}
