// The merge translator of Paradox 2 to 3.5 tables over the shared Paradox
// reader: records along the blocks' chain; alphanumeric fields as texts,
// dates, short, long and number fields as numbers, money as money, and
// logicals. The table is only read; the records read are kept, so that a
// record can be had again by its offset.
#pragma once

#include "merge/FileTranslator.h"
#include "platform/dbtables/ParadoxTable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class cParadoxTranslator : public cFileTranslator {
public:
    static std::unique_ptr<cParadoxTranslator> Open(const std::filesystem::path& path, std::string& why);

    uint32_t TotalRecords() const override { return table_->Count(); }
    // Offsets are record numbers from 1.
    int64_t LoadRecord(int64_t offset) override;
    void Restart() override { next_ = 0; }
    std::string FieldText(const cMergeField& field) override;

protected:
    bool IsMemo(const cMergeField&) const override { return false; }

private:
    bool ReadUpTo(size_t count);

    std::unique_ptr<dbtables::cParadoxTable> table_;
    std::vector<std::string> records_;
    bool ended_ = false;
    size_t next_ = 0;
    size_t current_ = 0;
};
