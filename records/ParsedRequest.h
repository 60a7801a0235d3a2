// cParsedRequest: a plain-English request as the engine hands it over, one
// packed block that says what to do (which records, in which order, which
// fields to show or change, which form, which saved item). It keeps its own
// copy of the block and is the only code that reads its layout; the
// documents that carry a request out ask it for the kind and for
// ready-made specifications. cFieldSpec is one field of a request.
//
// The block (little-endian):
//   0   11 words  section table: word t-1 = 1 + the offset of section t, 0 = none
//   22  word      the request kind
//   24  sections, each beginning with its tag byte:
//     1 retrieve  [options] spec text (strings, ended by an empty one)
//     2 fields    {i16 id, display 0, codes 0}... u16 0
//     3 sort      {u16 id, letters 0}... u16 0
//     4 update    [options] spec text, or a decimal number for record action 6
//     5 headings  {i16 id, heading 0}... u16 0
//     7 form      [u16 not read] name 0
//     8 marker    (its presence: the request acts on the open records)
//     9 action    [i8 code][flag] name 0
//
// Every read is bounded by the block: a table entry outside it, or a tag
// byte that does not match, is a section that is absent; a section whose
// entries run past the block is absent as a whole; a string without its
// end is no string. A missing section is never an error: the accessors
// answer none, 0 or an empty specification.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class cEngineSession;
class cRetrieveSpec;
class cSortSpec;
class cUpdateSpec;

class cFieldSpec : public cObject {
public:
    // The calculations of a field, in the order of their code letters
    // A, C, D, G, L, T, V.
    enum cCalculation : uint8_t { kAverage, kCount, kDeviation, kGreatest, kLeast, kTotal, kVariance, kCalculations };
    // The groupings of the sort letters R, M and Y.
    enum cGrouping : uint8_t { kGroupR, kGroupM, kGroupY, kGroupings };

    explicit cFieldSpec(int16_t field) : field_(field) {}

    KS_CLASS_IDENTITY(cFieldSpec, cObject)

    // A negative id names a column the report derives.
    int16_t GetFieldId() const { return field_; }
    const cString* GetDisplay() const { return display_.get(); }
    void SetDisplay(const char* text) { display_ = std::make_unique<cString>(text); }
    const cString* GetHeading() const { return heading_.get(); }
    void SetHeading(const char* text) { heading_ = std::make_unique<cString>(text); }
    // 1 ascending, -1 descending, 0 not sorted.
    int16_t GetDirection() const { return direction_; }
    void SetDirection(int16_t direction) { direction_ = direction; }
    bool GetK() const { return k_; }
    void SetK(bool k) { k_ = k; }
    bool HasCalculation(cCalculation calculation) const { return calculations_[calculation]; }
    bool HasGroupCalculation(cCalculation calculation) const { return groupCalculations_[calculation]; }
    void SetCalculation(cCalculation calculation, bool perGroup);
    bool HasGrouping(cGrouping grouping) const { return groupings_[grouping]; }
    void SetGrouping(cGrouping grouping) { groupings_[grouping] = true; }

private:
    int16_t field_;
    std::unique_ptr<cString> display_;
    std::unique_ptr<cString> heading_;
    int16_t direction_ = 0;
    bool k_ = false;
    std::array<bool, kCalculations> calculations_{};
    std::array<bool, kCalculations> groupCalculations_{};
    std::array<bool, kGroupings> groupings_{};
};

class cParsedRequest : public cObject {
public:
    // Copies the block; the caller keeps its own.
    cParsedRequest(cEngineSession* session, const uint8_t* block, uint32_t length);

    KS_CLASS_IDENTITY(cParsedRequest, cObject)

    enum cTag : uint8_t {
        kRetrieveSection = 1,
        kFieldSection = 2,
        kSortSection = 3,
        kUpdateSection = 4,
        kHeadingSection = 5,
        kFormSection = 7,
        kOpenSpecMarker = 8,
        kActionSection = 9,
    };

    // The section from its tag byte to the end of the block; none when it
    // is absent.
    std::optional<std::span<const uint8_t>> FindSection(uint8_t tag) const;
    // The length handed to the engine for a spec text that starts with
    // the byte before `text`: up to the first 0 followed, one or two bytes
    // on, by another 0, plus 3. None when the text does not end inside.
    static std::optional<uint32_t> StringListSize(std::span<const uint8_t> text);
    // The length of a list of {u16 id, string 0} entries through its u16 0;
    // none when it does not end inside.
    static std::optional<uint32_t> EntryListSize(std::span<const uint8_t> entries);

    uint16_t GetRequestKind() const;
    // Never none: without their section the specs are empty.
    std::unique_ptr<cRetrieveSpec> GetRetrieveSpec() const;
    std::unique_ptr<cSortSpec> GetSortSpec() const;
    std::unique_ptr<cUpdateSpec> GetUpdateSpec() const;
    std::unique_ptr<cString> GetFormName() const;
    // None without a field section; in section order, with the sort and
    // heading sections' parts.
    std::unique_ptr<std::vector<std::unique_ptr<cFieldSpec>>> GetFieldSpecs() const;
    int16_t GetActionCode() const;
    uint16_t GetActionFlag() const;
    std::unique_ptr<cString> GetActionName() const;
    // The decimal number of the update section (record action 6), 0
    // without one.
    int32_t GetNumber() const;
    uint16_t AppliesToOpenSpec() const;

    cEngineSession* GetSession() const { return session_; }

private:
    // The NUL-terminated string at `at` of the section, or none.
    static std::optional<std::span<const uint8_t>> StringAt(std::span<const uint8_t> section, size_t at);
    // Calls `entry` (id, text) for each entry of a {u16 id, text 0} list
    // from byte 1 of the section; false when the list runs past the block.
    template <class Entry>
    static bool ForEachEntry(std::span<const uint8_t> section, Entry&& entry);

    std::vector<uint8_t> block_;
    cEngineSession* session_;
};
