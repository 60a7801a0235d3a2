// Speed of typing into a field on the form: keystrokes per second into the
// editor of a field holding 200 characters and of a short field, both on
// a record of 60 fields, each keystroke delivered as the keyboard's and
// painted before the next. Beside each figure, how many of the form's
// field texts the drawing asked for per keystroke: the editor paints
// itself, so the answer should be 0 (only the field repaints), whatever
// the number of fields on the form. Each case runs three times; the
// figures are the medians.
//   KSWinRecords_typing_benchmark [--records=N]  (N keystrokes a run, 2000 unless given)
#include "controls/CellEditor.h"
#include "platform/ksscl/Panorama.h"
#include "platform/testkit/BenchmarkTiming.h"
#include "platform/win/Constants.h"
#include "records/FormEditPanorama.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = testkit::BenchmarkClock;
constexpr int kRuns = 3;
constexpr int kFields = 60;
int keystrokes = 2000;

class FieldTypingBenchmark : public rectest::RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        std::vector<std::string> fields;
        rectest::Row row;
        for (int i = 1; i <= kFields; ++i) {
            fields.push_back("Field" + std::to_string(i));
            row.push_back(i == 1 ? std::string(200, 'x') : "value " + std::to_string(i));
        }
        MakeRecords("typing", fields, {row});
        Open("typing");
    }

    // Keystrokes a second into the field's editor: a letter and a
    // Backspace by turns, so that the text keeps its length.
    double Type(const char* field, double& requestsPerKey)
    {
        EXPECT_EQ(View().EnterField(Field(field)), 0);
        cCellEditor* editor = View().GetTextEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return 0;
        testkit::Pump();
        const int64_t before = View().GetTextRequests();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < keystrokes; ++i) {
            testkit::PressVirtualKey(i % 2 ? VK_BACK : 'K', 0, editor);
            testkit::Pump();
        }
        const double seconds = testkit::SecondsSince(start);
        requestsPerKey = double(View().GetTextRequests() - before) / keystrokes;
        return keystrokes / seconds;
    }
};

TEST_F(FieldTypingBenchmark, KeystrokesIntoAFieldRepaintOnlyThatField)
{
    struct Case {
        const char* what;
        const char* field;
    };
    const Case cases[] = {{"a field of 200 characters", "Field1"}, {"a short field", "Field30"}};
    for (const Case& c : cases) {
        std::vector<double> rates;
        double requests = 0;
        for (int run = 0; run < kRuns; ++run)
            rates.push_back(Type(c.field, requests));
        std::printf("%-28s of a record of %d fields: %8.0f keystrokes/s, %.2f field texts drawn per keystroke\n",
                    c.what, kFields, testkit::Median(rates), requests);
        EXPECT_EQ(requests, 0.0) << "a keystroke repaints only its field";
    }
    // The yardstick: the whole form drawn again asks for every field shown.
    const int64_t before = View().GetTextRequests();
    View().GetFormPanorama()->Invalidate();
    testkit::Pump();
    const int64_t whole = View().GetTextRequests() - before;
    std::printf("the whole form drawn again: %lld field texts\n", static_cast<long long>(whole));
    EXPECT_GT(whole, 0) << "the count sees the form's drawing";
}

}  // namespace

// Takes --records=N (the keystrokes of a run) before GoogleTest sees the
// arguments.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    keystrokes = testkit::RecordsArgument(argc, argv, keystrokes);
    return RUN_ALL_TESTS();
}
