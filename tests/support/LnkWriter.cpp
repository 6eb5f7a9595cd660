/*
 * Shell links are put together in memory as a 76-byte header followed directly by one LinkInfo
 * block. Each builder fills the inner volume or network structure first, because the later offsets
 * in LinkInfo depend on its size. The offsets then have to match the order in which the pieces are
 * appended.
 */
#include "LnkWriter.h"

namespace {

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

std::string header(uint32_t flags) {
    std::string out;
    put32(out, 0x4C);
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    out.append(reinterpret_cast<const char*>(clsid), 16);
    put32(out, flags);
    // Zeros fill the rest of the header up to 0x4C bytes, the size its first field states.
    out.append(0x4C - out.size(), '\0');
    return out;
}

} // namespace

std::string LocalLnk(const std::string& windowsPath, uint32_t driveType) {
    std::string volume;
    put32(volume, 0x11); // VolumeIDSize
    put32(volume, driveType);
    put32(volume, 0x12345678);
    put32(volume, 0x10); // label offset
    volume += '\0';
    std::string info;
    const uint32_t headerSize = 0x1C;
    const uint32_t volumeOffset = headerSize;
    const uint32_t localOffset = volumeOffset + uint32_t(volume.size());
    // For an 8-character path, localOffset is 28 + 17 = 45, suffixOffset is 45 + 8 + 1 = 54, and
    // the whole block is 55 bytes.
    const uint32_t suffixOffset = localOffset + uint32_t(windowsPath.size()) + 1;
    put32(info, suffixOffset + 1); // LinkInfoSize
    put32(info, headerSize);
    put32(info, 1); // VolumeIDAndLocalBasePath
    put32(info, volumeOffset);
    put32(info, localOffset);
    put32(info, 0);
    put32(info, suffixOffset);
    // The second NUL is the empty path suffix that suffixOffset points to.
    info += volume + windowsPath + '\0' + '\0';
    return header(0x2) + info;
}

std::string NetworkLnk(const std::string& netName, const std::string& suffix) {
    std::string network;
    put32(network, 0x14 + uint32_t(netName.size()) + 1);
    put32(network, 0);
    put32(network, 0x14); // NetNameOffset
    put32(network, 0);
    put32(network, 0x00020000);
    network += netName + '\0';
    std::string info;
    const uint32_t headerSize = 0x1C;
    const uint32_t suffixOffset = headerSize + uint32_t(network.size());
    put32(info, suffixOffset + uint32_t(suffix.size()) + 1);
    put32(info, headerSize);
    put32(info, 2); // CommonNetworkRelativeLinkAndPathSuffix
    put32(info, 0);
    put32(info, 0);
    put32(info, headerSize);
    put32(info, suffixOffset);
    info += network + suffix + '\0';
    return header(0x2) + info;
}
