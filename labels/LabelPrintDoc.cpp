// The label run's pages.
#include "labels/LabelPrintDoc.h"

#include "documents/TextBox.h"
#include "labels/Constants.h"
#include "labels/LabelContent.h"
#include "labels/LabelGeometry.h"
#include "platform/ksscl/Port.h"
#include "printing/PrinterInfo.h"

#include <algorithm>
#include <string>

// Checks a label run, then draws it sheet by sheet. BeginPrinting asks its questions and keeps the
// sheet and page total only for an accepted run; GetPageCount, PreparePage and PrintPage read
// these, so it has to come first. While sheet_ is null, PrintPage draws nothing. Geometry,
// settings, printer information and a content passed by reference are held as references and must
// outlive the document.
cLabelPrintDoc::cLabelPrintDoc(cDatabaseDocBase* database, const cLabelGeometry& geometry,
                               cLabelPrintSettings& settings, cPrinterInfo& printerInfo, cLabelContent& content)
    : cMeridianDoc(database, nullptr), geometry_(geometry), settings_(settings), printerInfo_(printerInfo),
      content_(content)
{
}

// The pointer must not be null, since content_ is bound to what it points at. ownedContent_ is
// declared before content_ in the class and so is filled first; the other order would read an
// empty pointer.
cLabelPrintDoc::cLabelPrintDoc(cDatabaseDocBase* database, const cLabelGeometry& geometry,
                               cLabelPrintSettings& settings, cPrinterInfo& printerInfo,
                               std::unique_ptr<cLabelContent> content)
    : cMeridianDoc(database, nullptr), geometry_(geometry), settings_(settings), printerInfo_(printerInfo),
      ownedContent_(std::move(content)), content_(*ownedContent_)
{
}

cLabelPrintDoc::~cLabelPrintDoc()
{
    // The reset waits until here because PrintPage reads startPosition again for each sheet; an
    // earlier reset would move the remaining labels.
    if (resetStart_)
        settings_.startPosition = 1;
}

cRect cLabelPrintDoc::LabelArea() const
{
    const cPoint paper = printerInfo_.GetPaperSize();
    const cRect margins = printerInfo_.GetMarginRect();
    return {margins.left, margins.top, paper.x - margins.right, paper.y - margins.bottom};
}

uint16_t cLabelPrintDoc::BeginPrinting(uint16_t preview, const cRect&)
{
    resetStart_ = false;
    outlines_ = preview != 0;
    sheet_.reset();
    const cRect margins = printerInfo_.GetMarginRect();
    const cRect printer = printerInfo_.GetPrinterMargins();
    // A printable edge of 60 against a margin of 48 gives 12 to move back; an edge of 24 gives 0.
    printOffset_ = {std::max(printer.left - margins.left, 0), std::max(printer.top - margins.top, 0)};

    auto sheet = std::make_unique<cLabelSheet>(geometry_, LabelArea());
    if (sheet->GetLabelsPerSheet() == 0) {
        ShowTextBox<cStopBox>(nullptr, kLabelMessageGroup, kMessageNoLabelFits);
        return 0;
    }
    if ((printer.left > margins.left || printer.top > margins.top || printer.right > margins.right ||
         printer.bottom > margins.bottom) &&
        ShowTextBox<cWarningBox>(nullptr, kLabelMessageGroup, kMessageMarginsInsidePrinter, {}, kBoxYesNo) !=
            kBoxAnswerYes)
        return 0;
    if (settings_.startPosition == 0 || settings_.startPosition > sheet->GetLabelsPerSheet()) {
        const std::string start = std::to_string(settings_.startPosition);
        const std::string perSheet = std::to_string(sheet->GetLabelsPerSheet());
        if (ShowTextBox<cWarningBox>(nullptr, kLabelMessageGroup, kMessageStartBeyondSheet,
                                     {start.c_str(), perSheet.c_str()}, kBoxYesNo) != kBoxAnswerYes)
            return 0;
        settings_.startPosition = 1;
    }
    records_ = content_.CountRecords();
    if (records_ == 0) {
        ShowTextBox<cWarningBox>(nullptr, kLabelMessageGroup, kMessageNoRecords);
        return 0;
    }
    // The labels skipped before the start count as used: start 25 with 30 a sheet and 10 single
    // copies needs 24 + 10 = 34 places, so 2 sheets.
    pages_ = sheet->CountPages(records_, geometry_.GetCopies(), settings_.startPosition);
    sheet_ = std::move(sheet);
    // Only a run that prints uses up the sheet; a refused one leaves the
    // start position as the user left it.
    resetStart_ = preview == 0;
    return 1;
}

uint16_t cLabelPrintDoc::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    across = 1;
    // The count is returned in 16 bits, so a longer run is cut to 65535 rather than wrapping to a
    // small number.
    down = int32_t(std::min<uint32_t>(pages_, UINT16_MAX));
    return uint16_t(down);
}

void cLabelPrintDoc::PreparePage(uint16_t, uint16_t row, uint16_t, uint16_t&, uint16_t& stopDown)
{
    if (!sheet_ || row > pages_)
        stopDown = 1;
}

void cLabelPrintDoc::DrawOutline(cPort& port, const cRect& cell) const
{
    if (geometry_.IsOval())
        port.Ellipse(cell);
    else
        port.RoundRect(cell, 10, 10);
}

void cLabelPrintDoc::PrintPage(cPort& port, uint16_t, uint16_t row)
{
    if (!sheet_)
        return;
    cPortState state(port);
    port.MoveOrigin(-printOffset_.x, -printOffset_.y);
    for (const cLabelSheet::Label& label :
         sheet_->LabelsOfPage(row, records_, geometry_.GetCopies(), settings_.startPosition)) {
        const cRect& cell = sheet_->GetCells()[label.cell];
        cPortState labelState(port);
        // The outline comes before the clip so that its stroke is not cut at the cell's edge; the
        // state is scoped to one label, so the clip does not carry over to the next.
        if (outlines_)
            DrawOutline(port, cell);
        port.SetClipRect(cell);
        content_.DrawLabel(port, cell, label.record, label.copy);
    }
}
