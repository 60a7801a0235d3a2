// The pending field store: entries loaded from the engine, staged and
// pending edits, name checks, and the ordered, transactional apply.
#include "structure/PendingFieldStore.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "structure/Constants.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

using namespace structure;

namespace {

// The types whose format choice is a case option.
constexpr uint16_t kCaseTypes = eng::fieldtype::kText | eng::fieldtype::kKeyword | eng::fieldtype::kYesNo;
constexpr uint8_t kSeparatorOn = 1;
constexpr char kStrictMark = '!';
// DescribeValues cuts its finished text to this many bytes, so a long value list can lose its end,
// the required mark included.
constexpr size_t kCellTextLimit = 255;

// Compares whole blocks byte for byte, so a change of type, format choice, decimals or separator
// counts alike. HasChanges and both apply paths use it to tell a pending block from the committed
// one.
bool SameTypeBlock(const eng::FieldFormat& a, const eng::FieldFormat& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

cPendingFieldStore::cPendingFieldStore(cEngineSession& session) : cEngineDatabase(session)
{
    // The questions below are answered from the entries, not the engine, so they are filled before
    // anyone can ask. A failed load leaves the constructor as an exception.
    ReloadAll();
}

cPendingFieldStore::~cPendingFieldStore() = default;

// ---- Field questions ------------------------------------------------------

uint16_t cPendingFieldStore::GetFieldType(eng::FieldId field)
{
    // The pending type, which can differ from the engine's until an apply. A staged type is not
    // seen here; StagedTypeBlock gives that one.
    return Require(field).typeBlock.type;
}

eng::Status cPendingFieldStore::GetFieldName(eng::FieldId field, std::span<char> buffer)
{
    if (buffer.empty())
        return eng::status::kNoMemory;
    const std::string& name = Require(field).name.Bytes();
    // One byte is kept back for the closing zero. A name that does not fit is cut, not refused:
    // "Amount" in a buffer of 4 becomes "Amo", still with kOk.
    const size_t length = std::min(name.size(), buffer.size() - 1);
    std::copy_n(name.data(), length, buffer.data());
    buffer[length] = 0;
    return eng::status::kOk;
}

eng::Status cPendingFieldStore::AssignFieldName(eng::FieldId field, cString& name)
{
    name = Require(field).name;
    return eng::status::kOk;
}

cString cPendingFieldStore::GetFieldNameString(eng::FieldId field)
{
    return Require(field).name;
}

eng::FieldId cPendingFieldStore::GetFieldIdAt(uint16_t index)
{
    // The index runs over all entries in their present sort order, those marked deleted included,
    // so PendingCount is not its upper bound.
    if (index >= entries_.size())
        CheckEngineStatus(GetSession().GetSessionNumber(), eng::status::kFieldRefused);
    return entries_[index]->fieldId;
}

// ---- Entries --------------------------------------------------------------

uint16_t cPendingFieldStore::PendingCount() const
{
    // New fields count and deleted ones do not, which gives the number of fields there will be
    // after Apply.
    return uint16_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->deleted; }));
}

// Deleted entries are found too, as they stay in the list until Apply succeeds. The pointer
// survives a sort, which moves only the owning pointers, but not a reload or the removal of the
// entry.
cPendingFieldEntry* cPendingFieldStore::FindEntry(eng::FieldId field) const
{
    for (const auto& entry : entries_)
        if (entry->fieldId == field)
            return entry.get();
    return nullptr;
}

cPendingFieldEntry& cPendingFieldStore::Require(eng::FieldId field) const
{
    cPendingFieldEntry* entry = FindEntry(field);
    // An unknown id has to leave through CheckEngineStatus as an exception, because the entry is
    // dereferenced right after. Callers of Require therefore need no null check.
    if (!entry)
        CheckEngineStatus(GetSession().GetSessionNumber(), eng::status::kFieldRefused);
    return *entry;
}

