#include "platform/ksdbeng/language/QueryRequest.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// The program's measure of a spec text: three bytes past the first zero
// that another zero follows within two bytes.
size_t StringListSize(const std::vector<uint8_t>& block, size_t from)
{
    size_t q = from;
    while (!(block[q] == 0 && (block[q + 1] == 0 || block[q + 2] == 0)))
        ++q;
    return q - from + 3;
}

TEST(PackedRequests, EverySectionLiesInTagOrderWhereItsTableEntrySays)
{
    QueryRequest request;
    request.kind = requestkind::kReport;
    request.hasRetrieve = true;
    request.retrieveOptions = 2;
    request.retrieve = {{1, "A"}};
    request.columns = {{1, "Name", "", "Who"}, {-1, "[Pay] * 12", "T", ""}};
    request.sort = {{1, "D"}};
    request.hasUpdate = true;
    request.update = {{300, "x"}};
    request.hasForm = true;
    request.formId = 0x0102;
    request.formName = "F";
    request.thisRecord = true;
    request.hasAction = true;
    request.actionCode = -1;
    request.actionFlag = 2;
    request.actionName = "S";
    const std::vector<uint8_t> expected = {
        25, 0, 35, 0, 61, 0, 68, 0, 78, 0, 0, 0, 87, 0, 92, 0, 93, 0, 0, 0, 0, 0,  // section table
        1, 0,                                                                      // kind
        1, 2, 0xFF, 0xFD, 0x03, 0x01, 'A', 0, 0, 0,                                // retrieve
        2, 1, 0, 'N', 'a', 'm', 'e', 0, 0,                                         // fields
        0xFF, 0xFF, '[', 'P', 'a', 'y', ']', ' ', '*', ' ', '1', '2', 0, 'T', 0, 0, 0,
        3, 1, 0, 'D', 0, 0, 0,                                                     // sort
        4, 2, 0xFF, 0xFD, 0x59, 0x03, 'x', 0, 0, 0,                                // update
        5, 1, 0, 'W', 'h', 'o', 0, 0, 0,                                           // headings
        7, 0x02, 0x01, 'F', 0,                                                     // form
        8,                                                                         // this record
        9, 0xFF, 2, 'S', 0,                                                        // action
    };
    EXPECT_EQ(PackRequest(request), expected);
}

TEST(PackedRequests, ARecordNumberTakesTheUpdateSectionAsText)
{
    QueryRequest request;
    request.kind = requestkind::kRecordAction;
    request.recordNumber = "25";
    request.hasAction = true;
    request.actionCode = recordaction::kGoToRecord;
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 0, 0, 0, 0, 0, 10, 0,
        4, '2', '5', 0,
        9, 6, 0, 0,
    };
    EXPECT_EQ(PackRequest(request), expected);
}

TEST(PackedRequests, TheProgramsMeasureTakesExactlyTheRetrieveText)
{
    // The program hands the engine the text from the option byte with the
    // length it measures from the first string.
    const std::vector<FieldTexts> specs = {{}, {{2, "Boston"}}, {{1, "A"}, {7, "x;y"}, {300, ">5&<9"}}};
    for (const FieldTexts& entries : specs) {
        QueryRequest request;
        request.hasRetrieve = true;
        request.retrieve = entries;
        std::vector<uint8_t> block = PackRequest(request);
        size_t section = block[0] - 1;
        size_t end = section + 1 + StringListSize(block, section + 2);
        // The option byte, the strings and the empty one, within the section.
        EXPECT_GE(end, block.size() - 1) << entries.size() << " entries";
        EXPECT_LE(end, block.size()) << entries.size() << " entries";
        EXPECT_EQ(block.back(), 0);
    }
}

}  // namespace
}  // namespace eng::test
