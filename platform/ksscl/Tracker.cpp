// The base tracker keeps the points of its tracking.
#include "platform/ksscl/Tracker.h"

cTracker::cTracker(cPane* pane, uint16_t option1, uint16_t option2)
    : pane_(pane), option1_(option1), option2_(option2)
{
}

void cTracker::BeginTracking(cPoint point, uint16_t)
{
    start_ = point;
    last_ = point;
}

void cTracker::ContinueTracking(cPoint point, uint16_t)
{
    last_ = point;
}

void cTracker::EndTracking(cPoint point, uint16_t)
{
    last_ = point;
}