// Sets the committed and the pending side alike from the engine, so pending edits of these values
// are lost. The flags, the position and the staged values stay. Pattern, marked, display and
// program texts are missing here because they come from records that hold them for all fields at
// once.
void cPendingFieldStore::LoadEntry(cPendingFieldEntry& entry)
{
    // The engine's name, not the entry's: the base's string forms ask the
    // store again.
    std::array<char, kFieldNameBuffer> name{};
    cEngineDatabase::GetFieldName(entry.fieldId, name);
    entry.committedName = name.data();
    cEngineDatabase::GetFieldFormat(entry.fieldId, entry.committedType);
    entry.name = entry.committedName;
    entry.typeBlock = entry.committedType;
    entry.choice = GetFieldChoice(entry.fieldId);
    entry.required = IsFieldRequired(entry.fieldId);
    entry.texts[size_t(eFieldText::kLong)] = GetFieldHelp(entry.fieldId);
    entry.texts[size_t(eFieldText::kValues)] = GetValueLines(entry.fieldId);
}

// Pairs each text column with its option record: pattern with A, display with C, the rest with B.
// WriteOptionTexts makes the same choice when writing, and the two must agree or texts would land
// in another column's record.
std::unique_ptr<cEngineRecord> cPendingFieldStore::ReadOptionTexts(eFieldText column)
{
    switch (column) {
    case eFieldText::kPattern:
        return ReadOptionRecordA();
    case eFieldText::kDisplay:
        return ReadOptionRecordC();
    default:
        return ReadOptionRecordB();
    }
}

void cPendingFieldStore::LoadOptionTexts(eFieldText column)
{
    std::unique_ptr<cEngineRecord> record = ReadOptionTexts(column);
    // One record read serves all entries. New ones are skipped because the engine does not know
    // their provisional ids yet.
    for (const auto& entry : entries_)
        if (!entry->isNew)
            record->GetFieldText(entry->fieldId, entry->texts[size_t(column)]);
}

void cPendingFieldStore::LoadPrograms()
{
    uint16_t first = 0;
    uint16_t second = 0;
    std::unique_ptr<cEngineRecord> table = ReadFieldTable(first, second);
    // The two words read with the table are kept, since WritePrograms hands them back to the
    // engine when it writes the table.
    programWords_ = {first, second};
    for (const auto& entry : entries_)
        if (!entry->isNew)
            table->GetFieldText(entry->fieldId, entry->texts[size_t(eFieldText::kProgram)]);
}

// Replaces the whole list, and with it pending and staged edits, new fields and deletion marks. It
// ends with either a complete list or an empty one: a failure halfway clears what was loaded and
// passes the exception on.
void cPendingFieldStore::ReloadAll()
{
    entries_.clear();
    try {
        const uint16_t count = GetFieldCount();
        for (uint16_t index = 0; index < count; ++index) {
            auto entry = std::make_unique<cPendingFieldEntry>();
            // The base's version is named outright because the store's own GetFieldIdAt would look
            // in the list that is just being built.
            entry->fieldId = cEngineDatabase::GetFieldIdAt(index);
            entry->position = index;
            LoadEntry(*entry);
            entries_.push_back(std::move(entry));
        }
        // The option records and the field table are read only when there is a field to take texts
        // from, and only after the loop, as they fill entries that must already exist.
        if (count) {
            LoadOptionTexts(eFieldText::kPattern);
            LoadOptionTexts(eFieldText::kMarked);
            LoadOptionTexts(eFieldText::kDisplay);
            LoadPrograms();
        }
    } catch (...) {
        entries_.clear();
        throw;
    }
}

void cPendingFieldStore::AddPendingField(eng::FieldId field, const cString& name, const eng::FieldFormat& typeBlock,
                                         uint16_t choice)
{
    auto entry = std::make_unique<cPendingFieldEntry>();
    // This id is provisional: it serves to address the entry in the store until TakeCommitted
    // replaces it with the one the engine gave. The committed name and type stay at their
    // defaults, as the engine has nothing for this field yet.
    entry->fieldId = field;
    entry->name = name;
    entry->typeBlock = typeBlock;
    entry->choice = choice;
    entry->isNew = true;
    entry->position = uint16_t(entries_.size());
    entries_.push_back(std::move(entry));
}

void cPendingFieldStore::MarkDeleted(eng::FieldId field)
{
    // Only a mark: the entry keeps its values and can still be asked about. DiscardFieldChanges
    // takes the mark back, and Apply removes the field.
    Require(field).deleted = true;
}

void cPendingFieldStore::DiscardFieldChanges()
{
    // Undoes additions and deletions only. New names and types of existing fields stay pending,
    // and staged values stay staged.
    std::erase_if(entries_, [](const auto& entry) { return entry->isNew; });
    for (const auto& entry : entries_)
        entry->deleted = false;
}

