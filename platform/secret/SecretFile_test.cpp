/*
 * Runs the store against real files in a scratch directory and checks both what it gives back and
 * what it leaves on disk: modes, raw text and links. Several tests open a second store on the same
 * path, which can know a value only from the file.
 */
#include "platform/secret/SecretFile.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path)
{
    // lstat reports a link itself instead of its target. The mask drops the file type, so 0100600
    // compares as 0600.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(SecretFile, KeepsSecretsInAFileOnlyTheUserCanReadInADirectoryOnlyTheUserCanEnter)
{
    cTestDirectory dir;
    const fs::path path = dir.path() / "settings" / "secrets";
    cSecretFile store(path.string());
    cString value;
    EXPECT_FALSE(store.Get("DefaultPassword", value));
    store.Set("DefaultPassword", "abc");
    ASSERT_TRUE(store.Get("DefaultPassword", value));
    EXPECT_EQ(value.Bytes(), "abc");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(path.parent_path()), 0700u);
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("abc"), std::string::npos) << "kept as hex, not as text";
}

TEST(SecretFile, AnyBytesRoundTripAndOtherKeysStay)
{
    cTestDirectory dir;
    cSecretFile store((dir.path() / "secrets").string());
    // Unescaped, this value would end its line early and add a line "Other=1" of its own; the CR,
    // the high bytes and the last blank would show any trimming or conversion.
    const std::string awkward = "a=b\nOther=1\r\xE9\xFF ";
    store.Set("DefaultPassword", awkward.c_str());
    store.Set("Other", "kept");
    cString value;
    ASSERT_TRUE(cSecretFile((dir.path() / "secrets").string()).Get("DefaultPassword", value));
    EXPECT_EQ(value.Bytes(), awkward);
    store.Remove("DefaultPassword");
    EXPECT_FALSE(store.Get("DefaultPassword", value));
    ASSERT_TRUE(store.Get("Other", value));
    EXPECT_EQ(value.Bytes(), "kept");
}

TEST(SecretFile, KeysThatCouldBreakTheFileAreRefused)
{
    cTestDirectory dir;
    cSecretFile store((dir.path() / "secrets").string());
    for (const char* key : {"", "a=b", "two words", "line\nbreak"}) {
        store.Set(key, "x");
        cString value;
        EXPECT_FALSE(store.Get(key, value)) << key;
    }
    // A refused Set returns before it saves, so not even an empty file appears.
    EXPECT_FALSE(fs::exists(dir.path() / "secrets"));
}

TEST(SecretFile, AFileOthersCanReadIsClosedToThem)
{
    cTestDirectory dir;
    const fs::path path = dir.path() / "secrets";
    cSecretFile store(path.string());
    store.Set("DefaultPassword", "abc");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    cString value;
    // The Get does the closing: reading is enough, no change has to be saved.
    ASSERT_TRUE(store.Get("DefaultPassword", value));
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(SecretFile, ALinkInThePlaceOfTheFileIsNotTrusted)
{
    cTestDirectory dir;
    const fs::path elsewhere = dir.path() / "elsewhere";
    // The target is a well-formed store of the same user, so only the link can be the reason why
    // the Get below fails.
    cSecretFile(elsewhere.string()).Set("DefaultPassword", "planted");
    const fs::path path = dir.path() / "secrets";
    fs::create_symlink(elsewhere, path);
    cSecretFile store(path.string());
    cString value;
    EXPECT_FALSE(store.Get("DefaultPassword", value));
    // This starts from an empty map, and the rename replaces the link itself, which is why the
    // file it pointed to still holds its old value.
    store.Set("DefaultPassword", "mine");
    EXPECT_FALSE(fs::is_symlink(path));
    ASSERT_TRUE(cSecretFile(elsewhere.string()).Get("DefaultPassword", value));
    EXPECT_EQ(value.Bytes(), "planted");
}

}  // namespace
