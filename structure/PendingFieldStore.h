// cPendingFieldStore: the definition of every field of the open database
// while the structure editor runs. It answers the database's field
// questions (type, name, id at an index) from its own entries, so every
// dialog that asks for field names sees the pending ones. Values live on
// three levels:
//
//   engine    the committed definition
//   pending   each entry's value, changed by the dialogs
//   staged    a dialog's edits not yet confirmed (StageName, StageType);
//             CommitStaged makes them pending, DiscardStaged drops them
//
// Apply brings the pending definition into the engine in one design
// transaction, in this order:
//   1. the fields marked deleted that the engine has are removed;
//   2. every renamed field takes a placeholder name, then its new one, so
//      that names may be swapped;
//   3. every field whose type block changed gets it;
//   4. the new fields are made;
//   5. the transaction is committed.
// A failure at any step undoes the whole transaction: the engine keeps the
// structure it had, and the entries keep the pending definition (the ids of
// fields made before the failure are never taken), so the user may mend it
// and apply again. Only a commit that succeeded makes the entries the
// committed definition.
//
// The other properties (format, validation, index choice, input template,
// help text, program, value list and required mark) move the same way, but
// each reaches the engine on its own: the field table applies a property
// (ApplyProperty) right after its dialog changed it, in a design
// transaction of its own, and reads it back from the engine
// (ReloadProperty) when that fails.
//
// Invariants:
//   1. Ids at or above structure::kFirstNewFieldId belong to new entries.
//   2. An entry's committed name and type are what the engine holds, as of
//      construction, ReloadAll or the last Apply.
#pragma once

#include "engine/EngineDatabase.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class cEngineSession;

// The text properties of a field.
enum class eFieldText : uint8_t {
    kMarked,   // the validation text; "!" first makes it strict
    kPattern,  // the input template
    kLong,     // the help text
    kProgram,  // the field's formula
    kValues,   // the value list, a value a line
    kDisplay,  // the display text of a text field
};
inline constexpr size_t kFieldTextCount = 6;

// The orders the field table shows its rows in.
enum class eRowOrder : uint16_t { kPosition, kType, kChoice, kProgram, kName };

// What the field table applies and reloads as one.
enum class eFieldProperty : uint8_t { kFormat, kMarked, kChoice, kPattern, kLong, kProgram, kDisplay };

struct cPendingFieldEntry {
    eng::FieldId fieldId = 0;
    // The index of the field when the store was built, or of the entry
    // when it was added.
    uint16_t position = 0;
    cString name;
    eng::FieldFormat typeBlock;
    uint16_t choice = 0;
    bool isNew = false;
    bool deleted = false;
    std::array<cString, kFieldTextCount> texts;
    bool required = false;
    std::optional<cString> stagedName;
    std::optional<eng::FieldFormat> stagedType;
    std::array<std::optional<cString>, kFieldTextCount> stagedTexts;
    std::optional<uint16_t> stagedChoice;
    std::optional<bool> stagedRequired;

    const cString& Text(eFieldText column) const { return texts[size_t(column)]; }
    cString committedName;
    eng::FieldFormat committedType;
};

class cPendingFieldStore : public cEngineDatabase {
public:
    // Reads every field of the session's database.
    explicit cPendingFieldStore(cEngineSession& session);
    ~cPendingFieldStore() override;

    KS_CLASS_IDENTITY(cPendingFieldStore, cEngineDatabase)

    // ---- The database's field questions, answered from the entries ------

    uint16_t GetFieldType(eng::FieldId field) override;
    eng::Status GetFieldName(eng::FieldId field, std::span<char> buffer) override;
    eng::Status AssignFieldName(eng::FieldId field, cString& name) override;
    cString GetFieldNameString(eng::FieldId field) override;
    eng::FieldId GetFieldIdAt(uint16_t index) override;

    // ---- Entries ----------------------------------------------------------

    // Every entry, the deleted ones included, in display order.
    const std::vector<std::unique_ptr<cPendingFieldEntry>>& Entries() const { return entries_; }
    // The entries not marked deleted.
    uint16_t PendingCount() const;
    cPendingFieldEntry* FindEntry(eng::FieldId field) const;
    // Reads the whole definition from the engine again; fields added or
    // deleted since are forgotten. A failure empties the store and passes
    // the exception on.
    virtual void ReloadAll();

    void AddPendingField(eng::FieldId field, const cString& name, const eng::FieldFormat& typeBlock,
                         uint16_t choice);
    void MarkDeleted(eng::FieldId field);
    // New entries are dropped, the others lose their deleted mark.
    void DiscardFieldChanges();

    // ---- Staged values -----------------------------------------------------

