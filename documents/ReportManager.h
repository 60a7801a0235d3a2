// cReportManager: the three operations that the report managers (labels,
// free-form and columnar reports, all retrieve managers) share and install
// as their own: the close question, the modified test and the forwarding of
// preference changes to the specification and data documents. It has no state of
// its own.
#pragma once

#include <cstdint>
#include <functional>

class cRetrieveMgrDoc;

class cReportManager {
public:
    // The manager's save-changes query: 1 when nothing is modified; else the
    // save question decides: Cancel 0, Yes what `save` answers, No (or any
    // other answer) 1.
    static uint16_t QueryClose(cRetrieveMgrDoc& manager, const std::function<uint16_t()>& save);
    // 1 when the manager, its spec document or its data document is marked
    // modified.
    static uint16_t IsModified(const cRetrieveMgrDoc& manager);
    // The specification document's PreferencesChanged, then the data document's.
    static void ApplyPreferences(cRetrieveMgrDoc& manager);
};
