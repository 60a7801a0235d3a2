// What the translators of foreign table files share over the merge
// driver's interface: keys, compares, restriction tests and the letter's
// texts by the shared rules, from the field texts each format gives.
// Numbers come as decimal texts, dates as YYYYMMDD, yes/no as T or F.
#pragma once

#include "merge/TranslatorRules.h"
#include "platform/wordproc/MergeDriver.h"

#include <string>
#include <vector>

class cFileTranslator : public cMergeTranslator {
public:
    const std::vector<cMergeField>& Fields() const override { return fields_; }
    std::string Key(const cMergeField& field, const std::string& text) const override;
    int Compare(const cMergeField& field, const std::string& a, const std::string& b) const override;
    bool Understands(const cMergeRestriction& restriction, std::string& why) const override;
    bool Passes(const cMergeRestriction& restriction) override;
    std::string Output(const cMergeField& field, const std::string& text) const override;
    std::string Failure() const override { return failure_; }

    void SetSettings(const mergerules::cMergeSettings& settings) { settings_ = settings; }

protected:
    // Whether the field is a memo, whose tabs and line breaks are marked.
    virtual bool IsMemo(const cMergeField& field) const = 0;
    void Fail(const std::string& why)
    {
        if (failure_.empty())
            failure_ = why;
    }

    std::vector<cMergeField> fields_;

private:
    mergerules::cMergeSettings settings_;
    std::string failure_;
};