// ---- Staged values --------------------------------------------------------

void cPendingFieldStore::StageName(eng::FieldId field, const cString& name)
{
    Require(field).stagedName = name;
}

void cPendingFieldStore::StageType(eng::FieldId field, uint16_t type)
{
    // Starts from the block staged so far, so an earlier staged format survives a change of type.
    eng::FieldFormat block = StagedTypeBlock(field);
    // A field that becomes a number starts with -1, which DescribeFormat treats as no set number
    // of decimals. Going from number to number keeps the decimals already chosen.
    if (!(block.type & eng::fieldtype::kNumber) && (type & eng::fieldtype::kNumber))
        block.decimals = -1;
    block.type = type;
    Require(field).stagedType = block;
}

const cString& cPendingFieldStore::StagedName(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    // The reference points into the entry, so it must not be kept across a new staging, commit or
    // discard of this name.
    return entry.stagedName ? *entry.stagedName : entry.name;
}

eng::FieldFormat cPendingFieldStore::StagedTypeBlock(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    return entry.stagedType ? *entry.stagedType : entry.typeBlock;
}

void cPendingFieldStore::StageTypeBlock(eng::FieldId field, const eng::FieldFormat& block)
{
    // Takes the block as given, without the reset of the decimals that StageType does.
    Require(field).stagedType = block;
}

void cPendingFieldStore::StageText(eng::FieldId field, eFieldText column, const cString& text)
{
    Require(field).stagedTexts[size_t(column)] = text;
}

const cString& cPendingFieldStore::StagedText(eng::FieldId field, eFieldText column) const
{
    const cPendingFieldEntry& entry = Require(field);
    const auto& staged = entry.stagedTexts[size_t(column)];
    // An empty staged text still counts as staged: clearing a text shows it as empty and does not
    // fall back to the pending one. Only a column with nothing staged does.
    return staged ? *staged : entry.Text(column);
}

void cPendingFieldStore::StageChoice(eng::FieldId field, uint16_t choice)
{
    Require(field).stagedChoice = choice;
}

uint16_t cPendingFieldStore::StagedChoice(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    // A staged 0 is a choice too and hides the pending one, which is why the staged value is
    // optional and not tested for zero.
    return entry.stagedChoice.value_or(entry.choice);
}

void cPendingFieldStore::StageRequired(eng::FieldId field, bool required)
{
    Require(field).stagedRequired = required;
}

bool cPendingFieldStore::StagedRequired(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    return entry.stagedRequired.value_or(entry.required);
}

void cPendingFieldStore::CommitStagedTypeBlocks()
{
    // The exchange takes the staged block and clears it in one step, so a second call changes
    // nothing. Staged values of other kinds are left waiting, unlike in CommitStaged.
    for (const auto& entry : entries_)
        if (auto staged = std::exchange(entry->stagedType, std::nullopt))
            entry->typeBlock = *staged;
}

void cPendingFieldStore::CommitStagedTexts(eFieldText column)
{
    for (const auto& entry : entries_)
        if (auto staged = std::exchange(entry->stagedTexts[size_t(column)], std::nullopt))
            entry->texts[size_t(column)] = *staged;
}

void cPendingFieldStore::CommitStagedChoices()
{
    for (const auto& entry : entries_)
        if (auto staged = std::exchange(entry->stagedChoice, std::nullopt))
            entry->choice = *staged;
}

void cPendingFieldStore::CommitStagedRequired()
{
    for (const auto& entry : entries_)
        if (auto staged = std::exchange(entry->stagedRequired, std::nullopt))
            entry->required = *staged;
}

// Takes over names and type blocks only, then clears the staged values of all kinds. Staged texts,
// choices and required marks that are to be kept must go through their own commit methods first.
void cPendingFieldStore::CommitStaged()
{
    for (const auto& entry : entries_) {
        if (entry->stagedName)
            entry->name = *entry->stagedName;
        if (entry->stagedType)
            entry->typeBlock = *entry->stagedType;
    }
    DiscardStaged();
}

void cPendingFieldStore::DiscardStaged()
{
    for (const auto& entry : entries_) {
        entry->stagedName.reset();
        entry->stagedType.reset();
        // Assigning an empty array resets the staged text of each column at once.
        entry->stagedTexts = {};
        entry->stagedChoice.reset();
        entry->stagedRequired.reset();
    }
}

