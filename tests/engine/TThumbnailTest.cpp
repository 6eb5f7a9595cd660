/*
 * Checks the reader of thumbnail PNGs: Parse takes the bytes of a file and fills uri and mtime,
 * and LocalPath then turns uri into a path, or into an empty string if it names no local file.
 * ThumbnailPng builds the input, which some tests cut, patch or mutate.
 */
#include <gtest/gtest.h>

#include <random>

#include "Mutate.h"
#include "TThumbnail.h"
#include "ThumbnailWriter.h"

TEST(TThumbnail, ReadsTheOriginalsUriAndTime) {
    const std::string uri = FileUri("/home/u/My Pictures/été.jpg");
    EXPECT_EQ(uri, "file:///home/u/My%20Pictures/%C3%A9t%C3%A9.jpg");
    TThumbnail thumbnail;
    ASSERT_TRUE(thumbnail.Parse(ThumbnailPng(uri, 1700000000)));
    EXPECT_EQ(thumbnail.uri, uri);
    EXPECT_EQ(thumbnail.mtime, 1700000000);
    EXPECT_EQ(thumbnail.LocalPath(), "/home/u/My Pictures/été.jpg");

    // The object is used again: the time left by the first Parse must be cleared when the new
    // bytes hold none.
    ASSERT_TRUE(thumbnail.Parse(ThumbnailPng(uri, std::nullopt)));
    EXPECT_FALSE(thumbnail.mtime);
    const std::string png = ThumbnailPng(uri, 5);
    // In a PNG the first chunk's four length bytes follow the signature at offset 8; 7f ff ff ff
    // claims far more data than there is.
    struct Case {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"no PNG", "GIF89a" + png.substr(6)},
        {"no URI", ThumbnailPng("", 5)},
        {"cut in the first chunk", png.substr(0, 20)},
        {"a length beyond the end", png.substr(0, 8) + std::string("\x7f\xff\xff\xff", 4) + png.substr(12)},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(thumbnail.Parse(c.bytes)) << c.what;
}

TEST(TThumbnail, OnlyLocalFileUrisNameAPath) {
    // A broken escape or an encoded zero byte spoils the whole path, so the result is empty and
    // not cut short.
    struct Case {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///a/b.png", "/a/b.png"}, {"file://localhost/a/b.png", "/a/b.png"},
        {"file:///a%2Fb%25", "/a/b%"},   {"file://server/share/b.png", ""},
        {"trash:///b.png", ""},          {"https://example.org/b.png", ""},
        {"file:///a%zzb", ""},           {"file:///a%2", ""},
        {"file:///a%00b", ""},
    };
    for (const Case& c : cases) {
        TThumbnail thumbnail;
        thumbnail.uri = c.uri;
        EXPECT_EQ(thumbnail.LocalPath(), c.path) << c.uri;
    }
}

// Thumbnails are files any program may write: broken ones are read without a fault.
TEST(TThumbnail, FuzzedThumbnailsNeverFault) {
    std::mt19937 rng(20261213);
    const std::string seed = ThumbnailPng(FileUri("/home/u/a.jpg"), 1700000000);
    for (int i = 0; i < 20000; ++i) {
        TThumbnail thumbnail;
        // The explicit length 18 keeps the zero bytes inside the text; without it the string would
        // end after tEXt.
        if (thumbnail.Parse(Mutated(seed, rng, std::string("tEXt\0Thumb::MTime\0", 18))))
            (void)thumbnail.LocalPath();
    }
}
