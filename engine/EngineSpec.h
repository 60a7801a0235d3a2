// Engine specifications: which records to retrieve, how to sort them, how
// to update them all at once, what to export or copy. The engine keeps a
// specification as a record of kind 24 with one entry per field (a
// condition, a formula, a target field, or a 4-byte sort entry), parses the
// texts the user types and serialises the whole specification into a
// self-delimiting body that catalog items keep.
//
//   class          stream id  spec kind  own fields             option bytes
//   cEngineSpec        2          0      none                        0
//   cRetrieveSpec      1          8      first, second flags         1
//   cSortSpec          3          9      none                        0
//   cUpdateSpec        4         11      first..third flags          1
//   cExportSpec       17         17      none                        0
//   cKind18Spec       18         18      none                        0
//   cCopySpec         19         19      none                        0
//
// Option byte: bit k of the retrieve spec's byte is set when flag k+1 is
// nonzero; the update spec's byte is inverted, bit k set when flag k+1 is 0.
// Sort entry inside the record: level (16-bit), 'A' or 'D', 0; level 0
// reads as level 1 ascending.
//
// Stream form, in a catalog body: [stream id][option byte if any][engine
// body]; only the engine knows the body's length, and says how much it used
// when it loads the specification. A spec whose id byte does not lead the bytes
// stays empty and reads nothing. A spec is read only from a catalog
// context (it is made again in the context's session); the bytes the engine
// says it used must be there. Both are otherwise damaged bodies
// (cStreamException).
//
// Every checked engine status throws through CheckEngineStatus.
#pragma once

#include "core/StreamContext.h"
#include "engine/EngineRecord.h"

#include <cstdint>
#include <span>

class cEngineSession;

// What the engine's whole-spec check found: code 0 when the spec is usable,
// else the reason (see EngCheckWholeSpec), the field it names and the
// number some codes carry.
struct cWholeSpecCheck {
    uint16_t code = 0;
    eng::FieldId field = 0;
    uint16_t number = 0;
};

class cEngineSpec : public cEngineRecord, public cPersistentObject {
public:
    // With a session: an empty spec record in the engine. Without one: a
    // blank object for the stream factories (spec kind 0, no record until
    // it is read).
    explicit cEngineSpec(cEngineSession* session = nullptr);

    uint16_t GetSpecKind() const { return specKind_; }
    // Not part of the stream form: the owning catalog item keeps it in its
    // entry.
    uint16_t GetCatalogWord() const { return catalogWord_; }
    void SetCatalogWord(uint16_t word) { catalogWord_ = word; }
    // Filled by the engine when the specification is loaded.
    uint8_t GetEngineByte() const { return engineByte_; }

    // ---- Texts (statuses unchecked) ----------------------------------------

    eng::Status GetText(eng::SessionNumber sn, eng::Buffer& text, uint16_t& length) override;
    eng::Status SetText(std::span<const uint8_t> text) override;
    // `detail` (zeroed first) receives the engine's place of a fault.
    eng::Status SetTextEx(std::span<const uint8_t> text, uint16_t* detail) override;
    // Checks one field's text; 0 with the detail 0 accepts.
    virtual eng::Status CheckText(eng::FieldId field, const char* text, uint16_t* detail);

    // The engine's check of all the entries together, with the spec's
    // option byte (mode 4 a retrieve spec, 2 an update spec, which the
    // engine then keeps as the update to apply); an engine error throws.
    cWholeSpecCheck CheckWhole(uint16_t mode);

    // The OR of the rights-dependency flags of the specification's fields.
    virtual uint8_t GetDependencies();
    // 1 when the current user may use the specification.
    virtual uint16_t IsUsable();
    // Fills the specification from a stored specification of the older report format.
    eng::Status LoadStoredSpec(uint32_t reference);
    // The record contents, kind, catalog word, engine byte and option flags.
    virtual void CopySpecFrom(cEngineSpec& source);