// ---- Cell texts -------------------------------------------------------------

cString cPendingFieldStore::TypeText(eng::FieldId field) const
{
    return cString(kGroupTypeNames, Require(field).typeBlock.type);
}

cString cPendingFieldStore::FormatText(eng::FieldId field) const
{
    return DescribeFormat(Require(field).typeBlock);
}

cString cPendingFieldStore::DescribeFormat(const eng::FieldFormat& block)
{
    cString text;
    // The format choice has a wording here only for the case types; for other types it is left
    // out.
    if ((block.type & kCaseTypes) && block.formatChoice)
        text.Append(cString(kGroupFormatChoices, block.formatChoice));
    if (block.type == eng::fieldtype::kNumber && block.decimals != -1) {
        if (!text.IsEmpty())
            text.Append(cString(kGroupFieldMessages, msg::kFormatSeparator));
        // The strings are numbered from 1 while decimals count from 0: 0 decimals takes string 1,
        // and 2 decimals takes string 3. The value -1 was ruled out above, so string 0 is not
        // asked for.
        text.Append(cString(kGroupDecimals, uint16_t(block.decimals + 1)));
    }
    if ((block.type & (eng::fieldtype::kNumber | eng::fieldtype::kMoney)) && block.separator == kSeparatorOn) {
        const cString mark(kGroupFieldMessages, msg::kThousandsMark);
        // The mark starts with its separator, which has nothing to part
        // when it comes first.
        text.Append(text.IsEmpty() && mark.Length() ? cString(mark.Text() + 1) : mark);
    }
    return text;
}

cString cPendingFieldStore::MarkedText(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    return DescribeValues(entry.Text(eFieldText::kMarked), entry.required);
}

cString cPendingFieldStore::DescribeValues(const cString& marked, bool required)
{
    cString text;
    // A leading mark is replaced by the strict wording: "!A; B" shows as that prefix followed by
    // "A; B". Without the mark the list is shown as it is.
    if (marked.Text()[0] == kStrictMark) {
        text = cString(kGroupFieldMessages, msg::kStrictPrefix);
        text.Append(marked.Text() + 1);
    } else {
        text = marked;
    }
    if (required) {
        if (!text.IsEmpty())
            text.Append("; ");
        text.Append(cString(kGroupFieldMessages, msg::kRequiredMark));
    }
    return cString(text.Bytes().substr(0, kCellTextLimit));
}

cString cPendingFieldStore::ChoiceText(eng::FieldId field) const
{
    const uint16_t choice = Require(field).choice;
    if (!choice)
        return cString();
    // Choices 2 and 3 have wordings of their own; any other choice but 0 shows as plainly indexed.
    const uint16_t number = choice == 2 ? msg::kChoiceIndexedWarned : choice == 3 ? msg::kChoiceIndexedWords
                                                                                  : msg::kChoiceIndexed;
    return cString(kGroupFieldMessages, number);
}

cString cPendingFieldStore::PatternText(eng::FieldId field)
{
    const cString& pattern = Require(field).Text(eFieldText::kPattern);
    if (pattern.IsEmpty())
        return cString();
    const uint16_t code = GetPatternCode(pattern.Text());
    // Code 1 takes the first named pattern's string and code 3 the one two further on. Code 0
    // means the pattern has no name, so its own text is shown.
    return code ? cString(kGroupFieldMessages, uint16_t(msg::kNamedPatternBase + code - 1)) : pattern;
}

// Gives the number a program starts with, after an optional '<' or '>' and then an optional '#'.
// "<#12" gives 12; a program without a leading number, an empty one and null give 0 and so sort
// first.
uint16_t cPendingFieldStore::ProgramOrder(const char* program)
{
    if (!program)
        return 0;
    if (*program == '<' || *program == '>')
        ++program;
    if (*program == '#')
        ++program;
    uint32_t number = 0;
    for (; *program >= '0' && *program <= '9'; ++program)
        number = std::min<uint32_t>(number * 10 + uint32_t(*program - '0'), 0xFFFF);
    return uint16_t(number);
}

