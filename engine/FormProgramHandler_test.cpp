#include "engine/FormProgramHandler.h"

#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enginetest::SessionTest;

class FormProgramSteps : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("steps.kdb", {{"Name", eng::fieldtype::kText}});
    }
};

TEST_F(FormProgramSteps, EachStepReachesTheEngineAndAFailureThrows)
{
    cFormProgramHandler handler(session.get());
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    // A record the engine does not know.
    cEngineRecord unknown(0x7777, session.get(), eng::recordkind::kPlain);
    uint32_t field = 5;
    const struct {
        const char* what;
        std::function<eng::Status(cEngineRecord&)> step;
        eng::Status onRecord;  // the engine's answer without a form program
    } cases[] = {
        {"A", [&](cEngineRecord& r) { return handler.RunStepA(r); }, 0},
        {"B", [&](cEngineRecord& r) { return handler.RunStepB(r, &field); }, eng::status::kNoProgram},
        {"B without out-value", [&](cEngineRecord& r) { return handler.RunStepB(r, nullptr); }, eng::status::kNoProgram},
        // A record with no exit program has nothing to stop its write.
        {"C", [&](cEngineRecord& r) { return handler.RunStepC(r); }, 0},
        {"D", [&](cEngineRecord& r) { return handler.RunStepD(r, 1, &field); }, eng::status::kNoProgram},
        {"E", [&](cEngineRecord& r) { return handler.RunStepE(r, 1, nullptr); }, eng::status::kNoProgram},
        {"F", [&](cEngineRecord& r) { return handler.RunStepF(r); }, 0},
        {"G", [&](cEngineRecord& r) { return handler.RunStepG(r, 3); }, 0},
    };
    for (const auto& c : cases) {
        if (c.onRecord == 0) {
            EXPECT_EQ(c.step(record), 0) << c.what;
        } else {
            try {
                c.step(record);
                ADD_FAILURE() << c.what;
            } catch (const cEngineError& error) {
                EXPECT_EQ(error.GetStatus(), c.onRecord) << c.what;
            }
        }
        EXPECT_THROW(c.step(unknown), cMessageException) << c.what;
    }
    EXPECT_EQ(handler.EndSteps(), 0);
}

TEST_F(FormProgramSteps, TheDefaultCallbacksAnswerAsTheyShould)
{
    cFormProgramHandler handler(session.get());
    uint16_t answer = 0;
    handler.OnIsFieldInLayout(3, &answer);
    EXPECT_EQ(answer, 1);
    handler.OnIsFieldInLayout(3, nullptr);
    char buffer[8] = "layout";
    EXPECT_EQ(handler.OnAtLayout(buffer), 0);
    EXPECT_EQ(handler.OnDitto(1, buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "layout");
}

}  // namespace
