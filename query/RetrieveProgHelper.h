// cRetrieveProgHelper and cUpdateProgHelper: the formula helper over one
// field's entry of a retrieve or update form. The retrieve helper builds a
// retrieve entry (at most 240 characters), the update helper a mass
// update's program for the field (up to 32767); each offers the fields,
// functions and operators to insert, and OK has the engine check the text
// as the form's own entry check does (the retrieve-entry check, or the
// update-program check) before it is taken. OK on a text left as it was closes the
// helper as a cancel, so the field's entry stays as it is.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "structure/ProgHelperDlg.h"

#include <cstdint>

class cEngineSpec;

class cRetrieveProgHelper : public cProgHelperDlg {
public:
    static constexpr uint16_t kTemplate = 30170;
    static constexpr uint16_t kFieldName = 18512;
    static constexpr int32_t kEntryLimit = 240;

    // The spec checks the text as its own entry of the field.
    cRetrieveProgHelper(cWindow* parent, cEngineSpec& spec, eng::FieldId field, const cString& fieldName,
                        const cString& program);

    KS_CLASS_IDENTITY(cRetrieveProgHelper, cProgHelperDlg)

    // 2 when a changed text passed the check, else 3.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    virtual int32_t TextLimit() const { return kEntryLimit; }
    virtual uint16_t CaptionText() const;
    uint16_t CheckOnOk() override;

private:
    cEngineSpec& spec_;
    eng::FieldId field_;
    cString fieldName_;
    cString program_;
};

class cUpdateProgHelper : public cRetrieveProgHelper {
public:
    static constexpr int32_t kProgramLimit = 32767;

    using cRetrieveProgHelper::cRetrieveProgHelper;

    KS_CLASS_IDENTITY(cUpdateProgHelper, cRetrieveProgHelper)

protected:
    int32_t TextLimit() const override { return kProgramLimit; }
    uint16_t CaptionText() const override;
};
