// The print preview's state, commands, status texts and page drawing.
#include "printing/PreviewDocument.h"

#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "core/ErrorReporter.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "printing/Constants.h"
#include "printing/PreviewLayout.h"
#include "printing/PreviewPane.h"
#include "printing/PrintManager.h"

namespace {

// Shows one or two pages that cPrintManager draws, starting with the manager's current page in
// pane 0. Commands change the state here and then ask the pane to lay out or redraw. Which pages
// really exist is settled only while drawing: DrawPage calls FindPage, which may find the
// document's end, step the manager back and correct the previous and next flags. The pane drawn
// last then refreshes the status bar and tool bar, so pane 0 has to be drawn before pane 1.
constexpr uint32_t kPreviewHelpContext = 10090;

cString PrintText(uint16_t number)
{
    return cString(kPrintTextGroup, number, GetAppResourceModule());
}

}  // namespace

cPreviewDocument::cPreviewDocument(cMeridianDoc& view, cPrintManager& manager, std::vector<uint16_t> extraCommands,
                                   cPoint paperSize)
    : cMeridianViewDoc(&view, view.GetSession()),
      manager_(manager),
      extraCommands_(std::move(extraCommands)),
      paperSize_(paperSize)
{
    const cPrintBlock& block = manager_.GetBlock();
    cPreviewPage first;
    // StepPage writes the next page into its arguments, so this copy is used up by the test below
    // and the current page is asked for again after it. A pagesDown of 0 is a count still open;
    // then a range of more than one page is enough to try.
    manager_.GetCurrentPage(first.column, first.row);
    // A page to step to, and a count that does not rule it out.
    nextPossible_ = ((block.pagesDown == 0 && block.firstPage != block.lastPage) || block.pagesAcross > 1 ||
                     block.pagesDown > 1) &&
                    manager_.StepPage(first.column, first.row);
    // Gives the page text something valid before the first page is drawn.
    manager_.GetCurrentPage(firstShown_.column, firstShown_.row);
    lastShown_ = firstShown_;
}

cPreviewDocument::~cPreviewDocument()
{
    // The box holds a plain pointer to layoutItem_, so it has to let go before the members are
    // destroyed.
    if (cOwnerDrawItemList* box = DocumentServices().GetToolBarList(kToolPreviewItemBox))
        box->Empty();
}

uint32_t cPreviewDocument::GetHelpContext()
{
    return kPreviewHelpContext;
}

// What is previewed is named as its print would be.
void cPreviewDocument::GetDocName(cString& name)
{
    name = manager_.PrintName();
}

cWindow* cPreviewDocument::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    pane_ = cPreviewPane::Build(*window, *this);
    // The preview opens with the pages fitted, and only after that layout does the zoom-in tool
    // become active. The cursor is updated last because it depends on the mode.
    zoomMode_ = kZoomFit;
    pane_->Relayout(pagesShown_);
    zoomMode_ = kZoomInTool;
    pane_->UpdateCursor();
    return window;
}

void cPreviewDocument::CloseDocument()
{
    // Dropped before the base closes, so a command that arrives during the close finds no pane and
    // skips the layout or redraw.
    pane_ = nullptr;
    cMeridianViewDoc::CloseDocument();
}

uint16_t cPreviewDocument::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        switch (command) {
        case kCmdPreviewPrevious: PreviousPage(); return 1;
        case kCmdPreviewNext: NextPage(); return 1;
        case kCmdPreviewOnePage: ShowPages(1); return 1;
        case kCmdPreviewTwoPages: ShowPages(2); return 1;
        case kCmdPreviewZoomIn:
        case kCmdPreviewZoomOut:
            // Choosing a tool leaves the scale alone; StepZoom changes it later, in the direction
            // of the tool.
            zoomMode_ = command == kCmdPreviewZoomIn ? kZoomInTool : kZoomOutTool;
            if (pane_)
                pane_->UpdateCursor();
            ZoomTextChanged();
            return 1;
        case kCmdPreviewFit:
            zoomMode_ = kZoomFit;
            if (pane_)
                pane_->Relayout(pagesShown_);
            ZoomTextChanged();
            return 1;
        case kCmdPreviewClose: endCode_ = kClosed; return 1;
        case kCmdPrint:
        case kCmdPreviewPrint:
            // The preview ends only when the print reports success; otherwise it stays open.
            if (manager_.PrintFromPreview())
                endCode_ = kClosed;
            return 1;
        default: break;
        }
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        // A command that failed is still a handled one, so the base does not get it as well.
        return 1;
    }
    return cMeridianViewDoc::DoCommand(command, source, value);
}