// Reorders the entries themselves, so GetFieldIdAt and the order in which CreateNew makes fields
// follow the sort. Positions are not changed, which lets kPosition bring the earlier order back.
void cPendingFieldStore::SortEntries(eRowOrder order)
{
    const eng::SessionNumber sn = GetSession().GetSessionNumber();
    auto byName = [sn](const cPendingFieldEntry& a, const cPendingFieldEntry& b) {
        int16_t compared = 0;
        eng::EngCompareText(sn, a.name.Text(), b.name.Text(), compared);
        return compared < 0;
    };
    // The first three characters of a text, as the rows are told apart.
    auto head = [](const cString& text) { return text.Bytes().substr(0, 3); };
    auto key = [&](const cPendingFieldEntry& entry) -> std::string {
        switch (order) {
        case eRowOrder::kType:
            return head(TypeText(entry.fieldId));
        case eRowOrder::kChoice:
            return head(ChoiceText(entry.fieldId));
        // An order without a key of its own gives equal empty keys, so the names decide.
        default:
            return std::string();
        }
    };
    // Each sort has its own comparison: nothing outlives the call.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const auto& a, const auto& b) {
        switch (order) {
        case eRowOrder::kPosition:
            return a->position < b->position;
        case eRowOrder::kName:
            return byName(*a, *b);
        case eRowOrder::kProgram: {
            const uint16_t left = ProgramOrder(a->Text(eFieldText::kProgram).Text());
            const uint16_t right = ProgramOrder(b->Text(eFieldText::kProgram).Text());
            return left != right ? left < right : byName(*a, *b);
        }
        default: {
            const std::string left = key(*a);
            const std::string right = key(*b);
            return left != right ? left < right : byName(*a, *b);
        }
        }
    });
}

// ---- Properties ---------------------------------------------------------------

void cPendingFieldStore::ReloadProperty(eFieldProperty property)
{
    // Gives up the pending edits of one property by reading it from the engine again. The four
    // text properties reload just their column; the others go through LoadEntry, which also resets
    // names, choices, required marks, help and value lines.
    switch (property) {
    case eFieldProperty::kMarked:
        LoadOptionTexts(eFieldText::kMarked);
        break;
    case eFieldProperty::kPattern:
        LoadOptionTexts(eFieldText::kPattern);
        break;
    case eFieldProperty::kDisplay:
        LoadOptionTexts(eFieldText::kDisplay);
        break;
    case eFieldProperty::kProgram:
        LoadPrograms();
        break;
    default:
        for (const auto& entry : entries_) {
            if (entry->isNew)
                continue;
            // Only the type's bits stay: the rest of the block is the
            // format, which a name and type change leaves as it was.
            const uint16_t type = entry->typeBlock.type;
            // LoadEntry overwrites the pending block, so the type has to be saved before this
            // call. A field changed from text to number keeps its number type but gets the
            // engine's format back.
            LoadEntry(*entry);
            if (property == eFieldProperty::kFormat)
                entry->typeBlock.type = type;
        }
    }
}

// Writes one property of the existing fields as a single engine change. A refusal comes back as a
// status, with the field when it is known, and an exception is passed on; in both cases the engine
// changes are abandoned and the entries keep their edits for another try.
eng::Status cPendingFieldStore::ApplyProperty(eFieldProperty property, eng::FieldId* refusedField)
{
    eng::Status status = eng::status::kOk;
    BeginDesignChanges();
    try {
        WriteProperty(property, refusedField, status);
        if (status) {
            AbandonDesignChanges();
            return status;
        }
        CommitDesignChanges();
    } catch (...) {
        AbandonDesignChanges();
        throw;
    }
    for (const auto& entry : entries_)
        entry->committedType = entry->typeBlock;
    return status;
}

