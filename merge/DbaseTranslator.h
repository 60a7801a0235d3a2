// The merge translator of dBASE III and IV tables with their memo files,
// over the shared dBASE reader: records in file order, those marked
// deleted left out; character and memo fields as texts, dates, numbers
// and logicals. The table is only read.
#pragma once

#include "merge/FileTranslator.h"
#include "platform/dbtables/DbaseTable.h"

#include <filesystem>
#include <memory>
#include <string>

class cDbaseTranslator : public cFileTranslator {
public:
    // Null, with the reason, when the file is no dBASE III or IV table the
    // merge can read.
    static std::unique_ptr<cDbaseTranslator> Open(const std::filesystem::path& path, std::string& why);

    uint32_t TotalRecords() const override { return table_->Count(); }
    // Offsets are record numbers from 1.
    int64_t LoadRecord(int64_t offset) override;
    void Restart() override { next_ = 0; }
    std::string FieldText(const cMergeField& field) override;

protected:
    bool IsMemo(const cMergeField& field) const override;

private:
    std::unique_ptr<dbtables::cDbaseTable> table_;
    uint32_t next_ = 0;
    std::string record_;
};