void cPreviewDocument::UpdateCommands(cCommandState& target)
{
    cMeridianViewDoc::UpdateCommands(target);
    // The database's own commands wait until the preview ends: the print
    // command and quitting end it first.
    if (auto* menus = dynamic_cast<cMenuManager*>(&target))
        menus->EnableGroup(kGroupDatabase, 0);
    // Relies on the preview commands being numbered without gaps from previous to print. All are
    // enabled first, and the two page steps are taken back below where they lead nowhere.
    for (uint16_t command = kCmdPreviewPrevious; command <= kCmdPreviewPrint; ++command)
        target.Enable(command);
    target.Enable(kCmdPrint);
    target.Enable(kCmdQuit);
    target.SetChecked(kCmdPreviewFit, zoomMode_ == kZoomFit);
    target.SetChecked(kCmdPreviewZoomIn, zoomMode_ == kZoomInTool);
    target.SetChecked(kCmdPreviewZoomOut, zoomMode_ == kZoomOutTool);
    target.SetChecked(kCmdPreviewOnePage, pagesShown_ == 1);
    target.SetChecked(kCmdPreviewTwoPages, pagesShown_ == 2);
    if (!previousPossible_)
        target.Disable(kCmdPreviewPrevious);
    if (!nextPossible_)
        target.Disable(kCmdPreviewNext);
    for (uint16_t command : extraCommands_)
        target.Enable(command);
}

cMenuManager* cPreviewDocument::UpdateMenus(cMenuManager* menus)
{
    cMeridianViewDoc::UpdateMenus(menus);
    if (!menus)
        return menus;
    menus->SetGroupState(kGroupPreview, 1);
    menus->SetGroupState(kGroupEdit, 0);
    menus->SetGroupState(kGroupModes, 0);
    // The opener's extra commands stay usable although their groups may have been switched off
    // just above.
    for (uint16_t command : extraCommands_)
        menus->SetCommandState(command, 1);
    return menus;
}

// The pages shown stay on the bar when it is filled again.
void cPreviewDocument::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    cMeridianViewDoc::UpdateStatusBar(statusBar);
    if (statusBar) {
        statusBar->SetPane2Text(GetZoomText());
        statusBar->SetPane3Text(GetPageText());
    }
}

void cPreviewDocument::ZoomTextChanged()
{
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
        bar->SetPane2Text(GetZoomText());
    ToolBarChanged();
}

uint16_t cPreviewDocument::GetToolBarSet()
{
    return kToolPreviewLayout;
}

void cPreviewDocument::UpdateToolBar(cAppToolDirector* toolBar)
{
    cMeridianViewDoc::UpdateToolBar(toolBar);
    if (!toolBar)
        return;
    if (cOwnerDrawItemList* box = DocumentServices().GetToolBarList(kToolPreviewItemBox)) {
        // The list has to be emptied before layoutItem_ is replaced, because that assignment
        // destroys the object the list still points to.
        box->Empty();
        cString name;
        GetDocName(name);
        layoutItem_ = std::make_unique<cOwnerDrawStrObject>(name.Text());
        box->AddItem(layoutItem_.get());
        box->SetSelection(0);
    }
    // In the order of the mode values, which count from 1: fit is entry 0, the zoom-in tool entry
    // 1, the zoom-out tool entry 2. A mode outside that range selects 0.
    static constexpr uint16_t kZoomCommands[] = {kCmdPreviewFit, kCmdPreviewZoomIn, kCmdPreviewZoomOut};
    if (cToolBarItem* zoom = toolBar->FindItem(kToolPreviewZoomGroup))
        zoom->SetSelection(int16_t(zoomMode_ >= kZoomFit && zoomMode_ <= kZoomOutTool ? kZoomCommands[zoomMode_ - 1] : 0));
    if (cToolBarItem* pages = toolBar->FindItem(kToolPreviewPagesGroup))
        pages->SetSelection(int16_t(pagesShown_ == 2 ? kCmdPreviewTwoPages : kCmdPreviewOnePage));
    if (cToolBarItem* previous = toolBar->FindItem(kCmdPreviewPrevious))
        previous->SetState(previousPossible_ ? 1 : 0);
    if (cToolBarItem* next = toolBar->FindItem(kCmdPreviewNext))
        next->SetState(nextPossible_ ? 1 : 0);
}