void cPendingFieldStore::WriteProperty(eFieldProperty property, eng::FieldId* refusedField, eng::Status& status)
{
    switch (property) {
    // Marked values, required marks and value lines belong to one property. The texts go first,
    // and if they are refused the other two are not sent.
    case eFieldProperty::kMarked:
        status = WriteOptionTexts(eFieldText::kMarked, refusedField);
        if (status)
            return;
        for (const auto& entry : entries_)
            if (!entry->isNew && !entry->deleted) {
                SetFieldRequired(entry->fieldId, entry->required);
                SetValueLines(entry->fieldId, entry->Text(eFieldText::kValues));
            }
        return;
    case eFieldProperty::kPattern:
    case eFieldProperty::kDisplay:
        status = WriteOptionTexts(property == eFieldProperty::kPattern ? eFieldText::kPattern : eFieldText::kDisplay,
                                  refusedField);
        return;
    case eFieldProperty::kProgram: {
        uint16_t number = 0;
        eng::FieldId field = 0;
        WritePrograms(status, field, number);
        // The field is passed on whatever the status is, so the caller should look at it only
        // after a refusal.
        if (refusedField)
            *refusedField = field;
        return;
    }
    default:
        break;
    }
    for (const auto& entry : entries_) {
        if (entry->isNew || entry->deleted)
            continue;
        switch (property) {
        case eFieldProperty::kFormat:
            // Only fields whose block differs from the committed one are sent, so an apply leaves
            // untouched formats alone.
            if (!SameTypeBlock(entry->typeBlock, entry->committedType))
                SetFieldTypeBlock(entry->fieldId, entry->typeBlock);
            break;
        case eFieldProperty::kChoice:
            // No committed choice is kept in the entry, so the engine is asked for its present one
            // to avoid sending an unchanged choice.
            if (entry->choice != GetFieldChoice(entry->fieldId))
                SetFieldChoice(entry->fieldId, entry->choice);
            break;
        case eFieldProperty::kLong:
            SetFieldHelp(entry->fieldId, entry->Text(eFieldText::kLong));
            break;
        default:
            break;
        }
    }
}

eng::Status cPendingFieldStore::WriteOptionTexts(eFieldText column, eng::FieldId* refusedField)
{
    // The present record is read first and then changed, so fields that are skipped below keep the
    // text they have in it.
    std::unique_ptr<cEngineRecord> record = ReadOptionTexts(column);
    for (const auto& entry : entries_)
        if (!entry->isNew && !entry->deleted)
            record->SetFieldText(entry->fieldId, entry->Text(column).Bytes());
    if (column == eFieldText::kPattern)
        return WriteOptionRecordA(*record);
    const eng::Status status =
        column == eFieldText::kDisplay ? WriteOptionRecordC(*record) : WriteOptionRecordB(*record);
    // This status alone comes with a field, taken from the session's last error straight after the
    // write. For other refusals, and for patterns, refusedField stays as the caller set it.
    if (status == eng::status::kOptionRecordRefused && refusedField) {
        eng::ErrorRecord error;
        eng::EngGetLastError(GetSession().GetSessionNumber(), &error);
        *refusedField = error.detailA;
    }
    return status;
}

void cPendingFieldStore::WritePrograms(uint16_t& result, eng::FieldId& field, uint16_t& number)
{
    uint16_t first = 0;
    uint16_t second = 0;
    std::unique_ptr<cEngineRecord> table = ReadFieldTable(first, second);
    // The staged program is written where there is one, otherwise the pending one. A refused
    // program thus never has to enter the entry; CommitStagedTexts takes it over separately.
    for (const auto& entry : entries_)
        if (!entry->isNew && !entry->deleted)
            table->SetFieldText(entry->fieldId, StagedText(entry->fieldId, eFieldText::kProgram).Bytes());
    // The words sent are those kept by LoadPrograms, not the two just read with the table.
    WriteFieldTable(*table, result, field, number, programWords_[0], programWords_[1]);
}

// ---- Names ----------------------------------------------------------------

cString cPendingFieldStore::CleanName(const char* typed)
{
    std::string cleaned;
    for (const char* c = typed ? typed : ""; *c; ++c) {
        // A space is dropped at the start and after another space; the one space that may remain
        // at the end goes after the loop. "  Last   name " becomes "Last name", and null or
        // nothing but spaces becomes an empty name.
        if (*c == ' ' && (cleaned.empty() || cleaned.back() == ' '))
            continue;
        cleaned.push_back(*c);
    }
    if (!cleaned.empty() && cleaned.back() == ' ')
        cleaned.pop_back();
    return cString(cleaned);
}

eng::FieldId cPendingFieldStore::FindPendingName(const cString& name, eng::FieldId except) const
{
    // Deleted fields give their names free at once, and the excepted field may keep its own or
    // change only its case. 0 means the name is not taken.
    for (const auto& entry : entries_)
        if (!entry->deleted && entry->fieldId != except && SameNameIgnoringCase(entry->name.Bytes(), name.Bytes()))
            return entry->fieldId;
    return 0;
}

