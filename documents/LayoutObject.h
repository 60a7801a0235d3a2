// What the mode documents and their panoramas ask of the object they show:
// a layout (form, label sheet, report design) or a spec entered on a form.
// The layout objects of the form designer implement these interfaces; the
// document tree only calls them.
//
// Coordinates are those of the layout, which are the panorama's: the
// panorama's extent is the layout's bounds moved to (0, 0).
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cCatalogItem;
class cFont;
class cObject;
class cPane;
class cPort;

// One field of a layout, as the field navigator hands it out.
class cFieldObject {
public:
    virtual ~cFieldObject() = default;

    virtual cRect GetFieldRect() const = 0;
    // The style word the field editor over the field is built with.
    virtual uint16_t GetFieldStyle() const = 0;
    // The database field it shows (never 0).
    virtual uint32_t GetFieldId() const = 0;
    // The font the field is drawn in, for the editor over it; none for the
    // framework's default.
    virtual std::unique_ptr<cFont> MakeFieldFont() const = 0;
};

// Walks a layout's fields in their tab order. It keeps a position: each
// move answers the field it moved to and stays there.
class cFieldNavigator {
public:
    virtual ~cFieldNavigator() = default;

    // Back before the first field.
    virtual void Reset() = 0;
    virtual cFieldObject* First() = 0;
    virtual cFieldObject* Last() = 0;
    // None after the last field, the position then unchanged.
    virtual cFieldObject* Next() = 0;
    // None before the first field, the position then unchanged.
    virtual cFieldObject* Previous() = 0;
    // None when the layout has no field for the database field.
    virtual cFieldObject* PositionAt(uint32_t fieldId) = 0;
    // The field under the point, positioned at; none when no field is there.
    virtual cFieldObject* FieldAt(cPoint point) = 0;
    // The field it is positioned at, or none.
    virtual cFieldObject* Current() const = 0;
};

// A button of a layout that runs a saved assistant script.
struct cScriptButton {
    cRect rect;
    uint16_t id = 0;
    cString scriptName;
};

class cLayoutObject {
public:
    virtual ~cLayoutObject() = default;

    // The pane the object measures and draws in; none detaches it.
    virtual void AttachPane(cPane* pane) = 0;
    virtual cPane* GetAttachedPane() const = 0;
    // Lays itself out again for the pane it is attached to.
    virtual void Recompute() = 0;
    // All zero for an empty layout.
    virtual cRect GetBounds() const = 0;
    virtual void Draw(cPort& port, const cRect& area) = 0;

    // Display state: kDisplayPrinting while a page is printed.
    virtual uint16_t GetDisplayState() const = 0;
    virtual void SetDisplayState(uint16_t state) = 0;
    virtual void PreparePrinting() = 0;
    virtual void FinishPrinting() = 0;
    virtual void OffsetBy(cPoint delta) = 0;

    // Writes itself in the layout clipboard format into the block.
    virtual void RenderToClipboard(void* block, uint32_t size) = 0;
    virtual std::unique_ptr<cFieldNavigator> CreateFieldNavigator() = 0;
    // The object at the point, or none; `scriptName` receives the script
    // its action runs (empty when it runs none).
    virtual const cObject* ObjectAt(cPoint point, cString& scriptName) = 0;
    virtual std::vector<cScriptButton> GetScriptButtons() = 0;
};

// Draws the page of the layout whose top-left corner is `origin` of the
// layout, in the printing state, into the page rectangle of the port; the
// layout is as it was afterwards, also when drawing throws.
void PrintLayoutPage(cLayoutObject& layout, cPort& port, const cRect& page, cPoint origin);

// The layout object a saved layout holds, or none (for an item of another
// kind, or a layout whose object is not of the layout classes).
cLayoutObject* LayoutObjectOf(const cCatalogItem* item);
