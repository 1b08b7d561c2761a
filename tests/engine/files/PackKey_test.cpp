/*
 * Sets the pack key from a file or by a direct call and compares the resulting mask with an MD5
 * digest computed here, or with zeros when no key is expected. The key and its mask outlive a
 * single call, so the cases overwrite what the one before left. Both tests end by clearing the
 * key.
 */
#include "engine/files/PackKey.h"

#include "engine/base/Md5.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The mask must be the digest of exactly these key bytes.
bool maskIsDigestOf(const std::string& key)
{
    uint8_t digest[kMd5DigestSize];
    md5Digest(key.data(), key.size(), digest);
    return std::memcmp(getPackMask(), digest, kPackMaskSize) == 0;
}

bool maskIsZero()
{
    const uint8_t zero[kPackMaskSize] = {};
    return std::memcmp(getPackMask(), zero, kPackMaskSize) == 0;
}

TEST(PackKey, TheKeyFileBesideTheDataFolderSetsTheKey)
{
    struct Case
    {
        std::optional<std::string> file; // none: no key file
        std::optional<std::string> key;  // none: no key set
    };
    // One line ending at most is cut, so "two lines\n\n" keeps its first newline; 1024 bytes are
    // accepted and 1025 are not.
    const Case cases[] = {
        {"seventeen chars!!", "seventeen chars!!"},
        {"seventeen chars!!\n", "seventeen chars!!"},
        {"seventeen chars!!\r\n", "seventeen chars!!"},
        {"two lines\n\n", "two lines\n"},
        {" spaced key ", " spaced key "},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"\r\n", std::nullopt},
        {std::string(1025, 'k'), std::nullopt},
        {std::string(1024, 'k'), std::string(1024, 'k')},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        if (c.file)
            test::writeFile(temp / kPackKeyFileName, *c.file);
        // With no key set beforehand, a failed load that kept the old key would go unnoticed.
        setPackKey("a key left from before");
        EXPECT_EQ(loadPackKey(RBS::String::fromUtf8(temp.path().string() + "/")), c.key.has_value())
            << c.file.value_or("<no file>");
        EXPECT_EQ(hasPackKey(), c.key.has_value());
        EXPECT_TRUE(c.key ? maskIsDigestOf(*c.key) : maskIsZero());
    }
    setPackKey("");
}

TEST(PackKey, AnEmptyKeyClearsTheMask)
{
    setPackKey("key");
    EXPECT_TRUE(hasPackKey());
    EXPECT_TRUE(maskIsDigestOf("key"));
    setPackKey("");
    EXPECT_FALSE(hasPackKey());
    EXPECT_TRUE(maskIsZero());
}

} // namespace
