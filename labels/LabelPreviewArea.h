// cLabelPreviewArea: the small picture of one sheet of label stock in the
// label dialogs: the page scaled into the control (its longer side as long
// as the control's shorter one, centred), the page margins as dotted lines,
// and as many labels as fit between the margins (the same count a label
// run makes), rounded rectangles or ovals. An interactive sheet lets the
// user drag the size handle of the first label (its lower right corner)
// to size the labels, and the last label to change the gaps; after each
// step of a drag the dialog hears the control's command and reads the
// values back. cOptionsLabelPreviewArea numbers the labels in print order,
// marks the start label with an arrow in the direction labels fill, makes
// a double-clicked label the start label and, clicked on the start label,
// switches the order, the start label staying the same label.
//
// The values are a label type (cLabelInfo): the paper, its margins, the
// label size, the gaps and the shape.
#pragma once

#include "labels/LabelInfo.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <optional>

struct cTemplateItem;
class cClassRegistry;
class cDirector;

class cLabelPreviewArea : public cPane {
public:
    cLabelPreviewArea(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cLabelPreviewArea, cPane)

    const cLabelInfo& GetType() const { return type_; }
    void SetType(const cLabelInfo& type);
    // A display-only sheet shows no handle and takes no drags.
    void SetDisplayOnly(bool displayOnly) { displayOnly_ = displayOnly; }
    // The labels that fit across and down.
    void GetLabelCounts(uint16_t& across, uint16_t& down) const;
    // Where the sheet lies in the control.
    cRect GetSheetRect() const;
    // Row and column from 1, in the control's pixels.
    cRect LabelRect(uint16_t row, uint16_t column) const;

    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;

protected:
    // The label (row, column) under the point, if any.
    std::optional<std::pair<uint16_t, uint16_t>> LabelAt(cPoint point) const;
    // The dialog hears the control's command.
    void Notify();
    virtual void DrawLabels(cPort& port);

private:
    enum class Drag : uint16_t { None, Size, Gaps };
    // Inches per pixel of the control on the axis.
    double InchesPerPixel(uint16_t axis) const;
    double ToPixels(const cLength& length) const;
    cRect SizeHandle() const;

    cLabelInfo type_;
    bool displayOnly_ = false;
    Drag drag_ = Drag::None;
    cPoint last_;
};

class cOptionsLabelPreviewArea : public cLabelPreviewArea {
public:
    cOptionsLabelPreviewArea(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cOptionsLabelPreviewArea, cLabelPreviewArea)

    void SetNumbersShown(bool shown);
    uint16_t GetStartPosition() const { return start_; }
    void SetStartPosition(uint16_t start);
    // kLabelFillAcross or kLabelFillDown.
    uint16_t GetOrder() const { return order_; }
    void SetOrder(uint16_t order);
    void SetOrderAndStart(uint16_t order, uint16_t start);

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;

protected:
    void DrawLabels(cPort& port) override;

private:
    bool numbers_ = false;
    uint16_t start_ = 0;
    uint16_t order_ = 1;
};

// Files both classes in the registry under their names, in the place of
// anything filed under them before; the label dialogs' templates name them.
void RegisterLabelPreviewClasses(cClassRegistry& registry);
