// Stored forms of older databases as layouts. The engine interface's
// converter turns a character-mode form into plain object records
// (FormConverter.h); here they become the layout's own objects: texts,
// field labels bound to their display fields, display fields and lines.
// A layout that lacks some of the database's fields gets a labelled
// display field for each, two to a row below what it holds.
#pragma once

#include "engine/FormConverter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cEngineSession;
class cGraphicList;
class cGraphicObject;

// A graphic list as the converter adds to it.
class cLayoutFormTarget : public cFormLayoutTarget {
public:
    explicit cLayoutFormTarget(cGraphicList& list) : list_(list) {}

    bool HasFieldObject(eng::FieldId field) const override;
    cLayoutRect GetBounds() const override;
    // Converted objects bind to one another by their order of adding.
    void AddObject(cFormObject object) override;
    void PlaceFields(const std::vector<cMissingField>& fields, const cFontDescriptor* font,
                     const cLayoutRect& below) override;

private:
    void Bind(size_t index, size_t other);

    cGraphicList& list_;
    std::vector<cGraphicObject*> added_;
};

// The converted objects, and the fields to place, in a new list.
std::unique_ptr<cGraphicList> LayoutFromConverted(const cConvertedLayout& converted);

// The form of an older database of the kind as a layout: kind 2 its stored
// character-mode form, converted; kind 1 its first saved layout with the
// database's fields it lacks added. None for another kind.
std::unique_ptr<cGraphicList> ConvertOlderForm(cEngineSession& session, uint16_t kind);