    uint16_t GetStreamId() const override;
    void Write(cStreamContext& context) const override;
    void Read(cStreamContext& context) override;

protected:
    // Sets the class's spec kind and clears its flags; the classes made with
    // a session call it from their constructors, and reading calls it again.
    virtual void InitSpec();
    void SetSpecKind(uint16_t kind) { specKind_ = kind; }
    virtual eng::Status SetTextFor(std::span<const uint8_t> text, uint16_t& detail);

private:
    uint16_t specKind_ = 0;
    uint16_t catalogWord_ = 0;
    uint8_t engineByte_ = 0;
};

class cRetrieveSpec : public cEngineSpec {
public:
    explicit cRetrieveSpec(cEngineSession* session = nullptr);

    // The records that do not match the entries are found instead.
    uint16_t GetInverted() const { return inverted_; }
    void SetInverted(uint16_t value) { inverted_ = value; }
    // A record matches when any entry does, instead of all of them.
    uint16_t GetMatchAny() const { return matchAny_; }
    void SetMatchAny(uint16_t value) { matchAny_ = value; }

    uint16_t OptionByteCount() const override;
    void WriteOptions(uint8_t* options) const override;
    void ReadOptions(const uint8_t* options) override;
    // A null text is accepted; otherwise the engine checks the condition.
    eng::Status CheckText(eng::FieldId field, const char* text, uint16_t* detail) override;
    void CopySpecFrom(cEngineSpec& source) override;
    // The flags, then every entry.
    void Clear() override;
    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;

private:
    uint16_t inverted_ = 0;
    uint16_t matchAny_ = 0;
};

// A field's place in a sort.
struct cSortLevel {
    uint16_t level = 1;
    bool ascending = true;

    bool operator==(const cSortLevel&) const = default;
};

class cSortSpec : public cEngineSpec {
public:
    explicit cSortSpec(cEngineSession* session = nullptr);

    cSortLevel ReadFieldEntry(eng::FieldId field);
    void WriteFieldEntry(const cSortLevel& level, eng::FieldId field);
    uint16_t GetFieldLevel(eng::FieldId field);
    void SetFieldLevel(eng::FieldId field, uint16_t level);
    uint16_t GetFieldAscending(eng::FieldId field);
    void SetFieldAscending(eng::FieldId field, uint16_t ascending);
    uint16_t FieldHasEntry(eng::FieldId field);

    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;
    eng::Status SetTextFor(std::span<const uint8_t> text, uint16_t& detail) override;
};

class cUpdateSpec : public cEngineSpec {
public:
    explicit cUpdateSpec(cEngineSession* session = nullptr);

    // The form-program steps run on each record before it is written: the
    // record-entry program, the record's step (its formulas and the
    // programs around field exits) and the record-exit program.
    uint16_t RunsEntryProgram() const { return steps_[0]; }
    void SetRunsEntryProgram(uint16_t value) { steps_[0] = value; }
    uint16_t RunsRecordStep() const { return steps_[1]; }
    void SetRunsRecordStep(uint16_t value) { steps_[1] = value; }
    uint16_t RunsExitProgram() const { return steps_[2]; }
    void SetRunsExitProgram(uint16_t value) { steps_[2] = value; }

    uint16_t OptionByteCount() const override;
    void WriteOptions(uint8_t* options) const override;
    void ReadOptions(const uint8_t* options) override;
    // A null text is accepted; otherwise the engine checks the formula.
    eng::Status CheckText(eng::FieldId field, const char* text, uint16_t* detail) override;
    void CopySpecFrom(cEngineSpec& source) override;
    void Clear() override;
    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;

private:
    uint16_t steps_[3] = {};
};

class cExportSpec : public cEngineSpec {
public:
    explicit cExportSpec(cEngineSession* session = nullptr);
    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;
};

class cKind18Spec : public cEngineSpec {
public:
    explicit cKind18Spec(cEngineSession* session = nullptr);
    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;
};

class cCopySpec : public cEngineSpec {
public:
    explicit cCopySpec(cEngineSession* session = nullptr);

    // The field's entry becomes the value in decimal (a target field id).
    void SetFieldNumber(eng::FieldId field, uint16_t value);
    uint16_t GetStreamId() const override;

protected:
    void InitSpec() override;
};

// Files the factories of the specs and of the persistent block with the
// stream class registry, in the order 2, 1, 3, 4, 17, 18, 19, 12; once.
void RegisterSpecStreamTypes();
