// cDesignToolPane: the form designer's tool pane at the left of its window,
// the controls' tool pane with the drawing tools and the keep-tool button,
// whose commands go to the designer. It keeps its selected tool in step
// with the designer's, and its swatches showing the fill and pen of the
// selection or of new objects.
#pragma once

#include <cstdint>
#include <memory>

class cHandler;
class cToolPane;
class cToolSelector;
class cModule;
class cToolPaneDirector;
class cView;
struct cDrawAttributes;

class cDesignToolPane {
public:
    cDesignToolPane(cView& enclosure, cHandler& designer, const cModule& resources);
    ~cDesignToolPane();
    cDesignToolPane(const cDesignToolPane&) = delete;
    cDesignToolPane& operator=(const cDesignToolPane&) = delete;

    // The pane's width, beside which the designer lays out the rest.
    int32_t GetWidth() const;
    void SelectTool(uint16_t command);
    // A disabled tool is shown greyed and a click on it does nothing.
    void EnableTool(uint16_t command, bool enable);
    cToolPane* GetPane() const;
    cToolSelector* GetSelector() const;
    // The pane's control of the id (a selector), or none.
    cView* FindControl(uint16_t id) const;
    // The swatches show the attributes.
    void ShowAttributes(const cDrawAttributes& attributes);

private:
    std::unique_ptr<cToolPaneDirector> director_;
};