uint16_t cPendingFieldStore::RefuseName(eng::FieldId field, const cString& name)
{
    using namespace structure::msg;
    if (name.IsEmpty())
        return kNameEmpty;
    if (name.Length() > structure::kNameEditLimit)
        return kNameRefused;
    if (FindPendingName(name, field))
        return kNameInUse;
    // The pending names decide what is in use: the engine's own names may be
    // given up by this apply, so only its refusal of the text itself counts.
    const eng::FieldId known = field < structure::kFirstNewFieldId ? field : 0;
    if (CheckFieldName(known, name.Text()) == eng::status::kNameInvalid)
        return kNameRefused;
    return 0;
}

// ---- Applying -------------------------------------------------------------

bool cPendingFieldStore::HasChanges() const
{
    // Looks at additions, deletions, names and type blocks, the things Apply writes. Staged
    // values, texts, choices and required marks do not count here.
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) {
        return e->isNew || e->deleted || !(e->name == e->committedName) ||
               !SameTypeBlock(e->typeBlock, e->committedType);
    });
}

// The order matters: deletions free names for the renames, and renames free names for the new
// fields. If a step throws, the engine changes are abandoned and the entries still hold the edits,
// because TakeCommitted runs only after the commit.
bool cPendingFieldStore::Apply()
{
    // A field both added and deleted before the apply cancels out and does not count. This is
    // worked out first because TakeCommitted clears the marks it depends on.
    const bool structureChanged =
        std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->isNew != e->deleted; });
    BeginDesignChanges();
    std::vector<eng::FieldId> createdIds;
    try {
        RemoveDeleted();
        RenameChanged();
        RetypeChanged();
        createdIds = CreateNew();
        CommitDesignChanges();
    } catch (...) {
        AbandonDesignChanges();
        throw;
    }
    TakeCommitted(createdIds);
    return structureChanged;
}

void cPendingFieldStore::RemoveDeleted()
{
    for (const auto& entry : entries_)
        if (entry->deleted && !entry->isNew)
            CheckEngineStatus(GetSession().GetSessionNumber(), SetStructureWord(entry->fieldId));
}

// The names go to the engine together (option record D), so that two
// fields may swap names; deleted fields are gone by now and new ones are
// made later with their names.
void cPendingFieldStore::RenameChanged()
{
    const bool renamed = std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->deleted && !entry->isNew && !(entry->name == entry->committedName);
    });
    if (!renamed)
        return;
    std::unique_ptr<cEngineRecord> names = ReadOptionRecordD();
    // All remaining names are set, not just the changed ones, so the record describes the complete
    // final naming.
    for (const auto& entry : entries_)
        if (!entry->deleted && !entry->isNew)
            names->SetFieldText(entry->fieldId, entry->name.Bytes());
    WriteOptionRecordD(*names);
}

void cPendingFieldStore::RetypeChanged()
{
    for (const auto& entry : entries_)
        if (!entry->deleted && !entry->isNew && !SameTypeBlock(entry->typeBlock, entry->committedType))
            SetFieldTypeBlock(entry->fieldId, entry->typeBlock);
}

std::vector<eng::FieldId> cPendingFieldStore::CreateNew()
{
    std::vector<eng::FieldId> created;
    for (const auto& entry : entries_) {
        if (!entry->isNew || entry->deleted)
            continue;
        eng::FieldId id = 0;
        CheckEngineStatus(GetSession().GetSessionNumber(),
                          CopyStructure(entry->name.Text(), entry->fieldId, entry->typeBlock, id));
        // The ids are collected in entry order, without their entries; TakeCommitted relies on
        // this order, so the list must not be sorted in between.
        created.push_back(id);
    }
    return created;
}

void cPendingFieldStore::TakeCommitted(const std::vector<eng::FieldId>& createdIds)
{
    // Deleted entries must go first: CreateNew made no id for those that were also new. With new
    // fields X, deleted, and Y, the single id then goes to Y.
    std::erase_if(entries_, [](const auto& entry) { return entry->deleted; });
    auto created = createdIds.begin();
    for (const auto& entry : entries_) {
        if (entry->isNew) {
            entry->fieldId = *created++;
            entry->isNew = false;
        }
        // What was pending is now what the engine has, so HasChanges answers false until the next
        // edit.
        entry->committedName = entry->name;
        entry->committedType = entry->typeBlock;
    }
}
