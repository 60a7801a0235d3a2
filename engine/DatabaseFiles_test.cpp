#include "engine/DatabaseFiles.h"

#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The file dialogs show the resource library's extensions (strings 107 and
// 111); the files themselves are named by the engine, so the two agree.
TEST(DatabaseFiles, TheResourceLibraryShowsTheEnginesNames)
{
    std::string error;
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    std::string data, index;
    ASSERT_TRUE(library->FindString(-1, 107, data));
    ASSERT_TRUE(library->FindString(-1, 111, index));
    EXPECT_EQ(DataFileExtension().Bytes(), data);
    EXPECT_EQ(IndexFileOf(cString("/data/sales." + data)).Bytes(), "/data/sales." + index);
}

}  // namespace