// Only while the bar is the preview's.
void cPreviewDocument::ToolBarChanged()
{
    cDocumentServices& services = DocumentServices();
    if (services.GetToolBarDocument() == this)
        UpdateToolBar(services.GetToolDirector());
}

cString cPreviewDocument::GetZoomText() const
{
    // Indexed like the zoom commands of the tool bar, so zoomMode_ must be one of the three modes
    // here.
    static constexpr uint16_t kTexts[] = {kTextZoomFit, kTextZoomIn, kTextZoomOut};
    cString text = PrintText(kTexts[zoomMode_ - 1]);
    cString percent;
    // The zoom is in thousandths and the percentage drops the rest: 750 gives 75, and so does 755.
    percent.FormatLong(zoom_ / 10);
    text.SubstituteParam(1, percent);
    return text;
}

cString cPreviewDocument::LabelOf(cPreviewPage page) const
{
    return preview::PageLabel(page.column, page.row, manager_.GetBlock().pagesAcross != 1, PrintText(kTextColumnLetters));
}

cString cPreviewDocument::GetPageText() const
{
    // Also the case with two panes when the second has no page, since DrawPage then sets both ends
    // to the same page.
    if (firstShown_ == lastShown_) {
        cString text = PrintText(kTextOnePage);
        return text.SubstituteParam(1, LabelOf(firstShown_));
    }
    cString text = PrintText(kTextTwoPages);
    text.SubstituteParam(1, LabelOf(firstShown_));
    return text.SubstituteParam(2, LabelOf(lastShown_));
}

void cPreviewDocument::ShowStatusTexts()
{
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar()) {
        bar->SetPane2Text(GetZoomText());
        bar->SetPane3Text(GetPageText());
    }
    ToolBarChanged();
}

void cPreviewDocument::ShowPages(uint16_t pages)
{
    // Asking for the count already shown keeps the zoom mode and scale as they are.
    if (pages == pagesShown_)
        return;
    pagesShown_ = pages;
    // Set before the layout, so a new number of pages starts out fitted.
    zoomMode_ = kZoomFit;
    if (pane_)
        pane_->Relayout(pagesShown_);
    ZoomTextChanged();
}

bool cPreviewDocument::IsFirstPage(cPreviewPage page) const
{
    // The range may start later than page 1. With firstPage 3, column 1 of row 3 is the first
    // page, but column 2 of that row still has a page before it.
    return page.column == 1 && page.row <= manager_.GetBlock().firstPage;
}

void cPreviewDocument::PreviousPage()
{
    manager_.PreviousPage();
    cPreviewPage now;
    manager_.GetCurrentPage(now.column, now.row);
    previousPossible_ = !IsFirstPage(now);
    // Only a first answer: the redraw may clear it again in FindPage.
    nextPossible_ = true;
    RedrawPages();
}

// Next stays possible while the manager can step on from the current page
// and the page is not the last one found: a page wider than the paper
// keeps its further columns reachable on the last row of the range.
void cPreviewDocument::NextPage()
{
    manager_.NextPage();
    cPreviewPage now;
    manager_.GetCurrentPage(now.column, now.row);
    // A copy is stepped because StepPage changes its arguments, and the unchanged page is still
    // needed for the comparison.
    cPreviewPage step = now;
    nextPossible_ = manager_.StepPage(step.column, step.row) && !(now == lastFound_);
    previousPossible_ = true;
    RedrawPages();
}

