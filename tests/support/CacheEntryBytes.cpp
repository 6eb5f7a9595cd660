/*
 * Both builders append fixed-width integers and raw text to a string, so the caller gets a whole
 * entry in memory and writes it to disk itself.
 */
#include "CacheEntryBytes.h"

#include <cstdint>

void Put32le(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

namespace {

void put32be(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string FirefoxCacheEntryBytes(const std::string& key, const std::string& body) {
    std::string data = body;
    put32be(data, 0x12345678); // metadata hash
    if (!body.empty())
        data += std::string(2, '\x11'); // one chunk hash
    for (uint32_t v : {4u, 1u, 1700000000u, 1700000000u, 1u, 0xFFFFFFFFu, uint32_t(key.size()), 0u})
        put32be(data, v);
    data += key + '\0' + "request-method" + '\0' + "GET" + '\0';
    // The metadata starts right after the body, so the body's length is its offset: a 3-byte body
    // puts 3 in the last four bytes.
    put32be(data, uint32_t(body.size()));
    return data;
}

std::string ChromiumCacheEntryBytes(const std::string& key) {
    std::string data("\x30\x5c\x72\xa7\x1b\x6d\xfb\xfc", 8);
    Put32le(data, 5);
    Put32le(data, uint32_t(key.size()));
    Put32le(data, 0);
    Put32le(data, 0);
    return data + key + "body";
}
