// Paradox records for the merge.
#include "merge/ParadoxTranslator.h"

#include <charconv>
#include <cstdio>

namespace {

using Type = dbtables::cParadoxTable::Type;

// Turns a Paradox table into the fields, record offsets and field texts that the merge works with.
// Records are read from the table's chain as they are asked for and kept in memory, so going back
// to an earlier offset or restarting needs no second read. A field's text can be had once
// LoadRecord has made a record current.
uint8_t MergeTypeOf(uint8_t type)
{
    switch (Type(type)) {
    case Type::kAlpha:
        return MergeType::kText;
    case Type::kDate:
        return MergeType::kDate;
    case Type::kShort:
    case Type::kLong:
    case Type::kNumber:
        return MergeType::kNumber;
    case Type::kMoney:
        return MergeType::kMoney;
    case Type::kLogical:
        return MergeType::kYesNo;
    }
    // A field of another type stays in the list as unmapped, so the field numbers keep matching
    // the table's columns.
    return MergeType::kUnmapped;
}

// The shortest decimal text that reads back as the number, never with an
// exponent.
std::string DecimalText(double number)
{
    // Without an exponent the largest double takes 309 digits and the smallest ones stay below 330
    // characters, so 400 is enough.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

}  // namespace

std::unique_ptr<cParadoxTranslator> cParadoxTranslator::Open(const std::filesystem::path& path, std::string& why)
{
    dbtables::Problem problem;
    auto table = dbtables::cParadoxTable::Open(path, problem);
    if (!table) {
        why = problem.text;
        return nullptr;
    }
    std::unique_ptr<cParadoxTranslator> translator(new cParadoxTranslator);
    // Field numbers count from 1; FieldText takes 1 off again to find the column.
    uint16_t number = 0;
    for (const auto& field : table->Fields())
        translator->fields_.push_back({++number, MergeTypeOf(field.type), field.name});
    translator->table_ = std::move(table);
    return translator;
}

bool cParadoxTranslator::ReadUpTo(size_t count)
{
    std::string record;
    // Blocks that hold more records than the header counts are damage:
    // the header's count is what the merge offers.
    while (records_.size() < count && records_.size() < table_->Count() && !ended_) {
        dbtables::Problem problem;
        if (!table_->Next(record, problem)) {
            // Set at the table's end and after an error alike, so Next is not called again.
            ended_ = true;
            if (problem)
                Fail(problem.text);
            break;
        }
        records_.push_back(record);
    }
    return records_.size() >= count;
}

int64_t cParadoxTranslator::LoadRecord(int64_t offset)
{
    if (offset < 0)
        return -1;
    if (offset > 0) {
        if (!ReadUpTo(size_t(offset)))
            return -1;
        // Offset 3 makes index 2 current and sets next_ to 3, so a following call with 0 goes on
        // to record 4.
        current_ = size_t(offset) - 1;
        next_ = size_t(offset);
        return offset;
    }
    // 0 reports the plain end of the table, -1 a read that failed.
    if (!ReadUpTo(next_ + 1))
        return Failure().empty() ? 0 : -1;
    current_ = next_++;
    return int64_t(next_);
}

std::string cParadoxTranslator::FieldText(const cMergeField& field)
{
    const auto& descriptor = table_->Fields().at(field.number - 1u);
    const dbtables::Cell cell = table_->Value(descriptor, records_.at(current_));
    char date[32];
    switch (cell.kind) {
    case dbtables::Cell::Kind::kText:
        return mergerules::Trimmed(cell.text);
    case dbtables::Cell::Kind::kNumber:
        return DecimalText(cell.number);
    case dbtables::Cell::Kind::kDate:
        std::snprintf(date, sizeof date, "%04d%02d%02d", cell.year, cell.month, cell.day);
        return date;
    case dbtables::Cell::Kind::kLogical:
        return cell.yes ? "T" : "F";
    case dbtables::Cell::Kind::kEmpty:
        break;
    }
    return {};
}
