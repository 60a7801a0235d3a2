// Converted stored forms into layout objects.
#include "layout/FormLayoutTarget.h"

#include "core/FontRegistry.h"
#include "core/Length.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "engine/EngineSession.h"
#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/ksscl/Port.h"
#include "platform/ksdbeng/EngineConstants.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

// The stored form's font for kind 2: Courier New 11 reference pixels high.
constexpr int16_t kOlderFormFontHeight = 11;

// Measures with the font on a scratch surface, as every screen measures.
class cFontMeasure {
public:
    // Nothing is drawn, so a surface of one pixel is enough; the port on it is there to give the
    // font a device to be measured on.
    explicit cFontMeasure(const cFont& font) : surface_(1, 1), port_(surface_) { port_.SetFont(font); }
    int32_t LineHeight() const { return port_.GetTextMetrics().height; }
    int32_t Width(const char* text) const
    {
        cLineLayout lines;
        // The unbroken width keeps the text on one line; a wrapped text would give the width of
        // its longest line instead.
        port_.LayoutText(text, kUnbrokenWidth, lines);
        return lines.GetWidth();
    }

private:
    // Must stay declared before port_, which is constructed on it and has to be destroyed first.
    cBitmap surface_;
    cPort port_;
};

// A missing descriptor gives a default font, so callers get a usable font either way.
std::unique_ptr<cFont> FontOf(const cFontDescriptor* font)
{
    return font ? font->MakeFont() : std::make_unique<cFont>();
}

cFont PreferredFont()
{
    // Starts as the default font and stays so when there are no program services or no
    // preferences, as may be the case outside the running program.
    cFont font;
    if (const cProgramServices* program = GetProgramServices())
        if (const cPreferences* preferences = program->GetPreferences())
            preferences->GetDefaultFont(font);
    return font;
}

// The converter's measures of the font, in layout units.
void GiveConverterFont(cFormConverter& converter, const cFontDescriptor& font)
{
    const cFontMeasure measure(*font.MakeFont());
    // The width of "M" and the line height become the cell of the character grid. At 32 layout
    // units to a pixel, an "M" of 8 pixels makes columns 256 units wide.
    converter.SetFont(&font, PixelsToLayout(measure.Width("M"), kAxisHorizontal).value,
                      PixelsToLayout(measure.LineHeight(), kAxisVertical).value);
}

// The names of the fields a layout lacks; their alignment follows their
// type as they are drawn.
struct cMissingFieldNames : cFieldSource {
    // An id without a name gets an empty one, which the map then keeps.
    cString GetFieldName(uint16_t fieldId) override { return names[fieldId]; }
    uint16_t GetFieldType(uint16_t) override { return 0; }
    std::map<uint16_t, cString> names;
};

template <class Object>
Object* Added(cGraphicList& list, std::unique_ptr<Object> object)
{
    // The pointer is taken before the move, which leaves the unique_ptr empty. The list owns the
    // object from then on, and the pointer is good as long as the list keeps it.
    Object* added = object.get();
    list.Append(std::move(object));
    return added;
}

}  // namespace

bool cLayoutFormTarget::HasFieldObject(eng::FieldId field) const
{
    return list_.FindFieldObject(uint16_t(field)) != nullptr;
}

cLayoutRect cLayoutFormTarget::GetBounds() const
{
    // Without this check an empty list would return the inverted starting rectangle below.
    if (list_.IsEmpty())
        return {};
    // Starts inside out, so that the first object replaces all four sides, whatever its position.
    cRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const cListNode* node : list_.Elements()) {
        // The qualified call takes the base class's bounds even where a derived class overrides
        // them.
        const cRect b = static_cast<const cGraphicObject*>(node)->cGraphicObject::GetBounds();
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    }
    return PixelRectToLayout({all});
}

