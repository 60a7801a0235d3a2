// Report callback receivers on a session's stack: the newest alive gets the
// callbacks, whatever order the scopes end in, also when the maker of a
// receiver fails, and the session's own receiver comes back at the end.
#include "reports/ReportCallbacks.h"

#include "engine/EngineSession.h"
#include "engine/ReportHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

class Receiver : public cReportHandler {
public:
    explicit Receiver(int16_t id) : id(id) {}
    int16_t OnRplrf(int16_t, int16_t) override { return id; }
    uint16_t OnPreReport(cEngineRecord&) override { return 0; }
    uint16_t OnAggrCell(eng::SessionNumber, int16_t, uint16_t, int16_t, int16_t, int16_t, int16_t, uint16_t,
                        double*) override
    {
        return 64;
    }
    int16_t id;
};

// A view that takes the callbacks as its first member and then fails.
class FailingView {
public:
    FailingView(cEngineSession& session, Receiver& receiver) : scope_(session, receiver)
    {
        throw std::runtime_error("the view could not be made");
    }

private:
    cReportHandlerScope scope_;
};

TEST(ReportCallbacks, TheNewestLiveReceiverGetsTheCallbacksInWhateverOrderScopesEnd)
{
    cEngineSession session("unopened.kdb");
    Receiver outside(1), view(2), check(3), derived(4);
    session.SetReportHandler(&outside);
    {
        auto shown = std::make_unique<cReportHandlerScope>(session, view);
        EXPECT_EQ(session.OnRplrf(1, 0), 2);
        {
            cReportHandlerScope layoutCheck(session, check);
            auto set = std::make_unique<cReportHandlerScope>(session, derived);
            EXPECT_EQ(session.OnRplrf(1, 0), 4);
            EXPECT_EQ(cReportHandlerScope::Depth(session), 3);
            // The shown view goes first, out of order: the newest stays.
            shown.reset();
            EXPECT_EQ(session.OnRplrf(1, 0), 4);
            set.reset();
            EXPECT_EQ(session.OnRplrf(1, 0), 3);
        }
        EXPECT_EQ(cReportHandlerScope::Depth(session), 0);
    }
    EXPECT_EQ(session.OnRplrf(1, 0), 1);

    {
        cReportHandlerScope shown(session, view);
        EXPECT_THROW(FailingView(session, check), std::runtime_error);
        EXPECT_EQ(session.OnRplrf(1, 0), 2);
    }
    EXPECT_EQ(session.GetReportHandler(), &outside);
    session.SetReportHandler(nullptr);
}

}  // namespace
