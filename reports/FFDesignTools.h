// The free-form report designer's field tools. Each is a display field
// tool whose step after an object was made, or when an existing field is
// to be edited (CompleteObject), defines the field as a report field:
//
//   cFFFieldTool          draws a new field: the new-field dialog makes it
//                         a database field with its column number, or it
//                         goes on to the new derived column or summary
//   cFFDataFieldTool      edits an existing database field
//   cFFDerivedFieldTool   edits an existing derived column
//   cFFSummaryFieldTool   edits an existing summary field
//
// CompleteObject answers nonzero when the field stays (or was changed).
#pragma once

#include "layout/GraphicTools.h"

#include <memory>

class cDisplayField;
class cFFRepDesignDoc;

class cFFFieldTool : public cDisplayFieldTool {
public:
    explicit cFFFieldTool(cFFRepDesignDoc* designer);
    KS_CLASS_IDENTITY(cFFFieldTool, cDisplayFieldTool)
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;

protected:
    cFFRepDesignDoc& Designer() const { return designer_; }

private:
    cFFRepDesignDoc& designer_;
};

class cFFDataFieldTool : public cFFFieldTool {
public:
    using cFFFieldTool::cFFFieldTool;
    KS_CLASS_IDENTITY(cFFDataFieldTool, cFFFieldTool)
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;
};

class cFFDerivedFieldTool : public cFFFieldTool {
public:
    using cFFFieldTool::cFFFieldTool;
    KS_CLASS_IDENTITY(cFFDerivedFieldTool, cFFFieldTool)
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;
};

class cFFSummaryFieldTool : public cFFFieldTool {
public:
    using cFFFieldTool::cFFFieldTool;
    KS_CLASS_IDENTITY(cFFSummaryFieldTool, cFFFieldTool)
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;
};

// The tool that edits the existing field, by its field class; none for a
// class of no tool.
std::unique_ptr<cGraphicTool> NewFieldTool(cFFRepDesignDoc& designer, cDisplayField& field);
