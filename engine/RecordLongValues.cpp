// The long values a record holds in memory until it is stored. Long values
// reach a record only through the long-value streams, which keep them
// pending with the record; without those streams no record holds a long
// value of its own: there is nothing to store or drop, and a copy made field
// by field leaves the target's long values as they are.
#include "engine/EngineRecord.h"

eng::Status cEngineRecord::StorePendingLongValues()
{
    return 0;
}

void cEngineRecord::DiscardPendingLongValues() {}

void cEngineRecord::CopyLongValueFrom(cEngineRecord&, eng::FieldId) {}
