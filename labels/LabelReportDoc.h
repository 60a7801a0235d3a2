// cLabelReportDoc: what a label run shows. It runs the label definition's
// retrieve and sort specifications through the engine and draws one label
// of a record by drawing the definition's layout with that record's
// values: display fields show the record's field texts, in the format the
// designer gave each (the layout's document is this view while a label is
// drawn), and the objects marked
// to slide close up around fields that show little or nothing
// (LabelSlide.h). The pages (cLabelPrintDoc) place the labels.
//
// The slide neighbours are found once, when the run begins; each label then
// only measures what its fields show and moves rectangles. Texts are
// measured on the view that shows the layout (the designer's surface),
// whatever device the labels are drawn on, so a printed label closes up
// as the designed one does; a layout no view shows is measured on the
// device drawn on. The layout's
// objects are drawn at their place in the cell and put back afterwards, so
// the definition is left as it was.
//
//   made --CountRecords (the result set opened, neighbours found)--> ready
//   ready --DrawLabel (record fetched when it is not the current one)--> ready
#pragma once

#include "documents/MeridianViewDoc.h"
#include "labels/LabelContent.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineRecord;
class cGraphicObject;
class cLabelSlideLayout;
class cResultSet;
class cSavedLabel;

class cLabelReportDoc : public cMeridianViewDoc, public cLabelContent {
public:
    // Under the owner (the label manager; none in a test) on the session.
    cLabelReportDoc(cMeridianDoc* owner, cEngineSession& session, cSavedLabel& label);
    ~cLabelReportDoc() override;

    KS_CLASS_IDENTITY(cLabelReportDoc, cMeridianViewDoc)

    // No window and no help of its own.
    cWindow* BuildWindow(cWindow*, uint16_t) override { return nullptr; }
    uint32_t GetHelpContext() override { return 0; }
    void CloseDocument() override {}
    // Display fields show the current record's values.
    uint16_t GetFieldContentMode() override;
    uint16_t GetFieldDrawMode() override { return 1; }
    uint16_t GetFieldText(eng::FieldId field, cString& text) override;
    uint16_t GetDisplayFieldText(eng::FieldId field, cDisplayField* displayField, cString& text) override;
    // The definition's name.
    void GetDocName(cString& name) override;

    // Opens the result set on the first call.
    uint32_t CountRecords() override;
    void DrawLabel(cPort& port, const cRect& cell, uint32_t record, uint16_t copy) override;

private:
    // The record at the position becomes the current one; false when the
    // set has none there.
    bool MoveTo(uint32_t record);
    // The value in the format the display field's code names (numbers,
    // money, dates and times); other texts stay as the engine gives them.
    void FormatValue(eng::FieldId field, uint16_t code, cString& text);
    // What each object shows for the current record, measured on the port.
    std::vector<cRect> Contents(cPort& port);

    cSavedLabel& label_;
    std::unique_ptr<cResultSet> records_;
    uint32_t count_ = 0;
    std::unique_ptr<cEngineRecord> current_;
    uint32_t position_ = UINT32_MAX;
    std::vector<cGraphicObject*> objects_;  // the layout's, top level
    std::unique_ptr<cLabelSlideLayout> slide_;
};