    void StageName(eng::FieldId field, const cString& name);
    // A new type: taking a number type sets the list index (decimals) to
    // none when the type had no number bit before.
    void StageType(eng::FieldId field, uint16_t type);
    // The staged value, else the pending one.
    const cString& StagedName(eng::FieldId field) const;
    eng::FieldFormat StagedTypeBlock(eng::FieldId field) const;
    void StageTypeBlock(eng::FieldId field, const eng::FieldFormat& block);
    void StageText(eng::FieldId field, eFieldText column, const cString& text);
    const cString& StagedText(eng::FieldId field, eFieldText column) const;
    void StageChoice(eng::FieldId field, uint16_t choice);
    uint16_t StagedChoice(eng::FieldId field) const;
    void StageRequired(eng::FieldId field, bool required);
    bool StagedRequired(eng::FieldId field) const;
    // Names and type blocks staged become pending.
    void CommitStaged();
    void CommitStagedTypeBlocks();
    void CommitStagedTexts(eFieldText column);
    void CommitStagedChoices();
    void CommitStagedRequired();
    // Every staged value is dropped.
    void DiscardStaged();

    // ---- Cell texts of the field table -------------------------------------

    cString TypeText(eng::FieldId field) const;
    // The format choice, the decimals and the separator mark in words.
    cString FormatText(eng::FieldId field) const;
    static cString DescribeFormat(const eng::FieldFormat& block);
    // The validation text, a strict one with its mark in words, and the
    // required mark.
    cString MarkedText(eng::FieldId field) const;
    static cString DescribeValues(const cString& marked, bool required);
    cString ChoiceText(eng::FieldId field) const;
    // The input template, or the engine's name for one it knows.
    cString PatternText(eng::FieldId field);
    // The statement number a program text names: after an optional "<" or
    // ">" and an optional "#", the digits that follow; 0 when none do.
    static uint16_t ProgramOrder(const char* program);

    // Reorders the entries; ties of type, index or statement number go by
    // name, names as the engine compares them.
    void SortEntries(eRowOrder order);

    // ---- Properties -------------------------------------------------------

    // The pending values of the property, read from the engine again.
    virtual void ReloadProperty(eFieldProperty property);
    // Writes the pending values of the property for every field in one
    // design transaction; a failure leaves the engine as it was and passes
    // the exception on. A validation text the engine refuses answers
    // status::kOptionRecordRefused, with the field in `refusedField`.
    eng::Status ApplyProperty(eFieldProperty property, eng::FieldId* refusedField = nullptr);
    // The statement numbers of the record-entry and record-exit programs.
    uint16_t ProgramWord(size_t which) const { return programWords_[which]; }
    void SetProgramWords(uint16_t first, uint16_t second) { programWords_ = {first, second}; }
    // Checks the programs (staged, else pending) as a whole and, when they pass, stores
    // them with the statement numbers: `result` 0, else the engine's check
    // status with the failing field and number.
    void WritePrograms(uint16_t& result, eng::FieldId& field, uint16_t& number);

    // ---- Names --------------------------------------------------------------

    // The name as the user meant it: blanks trimmed at both ends and each
    // run of blanks inside reduced to one.
    static cString CleanName(const char* typed);
    // The text of group structure::kGroupFieldMessages that refuses the
    // cleaned name for the field (0: a field still to be added), or 0 when
    // the name may be given: empty, used by another pending field, or a
    // name the engine refuses (too long, control characters).
    uint16_t RefuseName(eng::FieldId field, const cString& name);
    // The pending field (not deleted, other than `except`) of the name,
    // compared as the engine compares names; 0 when none.
    eng::FieldId FindPendingName(const cString& name, eng::FieldId except) const;

    // ---- Applying ---------------------------------------------------------

    // True when something pending differs from what the engine holds.
    bool HasChanges() const;
    // Brings the pending definition into the engine (see the top of the
    // file); true when fields were added or removed.
    bool Apply();

private:
    cPendingFieldEntry& Require(eng::FieldId field) const;
    void LoadEntry(cPendingFieldEntry& entry);
    std::unique_ptr<cEngineRecord> ReadOptionTexts(eFieldText column);
    void LoadOptionTexts(eFieldText column);
    void LoadPrograms();
    void WriteProperty(eFieldProperty property, eng::FieldId* refusedField, eng::Status& status);
    eng::Status WriteOptionTexts(eFieldText column, eng::FieldId* refusedField);
    void RemoveDeleted();
    void RenameChanged();
    void RetypeChanged();
    std::vector<eng::FieldId> CreateNew();
    void TakeCommitted(const std::vector<eng::FieldId>& createdIds);

    std::vector<std::unique_ptr<cPendingFieldEntry>> entries_;
    std::array<uint16_t, 2> programWords_{};
};
