// cQRScriptItem and cQRScript: what the user typed and chose in the request
// dialogue, kept in order. One item is one request: replaying its strings
// against the engine rebuilds the same request, so the item, not the
// engine's state, is what a script keeps. Field choices are kept as field
// tokens (0xFF 0xFD, then 2 x id + 257) so that they follow a renamed field.
//
// cSavedQRScript is a script saved in the database (catalog kind 25), and
// cQRScriptTask the task that loads, saves and deletes it by name.
//
// Stream forms, little-endian:
//   script (52535)  version 2, value A (16), value B (16) (only from
//                   version 2), count (32) of the items that hold a string,
//                   then each such item's body
//   item (52534)    version 1, count (32) of strings, then each string as
//                   an object reference with its body (a persistent string)
// Counts come from the stream and are not trusted: a count that the bytes
// left cannot hold is a damaged stream (cStreamException).
#pragma once

#include "core/StreamContext.h"
#include "engine/CatalogItem.h"
#include "engine/Task.h"
#include "platform/kssclutl/Object.h"

#include <memory>
#include <string>
#include <vector>

class cQRScriptItem : public cObject, public cPersistentObject {
public:
    static constexpr uint16_t kStreamId = 52534;

    KS_CLASS_IDENTITY(cQRScriptItem, cObject)

    void AddString(std::string text) { strings_.push_back(std::move(text)); }
    // Drops up to `count` strings from the end.
    void DropLast(size_t count);
    void Clear() { strings_.clear(); }
    // Keeps the first `count` strings.
    void CutTo(size_t count);
    size_t Count() const { return strings_.size(); }
    const std::string& At(size_t index) const { return strings_[index]; }
    const std::vector<std::string>& Strings() const { return strings_; }

    uint16_t GetStreamId() const override { return kStreamId; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

private:
    std::vector<std::string> strings_;
};

class cQRScript : public cObject, public cPersistentObject {
public:
    static constexpr uint16_t kStreamId = 52535;

    KS_CLASS_IDENTITY(cQRScript, cObject)

    void Append(std::unique_ptr<cQRScriptItem> item) { items_.push_back(std::move(item)); }
    void InsertAt(std::unique_ptr<cQRScriptItem> item, size_t index);
    void RemoveAt(size_t index);
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }
    cQRScriptItem& At(size_t index) const { return *items_[index]; }
    // Becomes a copy of the other script, item by item, with its values.
    void CopyFrom(const cQRScript& other);
    // Drops the items that hold no string.
    void RemoveEmptyItems();

    // The grammar the script was saved under; 0 runs under any.
    uint16_t GetValueA() const { return valueA_; }
    uint16_t GetValueB() const { return valueB_; }
    void SetValueA(uint16_t value) { valueA_ = value; }
    void SetValueB(uint16_t value) { valueB_ = value; }

    uint16_t GetStreamId() const override { return kStreamId; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

private:
    std::vector<std::unique_ptr<cQRScriptItem>> items_;
    uint16_t valueA_ = 0;
    uint16_t valueB_ = 0;
};

// Files both classes in the stream class registry.
void RegisterScriptStreamClasses();

class cSavedQRScript : public cCatalogItem {
public:
    explicit cSavedQRScript(cEngineSession& session);

    KS_CLASS_IDENTITY(cSavedQRScript, cCatalogItem)

    cQRScript& GetScript() const { return *script_; }
    // Reads the saved script of the name; 0 when it was read.
    eng::Status Load(const char* name);

    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;

private:
    std::unique_ptr<cQRScript> script_;
};

inline constexpr char kQRScriptTaskClassName[] = "cQRScriptTask";
inline constexpr uint16_t kScriptKindCaption = 70;  // of group 6000

class cQRScriptTask : public cCaptionedTask<kQRScriptTaskClassName, kScriptKindCaption> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The token a field choice is recorded as, and the field id of a token
// (none when the text is not one).
std::string FieldToken(int16_t field);
bool ReadFieldToken(const std::string& text, int16_t& field);