void cPreviewDocument::RedrawPages()
{
    if (pane_)
        pane_->RedrawPages();
}

bool cPreviewDocument::StepZoom()
{
    const int16_t before = zoom_;
    if (zoomMode_ == kZoomInTool)
        zoom_ = preview::ZoomIn(zoom_);
    else if (zoomMode_ == kZoomOutTool)
        zoom_ = preview::ZoomOut(zoom_);
    // False when the scale stayed the same, as in fit mode, where neither tool applies.
    return zoom_ != before;
}

bool cPreviewDocument::FindPage(int32_t index, cPreviewPage& page)
{
    manager_.GetCurrentPage(page.column, page.row);
    // Pane 0 takes the current page itself, pane 1 the page one step on. When there is no such
    // step the pane stays empty.
    for (int32_t i = 0; i < index; ++i)
        if (!manager_.StepPage(page.column, page.row))
            return false;
    for (;;) {
        bool stopAcross = false;
        bool stopDown = false;
        // The position is only a candidate until the manager confirms it; each failed try either
        // moves to another candidate or ends the search.
        if (manager_.TryPage(page.column, page.row, true, stopAcross, stopDown))
            return true;
        if (stopDown) {
            // Past the end of a document whose count was open: the pane
            // before shows the last page, and there is no next.
            nextPossible_ = false;
            // Only pane 0 may move the manager back, since its page is the current one. The loop
            // goes back page by page until one exists or PreviousPage fails.
            if (index > 0 || !manager_.PreviousPage())
                return false;
            manager_.GetCurrentPage(page.column, page.row);
            if (IsFirstPage(page))
                previousPossible_ = false;
            continue;
        }
        // The row ends short of the column: its next row, when there is one.
        if (page.column == 1)
            return false;
        // For example, column 3 of a row that ends at column 2 goes on at column 1 of the next
        // row. A failure at column 1 was answered above, so this branch cannot repeat without end.
        page.column = 1;
        nextPossible_ = manager_.StepRow(page.row);
        if (!nextPossible_ && index > 0)
            return false;
    }
}

void cPreviewDocument::DrawPage(int32_t index, cPort& port, cPoint paperOrigin)
{
    try {
        cPreviewPage page;
        const bool found = FindPage(index, page);
        if (found) {
            // The origin moves of the print are in page pixels, so the
            // paper's corner goes in at the zoom's scale too.
            port.SetScale(zoom_, 1000, zoom_, 1000);
            const cPoint origin = port.GetOrigin();
            // Turns the paper's corner from screen pixels into page pixels. With zoom_ 500, a
            // corner at 40 and an origin at 10, the move is (40 + 10) * 1000 / 500 - 10 = 90; the
            // origin then stands at 100 page pixels, which is 50 on the screen. The 64-bit product
            // keeps large offsets from overflowing, and zoom_ must not be 0.
            port.MoveOrigin(int32_t(int64_t(paperOrigin.x + origin.x) * 1000 / zoom_) - origin.x,
                            int32_t(int64_t(paperOrigin.y + origin.y) * 1000 / zoom_) - origin.y);
            manager_.PrintOnePage(port, page.column, page.row);
        }
        // Set even when no page was found, to the last position tried, so the page text still has
        // a position to name.
        if (index == 0)
            firstShown_ = page;
        // A missing second page takes over the first one, which makes the status bar use the text
        // for a single page.
        if (index == pagesShown_ - 1)
            lastShown_ = found ? page : firstShown_;
        // Row 0 means that no last page is known yet. The first page drawn with no next one is
        // remembered, and NextPage stops there from then on.
        if (found && !nextPossible_ && lastFound_.row == 0)
            lastFound_ = page;
        // Waits for the last pane, because only then are both shown pages and the two flags
        // settled.
        if (index == pagesShown_ - 1)
            ShowStatusTexts();
    } catch (const cExceptionObject& exception) {
        // A page that fails to draw is reported here, and the exception does not reach the code
        // that asked for the drawing.
        ReportException(exception);
    }
}