void cLayoutFormTarget::AddObject(cFormObject object)
{
    const cDrawAttributes attributes;
    const cRect rect = LayoutRectToPixels(object.rect);
    cGraphicObject* added = nullptr;
    // Stays null for a line, which thereby skips the font and margin steps after the switch.
    cTextObject* text = nullptr;
    switch (object.kind) {
    case cFormObjectKind::Line:
        added = Added(list_, std::make_unique<cLineObject>(&list_, attributes, LayoutPointToPixels(object.from),
                                                           LayoutPointToPixels(object.to)));
        break;
    case cFormObjectKind::Text:
        added = text = Added(list_, std::make_unique<cTextObject>(&list_, attributes, rect, object.text));
        break;
    case cFormObjectKind::FieldLabel:
        added = text = Added(list_, std::make_unique<cFieldLabelObject>(&list_, attributes, rect, object.text));
        break;
    case cFormObjectKind::DisplayField: {
        auto* field = Added(list_, std::make_unique<cDisplayField>(&list_, attributes, rect, uint16_t(object.field)));
        field->SetFormatWord(object.alignment);
        added = text = field;
        break;
    }
    }
    if (text) {
        // An object without a font keeps the one it was constructed with.
        if (object.font)
            text->SetFont(*object.font->MakeFont());
        // A side without a value keeps the object's own margin, whereas a stored 0 is applied.
        for (uint16_t side = 0; side < object.attributes.size(); ++side)
            if (object.attributes[side])
                text->SetMargin(side, int8_t(*object.attributes[side]));
    }
    // Lines are recorded too, although they never bind: an object's index here has to equal its
    // place in the converter's order, which is what boundTo counts in.
    added_.push_back(added);
    // An index not yet reached is ignored. With object 4 just added the size is 5, so a reference
    // to 5 does nothing; the pair binds if object 5 refers back to 4.
    if (object.boundTo && *object.boundTo < added_.size())
        Bind(added_.size() - 1, *object.boundTo);
}

void cLayoutFormTarget::Bind(size_t index, size_t other)
{
    // Either member of the pair may be the one added later, so both assignments are tried. Two
    // objects that aren't a label and a display field stay unbound.
    auto* label = dynamic_cast<cFieldLabelObject*>(added_[index]);
    auto* field = dynamic_cast<cDisplayField*>(added_[other]);
    if (!label || !field) {
        label = dynamic_cast<cFieldLabelObject*>(added_[other]);
        field = dynamic_cast<cDisplayField*>(added_[index]);
    }
    if (label && field)
        label->SetFieldReference(field);
}

void cLayoutFormTarget::PlaceFields(const std::vector<cMissingField>& fields, const cFontDescriptor* font,
                                    const cLayoutRect& below)
{
    // Placed as a new database's fields are, below what the layout holds.
    cMissingFieldNames names;
    std::vector<uint16_t> ids;
    for (const cMissingField& field : fields) {
        ids.push_back(uint16_t(field.field));
        names.names[ids.back()] = field.name;
    }
    // Owned here because BuildFieldLayout gets a plain pointer, which must stay good during the
    // call.
    const std::unique_ptr<cFont> measuringFont = FontOf(font);
    list_.BuildFieldLayout(ids, measuringFont.get(), names, {0, LayoutRectToPixels(below).bottom}, true, false);
}

std::unique_ptr<cGraphicList> LayoutFromConverted(const cConvertedLayout& converted)
{
    auto list = std::make_unique<cGraphicList>();
    cLayoutFormTarget target(*list);
    for (const cFormObject& object : converted.objects)
        target.AddObject(object);
    // Comes after the objects so that the new fields follow them in the list. They take the first
    // object's font; with no objects, FontOf supplies the default.
    if (!converted.fieldsToPlace.empty())
        target.PlaceFields(converted.fieldsToPlace, converted.objects.empty() ? nullptr : converted.objects[0].font,
                           converted.placeBelow);
    return list;
}

std::unique_ptr<cGraphicList> ConvertOlderForm(cEngineSession& session, uint16_t kind)
{
    if (kind == eng::openedkind::kOlderKind2) {
        // This list only lends its font registry to the descriptor. Registry, descriptor and
        // converter are declared in the order they depend on one another, and the converted
        // objects point at the descriptor until LayoutFromConverted has made their fonts.
        cGraphicList fonts;
        const cFontDescriptor font(cFont("Courier New", kOlderFormFontHeight), fonts.GetFontRegistry());
        cFormConverter converter(session);
        GiveConverterFont(converter, font);
        return LayoutFromConverted(*converter.ConvertStoredForm());
    }
    if (kind != eng::openedkind::kOlderKind1)
        return nullptr;
    std::unique_ptr<cGraphicList> list;
    cSavedLayout item(session);
    // A failed read, or a saved layout that isn't a graphic list, leaves the list null and leads
    // to the empty one below.
    if (item.ReadFromCatalog(nullptr, 1, 0) == eng::status::kOk)
        if (auto* held = dynamic_cast<cGraphicList*>(item.GetLayout())) {
            // Detached before the unique_ptr takes it, so that the saved item and the list don't
            // both own the layout.
            item.AttachLayout(nullptr);
            list.reset(held);
        }
    if (!list)
        list = std::make_unique<cGraphicList>();
    // Registered with the layout's own registry, since here the layout exists before the converter
    // does.
    const cFontDescriptor font(PreferredFont(), list->GetFontRegistry());
    cFormConverter converter(session);
    GiveConverterFont(converter, font);
    cLayoutFormTarget target(*list);
    converter.AddMissingFields(0, target);
    return list;
}
