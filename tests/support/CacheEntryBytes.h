#pragma once
// The bytes of the browsers' cache entry files, as Firefox's cache2 and Chromium's simple cache
// write them, for fixtures on either system.
#include <cstdint>
#include <string>

void Put32le(std::string& out, uint32_t v);

// A cache2 entry: content, then metadata (hash, chunk hashes, header, key, NUL, elements), then the
// metadata's offset.
std::string FirefoxCacheEntryBytes(const std::string& key, const std::string& body);
// A simple-cache "<hash>_0" file: the header, the key, then stream data.
std::string ChromiumCacheEntryBytes(const std::string& key);
