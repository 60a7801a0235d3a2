// cFFRepTask: the catalog task of a free-form report definition (kind 22).
// The task base reads, writes, saves under a name and deletes the
// definition; this task also makes a new report: the user picks database
// fields and their order in the field selection dialog, and the definition
// becomes a first layout of those fields (with labels when the dialog's
// box says so), numbered as report columns 10, 20, 30, ..., in the three
// default parts (page header, record part, page footer), under the default
// name. The columnar report's task derives from it.
#pragma once

#include "engine/Task.h"

#include <cstdint>
#include <vector>

class cSavedFFReport;

class cFFRepTask : public cTask {
public:
    cFFRepTask(cWindow* owner, cEngineSession& session, cSavedFFReport& report);

    KS_CLASS_IDENTITY(cFFRepTask, cTask)

    // 1 when a new report was made; 0 when the user cancelled, the
    // definition then as it was.
    uint16_t New() override;
    void GetKindName(cString& name) override;

    // The new report's content from the fields chosen: the step after the
    // dialog. `labels` places a label beside each field.
    void BuildNewReport(const std::vector<int32_t>& fields, bool labels);

protected:
    // The field selection dialog's answer: 2 with the fields and the label
    // choice, else the dialog's other answer.
    virtual uint16_t ChooseFields(std::vector<int32_t>& fields, bool& labels);
};
