// cQRScriptItem and cQRScript: what the user typed and chose in the request
// dialogue, kept in order. One item is one request: replaying its strings
// against the engine rebuilds the same request, so the item, not the
// engine's state, is what a script keeps. Field choices are kept as field
// tokens (0xFF 0xFD, then 2 x id + 257) so that they follow a renamed field.
#pragma once

#include "platform/kssclutl/Object.h"

#include <memory>
#include <string>
#include <vector>

class cQRScriptItem : public cObject {
public:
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

private:
    std::vector<std::string> strings_;
};

class cQRScript : public cObject {
public:
    KS_CLASS_IDENTITY(cQRScript, cObject)

    void Append(std::unique_ptr<cQRScriptItem> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }
    cQRScriptItem& At(size_t index) const { return *items_[index]; }
    // Becomes a copy of the other script, item by item.
    void CopyFrom(const cQRScript& other);

private:
    std::vector<std::unique_ptr<cQRScriptItem>> items_;
};

// The token a field choice is recorded as, and the field id of a token
// (none when the text is not one).
std::string FieldToken(int16_t field);
bool ReadFieldToken(const std::string& text, int16_t& field);
