// cDesignToolPane: the form designer's tool pane at the left of its window,
// the controls' tool pane with the drawing tools and the keep-tool button,
// whose commands go to the designer. It keeps its selected tool in step
// with the designer's.
#pragma once

#include <cstdint>
#include <memory>

class cHandler;
class cModule;
class cToolPaneDirector;
class cView;

class cDesignToolPane {
public:
    cDesignToolPane(cView& enclosure, cHandler& designer, const cModule& resources);
    ~cDesignToolPane();
    cDesignToolPane(const cDesignToolPane&) = delete;
    cDesignToolPane& operator=(const cDesignToolPane&) = delete;

    // The pane's width, beside which the designer lays out the rest.
    int32_t GetWidth() const;
    void SelectTool(uint16_t command);

private:
    std::unique_ptr<cToolPaneDirector> director_;
};
