// Test support for the tests of values, their checks and their upgrade: a
// database with a field of every type and one with an input template, and
// the raw text of a value.
#pragma once

#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <string>

namespace eng::test {

class Values : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        number = AddField(sn, "Number", fieldtype::kNumber);
        money = AddField(sn, "Money", fieldtype::kMoney);
        date = AddField(sn, "Date", fieldtype::kDate);
        time = AddField(sn, "Time", fieldtype::kTime);
        yesNo = AddField(sn, "Yes", fieldtype::kYesNo);
        text = AddField(sn, "Text");
        keywords = AddField(sn, "Keywords", fieldtype::kKeyword);
        phone = AddField(sn, "Phone");
        RecordHandle patterns = 0;
        ASSERT_EQ(EngReadOptionRecordA(sn, patterns), 0);
        ASSERT_EQ(EngPutFieldText(sn, patterns, phone, "(999) 999-9999"), 0);
        ASSERT_EQ(EngWriteOptionRecordA(sn, patterns), 0);
        EngFreeRecord(sn, patterns);
    }

    void SetFormat(void (*change)(FormatBlock&))
    {
        FormatBlock block;
        ASSERT_EQ(EngGetFieldSet(sn, block), 0);
        change(block);
        ASSERT_EQ(EngPutFieldSet(sn, block), 0);
    }

    // The raw text of a value, or "status n".
    std::string Raw(RecordHandle h, FieldId fid)
    {
        char raw[256];
        Status result = EngGetFieldRawText(sn, h, fid, raw);
        return result ? "status " + std::to_string(result) : std::string(raw);
    }

public:
    SessionNumber sn = 0;
    FieldId number = 0, money = 0, date = 0, time = 0, yesNo = 0, text = 0, keywords = 0, phone = 0;
};

}  // namespace eng::test
