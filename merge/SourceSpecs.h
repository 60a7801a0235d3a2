// The two spec records of a merge over our own databases (what to retrieve
// and how to sort, one text per field, empty for none) and the table of
// the fields the user may restrict and sort by: every field in field order
// that is not hidden from the logged-in user and is not a picture. The
// retrieve and sort dialogs edit the records through this, or load a
// saved retrieve or sort into them; at OK the engine turns both into the
// texts its retrieve runs.
//
// Lifecycle: made (two fresh spec records, the field table) --Texts-->
// the serialised specs; the destructor frees both records whatever
// happened.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mergesource {

struct cSourceField {
    eng::FieldId id = 0;
    uint16_t type = 0;  // the engine's field type
    std::string name;
};

enum class SpecKind { kRetrieve, kSort };

class cSourceSpecs {
public:
    explicit cSourceSpecs(eng::SessionNumber session);
    ~cSourceSpecs();
    cSourceSpecs(const cSourceSpecs&) = delete;
    cSourceSpecs& operator=(const cSourceSpecs&) = delete;

    // False when the records or the field table could not be made.
    bool Ready() const { return ready_; }
    eng::SessionNumber Session() const { return session_; }
    const std::vector<cSourceField>& Fields() const { return fields_; }
    // The engine's mark that makes a character of an entry plain.
    char Escape() const;

    std::string Text(SpecKind kind, eng::FieldId field) const;
    // An empty text removes the field's entry.
    bool Put(SpecKind kind, eng::FieldId field, std::string_view text);
    void Clear(SpecKind kind);
    // Every field's text, to be put back with Restore (the sort dialog's
    // Cancel).
    std::vector<std::string> Snapshot(SpecKind kind) const;
    void Restore(SpecKind kind, const std::vector<std::string>& texts);

    // The names of the database's saved retrieves or sorts, in the
    // catalog's order.
    std::vector<std::string> SavedNames(SpecKind kind) const;
    // The record emptied and filled from the saved spec of the name; false
    // when there is none or it cannot be read.
    bool LoadSaved(SpecKind kind, const std::string& name);

    // The serialised retrieve and sort; false when the engine refuses one.
    bool Texts(std::vector<uint8_t>& retrieve, std::vector<uint8_t>& sort) const;

private:
    eng::RecordHandle Record(SpecKind kind) const { return kind == SpecKind::kRetrieve ? retrieve_ : sort_; }

    eng::SessionNumber session_;
    eng::RecordHandle retrieve_ = 0, sort_ = 0;
    std::vector<cSourceField> fields_;
    bool ready_ = false;
};

// The fields a user may be offered: not hidden, not pictures, in order.
std::vector<cSourceField> OfferedFields(eng::SessionNumber session);

}  // namespace mergesource
