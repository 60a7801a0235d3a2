// Text storage: the edits of lines and where they refuse.
#include "platform/ksscl/TextStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs edits on small storages and compares both the answer and the resulting text, so a refused
// edit must also prove that it changed nothing. Joined writes the lines into one string with a bar
// between them, which makes splits and joins visible in a plain comparison. The table covers a
// three-line text, and the checks after it cover a storage that starts empty.
std::string Joined(const cTextStorage& storage)
{
    std::string all;
    for (int32_t i = 0; i < storage.LineCount(); ++i)
        all += (i ? "|" : "") + storage.GetLine(i)->Bytes();
    return all;
}

TEST(TextStorage, EditsChangeTheLinesOrRefuseOutsideThem)
{
    struct Case {
        const char* name;
        std::function<bool(cTextStorage&)> edit;
        bool done;
        const char* after;
    };
    // Several cases sit right on a limit: column 3 is the end of "def" and accepts a character,
    // while column 4 is refused. Deleting 5 characters from column 1 of "abc" stops at the line's
    // end and joins nothing.
    const Case cases[] = {
        {"insert a character", [](cTextStorage& s) { return s.InsertChar(1, 3, 'x'); }, true, "abc|defx|gh"},
        {"insert past the line", [](cTextStorage& s) { return s.InsertChar(1, 4, 'x'); }, false, "abc|def|gh"},
        {"delete inside", [](cTextStorage& s) { bool j; return s.DeleteChars(0, 1, 5, j) && !j; }, true, "a|def|gh"},
        {"delete at the end joins", [](cTextStorage& s) { bool j; return s.DeleteChars(0, 3, 1, j) && j; }, true,
         "abcdef|gh"},
        {"delete at the very end", [](cTextStorage& s) { bool j; return s.DeleteChars(2, 2, 1, j); }, false,
         "abc|def|gh"},
        {"insert a line", [](cTextStorage& s) { return s.InsertLine(3, cString("new")); }, true, "abc|def|gh|new"},
        {"split", [](cTextStorage& s) { return s.SplitLine(1, 1); }, true, "abc|d|ef|gh"},
        {"join", [](cTextStorage& s) { return s.JoinLines(1); }, true, "abc|defgh"},
        {"join the last", [](cTextStorage& s) { return s.JoinLines(2); }, false, "abc|def|gh"},
        {"delete lines", [](cTextStorage& s) { return s.DeleteLines(0, 2); }, true, "gh"},
        {"delete too many lines", [](cTextStorage& s) { return s.DeleteLines(2, 2); }, false, "abc|def|gh"},
        {"delete a range", [](cTextStorage& s) { return s.DeleteRange(1, 1, 9); }, true, "abc|d|gh"},
        {"insert one line", [](cTextStorage& s) { return s.InsertLines({cString("XY")}, 0, 1); }, true,
         "aXYbc|def|gh"},
        {"insert three lines",
         [](cTextStorage& s) { return s.InsertLines({cString("1"), cString("2"), cString("3")}, 1, 2); }, true,
         "abc|de1|2|3f|gh"},
    };
    for (const Case& c : cases) {
        // A new storage for each case keeps the edits independent, so cases can be added or
        // reordered freely.
        cTextStorage storage({cString("abc"), cString("def"), cString("gh")});
        EXPECT_EQ(c.edit(storage), c.done) << c.name;
        EXPECT_EQ(Joined(storage), c.after) << c.name;
    }
    // With no lines at all, (0, 0) is still a valid place to insert, and two inserted lines give
    // exactly two, with no extra empty one. Reading past the end then gives null and length 0.
    cTextStorage empty;
    EXPECT_TRUE(empty.InsertLines({cString("a"), cString("b")}, 0, 0));
    EXPECT_EQ(Joined(empty), "a|b");
    EXPECT_EQ(empty.GetLine(5), nullptr);
    EXPECT_EQ(empty.LineLength(5), 0);
}

}  // namespace
