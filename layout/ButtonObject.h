// cButtonObject (kind 12): a raised push button on a layout with a caption
// and the name of the saved script it runs. It shows its caption, or its
// script name when it has no caption, or no text.
//
// Record 0xFC0B: version byte (1), the base record 0xFC16, then the script
// name and the caption, each an anonymous reference to a persistent string
// with its body, or the null reference.
#pragma once

#include "core/PersistentValues.h"
#include "layout/ShapeObjects.h"

#include <memory>

class cButtonObject : public cBoxObject {
public:
    cButtonObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cButtonObject(cStreamBlank blank) : cBoxObject(blank) {}

    KS_CLASS_IDENTITY(cButtonObject, cBoxObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    void DrawShape(cPort& port) override;

    const cString* GetScriptName() const override { return scriptName_.get(); }
    // A text is taken as the new name; none removes the name.
    void SetScriptName(const char* text) override { SetText(scriptName_, text); }
    // The caption, else the script name, else none.
    const cString* GetCaption() const;
    void SetCaption(const char* text) { SetText(caption_, text); }

private:
    static void SetText(std::unique_ptr<cPersistentString>& slot, const char* text);

    std::unique_ptr<cPersistentString> scriptName_;
    std::unique_ptr<cPersistentString> caption_;
};
