// cModePanorama: the scrolling pane of a mode document. It draws the
// document's edited object (or an object set in its place), paints its
// background over a rectangle widened by one unit, and turns the private
// render request message into the document's render command.
#pragma once

#include "platform/ksscl/Panorama.h"

#include <cstdint>

class cFieldObject;
class cLayoutObject;
class cModeDocument;

class cModePanorama : public cPanorama {
public:
    cModePanorama(cView* enclosure, const cRect& frame, cModeDocument* document);

    KS_CLASS_IDENTITY(cModePanorama, cPanorama)

    cModeDocument* GetDocument() const { return document_; }

    virtual uint16_t ReservedPanoramaQuery() { return 0; }
    // Opens the field for editing; the edit-access panorama does.
    virtual void EditField(cFieldObject*) {}
    // An object drawn in place of the document's edited object; none goes
    // back to the document's.
    virtual void SetEditObjectOverride(cLayoutObject* object) { override_ = object; }
    virtual cLayoutObject* GetEditObject() const;

    // Message 0x501 with wParam 0x7000 keeps lParam as the document's
    // pending clipboard request and sends it the render command.
    uint32_t HandleMessage(uint16_t message, uint16_t wParam, uint32_t lParam) override;
    // The edited object draws itself; a framework exception is reported.
    void Draw(cPort& port, const cRect& area) override;
    // The area widened by one unit right and down, background and drawing;
    // a framework exception is reported.
    uint16_t RefreshRect(const cRect& area) override;

private:
    cModeDocument* document_;
    cLayoutObject* override_ = nullptr;
};
