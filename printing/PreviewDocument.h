// cPreviewDocument: the print preview, a general host that shows the pages
// of any printable document on screen instead of sending them to the
// printer. The print manager makes it after paginating with the preview
// flag; the database document shows it in place of the current view until
// its end code is set. Every page is drawn by the print manager's
// PrintOnePage, so that the preview shows exactly what would print.
//
// The document keeps the preview's state: one or two pages side by side,
// the zoom tool in use and the zoom, the first and last page shown, the
// last page of a document whose page count is open once it was found, and
// whether the next and previous commands can go anywhere. The window and
// the layout of the pages are cPreviewPane's (PreviewPane.h).
//
// Zoom modes: fit (the pages fill the window), zoom in and zoom out (a
// click on a page zooms one level around the point clicked).
#pragma once

#include "documents/MeridianViewDoc.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class cOwnerDrawObject;
class cPreviewPane;
class cPrintManager;

// The page a pane shows: column and row of the print manager's pages.
struct cPreviewPage {
    uint16_t column = 1;
    uint16_t row = 1;
    bool operator==(const cPreviewPage&) const = default;
};

class cPreviewDocument : public cMeridianViewDoc {
public:
    enum : uint16_t { kRunning = 0, kClosed = 1, kCloseDatabase = 2, kQuit = 3 };
    enum : uint16_t { kZoomFit = 1, kZoomInTool = 2, kZoomOutTool = 3 };

    // `extraCommands` stay enabled in the preview.
    cPreviewDocument(cMeridianDoc& view, cPrintManager& manager, std::vector<uint16_t> extraCommands,
                     cPoint paperSize);
    ~cPreviewDocument() override;

    KS_CLASS_IDENTITY(cPreviewDocument, cMeridianViewDoc)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;
    uint16_t GetToolBarSet() override;
    // The box shows what is previewed; the groups show the zoom tool and the
    // pages shown; previous and next are enabled as they can go.
    void UpdateToolBar(cAppToolDirector* toolBar) override;
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    void CloseDocument() override;
    void GetDocName(cString& name) override;
    uint32_t GetHelpContext() override;

    // ---- What the panes ask ------------------------------------------------
    // Draws the page of pane `index` (0 or 1) with its paper's top left at
    // `paperOrigin` of the port's units; the port draws at the zoom from
    // then on until its state is restored.
    void DrawPage(int32_t index, cPort& port, cPoint paperOrigin);
    // The zoom tool's step on a click; answers whether the zoom changed.
    bool StepZoom();
    // The fit mode's zoom.
    void SetZoom(int16_t zoom) { zoom_ = zoom; }
    void ZoomTextChanged();

    // ---- State -------------------------------------------------------------
    uint16_t GetEndCode() const { return endCode_; }
    void SetEndCode(uint16_t code) { endCode_ = code; }
    uint16_t GetPagesShown() const { return pagesShown_; }
    uint16_t GetZoomMode() const { return zoomMode_; }
    int16_t GetZoom() const { return zoom_; }
    bool CanGoNext() const { return nextPossible_; }
    bool CanGoPrevious() const { return previousPossible_; }
    cPreviewPage GetFirstShown() const { return firstShown_; }
    cPreviewPage GetLastShown() const { return lastShown_; }
    cPoint GetPaperSize() const { return paperSize_; }
    cPreviewPane* GetPane() const { return pane_; }
    cPrintManager& GetManager() const { return manager_; }
    // The texts of the status bar: the pages shown and the zoom.
    cString GetPageText() const;
    cString GetZoomText() const;

private:
    void ShowPages(uint16_t pages);
    void NextPage();
    void PreviousPage();
    void RedrawPages();
    bool IsFirstPage(cPreviewPage page) const;
    // The page of pane `index`, stepped on from the current page; false
    // when there is none to draw.
    bool FindPage(int32_t index, cPreviewPage& page);
    cString LabelOf(cPreviewPage page) const;
    void ShowStatusTexts();
    void ToolBarChanged();

    cPrintManager& manager_;
    std::vector<uint16_t> extraCommands_;
    cPoint paperSize_;
    cPreviewPane* pane_ = nullptr;
    uint16_t pagesShown_ = 1;
    uint16_t zoomMode_ = kZoomFit;
    uint16_t endCode_ = kRunning;
    int16_t zoom_ = 1000;
    bool nextPossible_ = false;
    bool previousPossible_ = false;
    cPreviewPage firstShown_;
    cPreviewPage lastShown_;
    cPreviewPage lastFound_{0, 0};
    std::unique_ptr<cOwnerDrawObject> layoutItem_;  // the tool bar box's one entry
};
