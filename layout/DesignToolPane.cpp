// The form designer's tool pane.
#include "layout/DesignToolPane.h"

#include "controls/ToolPane.h"
#include "layout/DrawAttributes.h"

namespace {

// Wraps the controls' tool pane for the designer: the director builds and owns the pane and its
// selector, and the methods here ask it for them at each call. Either may be absent, in which case
// the calls that change something do nothing and the width counts as 0.
constexpr uint16_t kToolPaneTemplate = 100;

}  // namespace

cDesignToolPane::cDesignToolPane(cView& enclosure, cHandler& designer, const cModule& resources)
    : director_(std::make_unique<cToolPaneDirector>(enclosure, &designer, resources, kToolPaneTemplate))
{
}

cDesignToolPane::~cDesignToolPane() = default;

int32_t cDesignToolPane::GetWidth() const
{
    const cToolPane* pane = director_->GetPane();
    return pane ? pane->GetFrame().Width() : 0;
}

void cDesignToolPane::SelectTool(uint16_t command)
{
    // The selector sends the tool's command on, which comes back here.
    cToolSelector* selector = director_->GetSelector();
    const int16_t selected = selector ? selector->GetSelectedIndex() : -1;
    // The comparison ends that round trip: once the tool's cell is the selected one, the returning
    // call stops here. A negative index means no selection and must be ruled out before GetCell.
    if (selector && (selected < 0 || selector->GetCell(selected).GetToolId() != command))
        selector->SelectTool(command);
}

void cDesignToolPane::EnableTool(uint16_t command, bool enable)
{
    if (cToolSelector* selector = GetSelector())
        selector->EnableTool(command, enable);
}

cToolPane* cDesignToolPane::GetPane() const
{
    return director_->GetPane();
}

cToolSelector* cDesignToolPane::GetSelector() const
{
    return director_->GetSelector();
}

cView* cDesignToolPane::FindControl(uint16_t id) const
{
    return director_->FindControl(id);
}

void cDesignToolPane::ShowAttributes(const cDrawAttributes& attributes)
{
    cToolPane* pane = director_->GetPane();
    if (!pane)
        return;
    const cSwatchAttributes shown{attributes.fillColour, attributes.fillPattern, attributes.penColour,
                                  attributes.penStyle,   attributes.penWidth,    attributes.textColour};
    const cSwatchAttributes& was = pane->GetAttributes();
    // Compared before SetAttributes, while the pane still holds the old values. A change of the
    // text colour alone leaves both flags false, yet the new colour is still handed over.
    const bool fill = shown.fillColour != was.fillColour || shown.fillPattern != was.fillPattern;
    const bool pen =
        shown.penColour != was.penColour || shown.penStyle != was.penStyle || shown.penWidth != was.penWidth;
    pane->SetAttributes(shown, fill, pen);
}
