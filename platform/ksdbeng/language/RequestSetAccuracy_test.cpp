// How well plain-English requests are read on databases and requests
// written by others, measured by what the requests do: every request set
// of the test data (or the files KESTREL_REQUEST_SETS names, separated by
// ':') is loaded, its database built and each request carried out, and
// the set's figures printed against the goals. The test fails only when a
// set cannot be read: the figures are a report, not a gate.
#include "platform/ksdbeng/language/RequestSetTesting.h"

#include <cstdlib>

namespace eng::test {
namespace {

std::vector<std::filesystem::path> SetFiles()
{
    std::vector<std::filesystem::path> files;
    if (const char* named = std::getenv("KESTREL_REQUEST_SETS")) {
        std::string list = named;
        for (size_t from = 0; from <= list.size();) {
            size_t to = std::min(list.find(':', from), list.size());
            if (to > from)
                files.emplace_back(list.substr(from, to - from));
            from = to + 1;
        }
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(KESTREL_LANGUAGE_TESTDATA))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class RequestSets : public RequestSetTest {};

TEST_F(RequestSets, EachSetIsReadAndItsFiguresReported)
{
    std::vector<std::filesystem::path> files = SetFiles();
    EXPECT_FALSE(files.empty()) << "no request sets";
    for (const std::filesystem::path& file : files) {
        std::optional<RequestSet> set = RequestSet::Load(file);
        ASSERT_TRUE(set) << "cannot read the request set " << file;
        EXPECT_FALSE(set->requests.empty()) << file;
        Print(set->name, Measure(*set));
    }
}

// A time written by an update is compared by its value: the engine shows
// the seconds the set's texts leave out, and a wrong time is still wrong.
TEST_F(RequestSets, AnUpdatedTimeIsComparedByValue)
{
    std::filesystem::path file = PathOf("lessons.json");
    WriteFile(file, R"({"table": "lessons",
        "fields": [{"name": "Pupil", "type": "text", "indexed": true},
                   {"name": "Lesson Time", "type": "time", "indexed": false}],
        "records": [{"id": 1, "values": {"Pupil": "Ada Holt", "Lesson Time": "9:00 AM"}},
                    {"id": 2, "values": {"Pupil": "Ben Cruz", "Lesson Time": "4:15 PM"}}],
        "requests": [
            {"text": "change Ada Holt's lesson time to 10:30 am",
             "expect": {"kind": "update", "records": [1], "field": "Lesson Time", "new_values": {"1": "10:30 AM"}}},
            {"text": "change Ben Cruz's lesson time to 5 pm",
             "expect": {"kind": "update", "records": [2], "field": "Lesson Time", "new_values": {"2": "5:45 PM"}}}]})");
    std::optional<RequestSet> set = RequestSet::Load(file);
    ASSERT_TRUE(set);
    Row row = Measure(*set);
    EXPECT_EQ(row.answered, 2);
    EXPECT_EQ(row.right, 1);
    ASSERT_EQ(row.silent.size(), 1u);
    EXPECT_NE(row.silent.front().find("Ben Cruz"), std::string::npos) << row.silent.front();
}

}  // namespace
}  // namespace eng::test
