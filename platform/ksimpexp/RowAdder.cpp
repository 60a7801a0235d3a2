// The rows of an import added in batches of held bulk adds.
#include "platform/ksimpexp/RowAdder.h"

#include "platform/ksdbeng/Engine.h"

namespace impexp {

namespace {

// Records waiting to be added together: as many as the engine writes in a
// statement, so a batch costs it a statement or two.
constexpr size_t kBatch = 64;

}  // namespace

cRowAdder::cRowAdder(eng::SessionNumber sn, std::vector<eng::FieldId> fields) : sn_(sn), fields_(std::move(fields))
{
    waiting_.reserve(kBatch);
}

cRowAdder::~cRowAdder()
{
    for (eng::RecordHandle h : waiting_)
        eng::EngFreeRecord(sn_, h);
}

eng::Status cRowAdder::Add(std::span<const std::string> texts)
{
    if (refused_)
        return refused_;
    eng::RecordHandle h = 0;
    eng::Status status = eng::EngNewRecord(sn_, h, 0);
    if (status == 0) {
        status = eng::EngPutFieldTexts(sn_, h, fields_, texts);
        if (status == 0)
            waiting_.push_back(h);
        else
            eng::EngFreeRecord(sn_, h);
    }
    if (status != 0) {
        // A row before it that the engine refuses comes first.
        if (eng::Status earlier = AddWaiting())
            return earlier;
        refused_ = status;
        return status;
    }
    return waiting_.size() >= kBatch ? AddWaiting() : 0;
}

eng::Status cRowAdder::Finish()
{
    return refused_ ? refused_ : AddWaiting();
}

eng::Status cRowAdder::AddWaiting()
{
    if (waiting_.empty())
        return 0;
    uint32_t added = 0;
    const eng::Status status = eng::EngAddRecords(sn_, waiting_, added);
    added_ += added;
    for (eng::RecordHandle h : waiting_)
        eng::EngFreeRecord(sn_, h);
    waiting_.clear();
    if (status != 0)
        refused_ = status;
    return status;
}

}  // namespace impexp
