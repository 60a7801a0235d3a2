// dBASE records for the merge.
#include "merge/DbaseTranslator.h"

namespace {

// Maps a dBASE type letter to the merge's type. A letter not listed gives kUnmapped, on which Open
// refuses the whole table.
uint8_t MergeTypeOf(char type)
{
    switch (type) {
    case 'C':
    case 'M':
        return MergeType::kText;
    case 'D':
        return MergeType::kDate;
    case 'N':
    case 'F':
        return MergeType::kNumber;
    case 'L':
        return MergeType::kYesNo;
    default:
        return MergeType::kUnmapped;
    }
}

}  // namespace

std::unique_ptr<cDbaseTranslator> cDbaseTranslator::Open(const std::filesystem::path& path, std::string& why)
{
    dbtables::Problem problem;
    auto table = dbtables::cDbaseTable::Open(path, problem);
    if (!table) {
        why = problem.text;
        return nullptr;
    }
    const auto family = table->GetFamily();
    if (family != dbtables::cDbaseTable::Family::kDbase3 && family != dbtables::cDbaseTable::Family::kDbase4) {
        why = path.filename().string() + ": This is not a dBASE III/IV file.";
        return nullptr;
    }
    std::unique_ptr<cDbaseTranslator> translator(new cDbaseTranslator);
    uint16_t number = 0;
    for (const auto& field : table->Fields()) {
        const uint8_t type = MergeTypeOf(field.type);
        if (type == MergeType::kUnmapped) {
            why = path.filename().string() + ": field " + field.name + " is of a type the merge cannot read";
            return nullptr;
        }
        // Numbers start at 1, in table order; FieldText and IsMemo subtract 1 to find the
        // descriptor again.
        translator->fields_.push_back({++number, type, field.name});
    }
    // Moved only now, since the loop above walks the table's own fields.
    translator->table_ = std::move(table);
    return translator;
}

// Answers the record's number, 0 at the end of the table, or -1 on failure. A positive offset
// reads that record even if it is marked deleted, and moves the sequence: after LoadRecord(3),
// LoadRecord(0) goes on with record 4.
int64_t cDbaseTranslator::LoadRecord(int64_t offset)
{
    if (offset < 0 || offset > int64_t(table_->Count()))
        return -1;
    dbtables::Problem problem;
    if (offset > 0) {
        if (!table_->Read(uint32_t(offset - 1), record_, problem)) {
            Fail(problem.text);
            return -1;
        }
        next_ = uint32_t(offset);
        return offset;
    }
    // next_ is an index from 0, the answer a number from 1. With index 0 deleted and index 1 live,
    // the answer is 2 and next_ is 2, the index to try next.
    for (; next_ < table_->Count(); ++next_) {
        if (!table_->Read(next_, record_, problem)) {
            Fail(problem.text);
            return -1;
        }
        if (!dbtables::cDbaseTable::Deleted(record_))
            return ++next_;
    }
    return 0;
}

std::string cDbaseTranslator::FieldText(const cMergeField& field)
{
    const auto& descriptor = table_->Fields().at(field.number - 1u);
    std::string text;
    dbtables::Problem problem;
    // Reads from record_, so it gives the record LoadRecord read last.
    if (!table_->Text(descriptor, record_, text, problem)) {
        Fail(problem.text);
        return {};
    }
    return mergerules::Trimmed(text);
}

bool cDbaseTranslator::IsMemo(const cMergeField& field) const
{
    return table_->IsMemo(table_->Fields().at(field.number - 1u));
}
