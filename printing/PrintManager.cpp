// The print manager: the print dialog's choices, pagination, the page loop
// with copies, collation and the page range, and the print job.
#include "printing/PrintManager.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "documents/MeridianViewDoc.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintDialog.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/Exception.h"
#include "printing/Constants.h"
#include "printing/PageSetupDialog.h"
#include "printing/PrintStatusDialog.h"
#include "printing/PrinterInfo.h"

#include <vector>

namespace {

cString DocumentName(cMeridianDoc& document)
{
    cString name;
    if (auto* view = dynamic_cast<cMeridianViewDoc*>(&document))
        view->GetDocName(name);
    else
        document.GetNameString(name);
    return name;
}

// The view's print choices as texts; the view made the items, they are
// ours to delete.
std::vector<cString> TakePrintChoices(cMeridianDoc& view)
{
    cCollection<cObject> items;
    view.AddPrintChoices(items);
    std::vector<cString> choices;
    for (int32_t i = 0; i < items.Count(); ++i) {
        std::unique_ptr<cObject> item(items.At(i));
        if (auto* text = dynamic_cast<cString*>(item.get()))
            choices.push_back(*text);
    }
    return choices;
}

uint16_t AnswerOf(cPrintDialogAnswer answer)
{
    switch (answer) {
    case cPrintDialogAnswer::Print: return kPrintAnswerPrint;
    case cPrintDialogAnswer::Preview: return kPrintAnswerPreview;
    case cPrintDialogAnswer::Cancel: return kPrintAnswerCancel;
    case cPrintDialogAnswer::Failed: break;
    }
    return kPrintAnswerFailed;
}

}  // namespace

cPrintJob::cPrintJob(cMeridianDoc& document, const cPrintSetup& setup) : cPrintEngine(setup), document_(document) {}

void cPrintJob::StartDocument()
{
    cString name(kPrintTextGroup, kTextJobName, GetAppResourceModule());
    name.Append(DocumentName(document_));
    cPrintEngine::StartDocument(name);
}

void cPrintJob::StartPage(uint16_t column, uint16_t row)
{
    column_ = column;
    row_ = row;
    cPrintEngine::StartPage();
}

void cPrintJob::EndPage()
{
    column_ = 1;
    row_ = 1;
    cPrintEngine::EndPage();
}

cPrintManager::cPrintManager(cMeridianDoc& view) : view_(view), printerInfo_(view.GetPrinterInfo())
{
    if (!printerInfo_) {
        ownPrinterInfo_ = std::make_unique<cPrinterInfo>();
        printerInfo_ = ownPrinterInfo_.get();
    }
    ReadRunChoices();
}

cPrintManager::~cPrintManager() = default;

void cPrintManager::ReadRunChoices()
{
    block_.copies = printerInfo_->GetCopies();
    block_.collate = printerInfo_->GetCollate();
    printerInfo_->GetPageRange(block_.firstPage, block_.lastPage);
}

cWindow* cPrintManager::OwnerWindow() const
{
    auto* view = dynamic_cast<cMeridianViewDoc*>(&view_);
    return view ? view->GetWindow() : nullptr;
}

void cPrintManager::Print(bool ask, bool showChoices)
{
    uint16_t answer = kPrintAnswerPrint;
    if (!AskPrintOptions(ask, showChoices, &answer))
        return;
    if (Paginate(answer == kPrintAnswerPreview) && answer == kPrintAnswerPrint)
        RunPrintJob();
    Finish();
}

void cPrintManager::PrintSetup()
{
    if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, false))
        return;
    if (PrintDialogs().RunPrintSetupDialog(OwnerWindow(), *printerInfo_->GetPrinterSetup()))
        printerInfo_->SyncWithPrinter();
}

bool cPrintManager::PageSetup()
{
    if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, false))
        return false;
    cPageSetupDialog dialog(OwnerWindow(), *printerInfo_);
    dialog.Prepare();
    if (dialog.Run() != kPageSetupAccepted)
        return false;
    view_.PageLayoutChanged();
    return true;
}

bool cPrintManager::AskPrintOptions(bool ask, bool showChoices, uint16_t* answer)
{
    if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, false))
        return false;
    if (!ask)
        return true;
    cPrintDialogRecord record;
    record.owner = OwnerWindow();
    record.setup = printerInfo_->GetPrinterSetup();
    if (showChoices)
        record.choices = TakePrintChoices(view_);
    record.choice = printChoice_;
    // There is no preview to offer.
    record.offerSetupAndPreview = false;
    const uint16_t chosen = AnswerOf(PrintDialogs().RunPrintDialog(record));
    if (chosen == kPrintAnswerCancel)
        return false;
    if (!record.choices.empty())
        printChoice_ = record.choice;
    ReadRunChoices();
    if (answer)
        *answer = chosen;
    return true;
}

bool cPrintManager::Paginate(bool preview)
{
    try {
        if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, true))
            return false;
        block_.effectiveMargins = printerInfo_->GetEffectiveMargins();
        block_.printerMargins = printerInfo_->GetPrinterMargins();
        block_.paperSize = printerInfo_->GetPaperSize();
        block_.printableRect = printerInfo_->GetPrintableRect();
        printDocument_ = view_.GetPrintDocument(uint16_t(printChoice_));
        job_ = std::make_unique<cPrintJob>(*printDocument_, *printerInfo_->GetPrinterSetup());
        const cRect& printable = block_.printableRect;
        const cRect page{0, 0, printable.Width(), printable.Height()};
        if (printDocument_->BeginPrinting(preview ? 1 : 0, page)) {
            int32_t across = 0;
            int32_t down = 0;
            printDocument_->GetPageCount(page, across, down);
            block_.pagesAcross = uint16_t(across);
            block_.pagesDown = uint16_t(down);
            FirstColumn();
            FirstRow();
            paginated_ = true;
        }
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        return false;
    }
    return paginated_;
}

// The engine's port starts at the paper's corner, so a page starts at the
// effective margins.
void cPrintManager::RunPrintJob()
{
    block_.printOffset = block_.effectiveMargins.TopLeft();
    try {
        statusBox_ = std::make_unique<cPrintStatusDialog>(DocumentName(*printDocument_),
                                                          cString(kPrintTextGroup, kTextStatusTitle, GetAppResourceModule()),
                                                          cString(kPrintTextGroup, kTextStatusPage, GetAppResourceModule()));
        job_->SetProgress(statusBox_.get());
        statusBox_->Show();
        job_->StartDocument();
        try {
            PrintPages();
        } catch (...) {
            job_->EndDocument();
            throw;
        }
        job_->EndDocument();
    } catch (const cPrintCancelledException&) {
    } catch (const cExceptionObject& exception) {
        statusBox_.reset();
        ReportException(exception);
    }
    job_->SetProgress(nullptr);
    statusBox_.reset();
}

// With collation every page prints once per pass, one pass per copy;
// without, each page prints its copies before the next.
void cPrintManager::PrintPages()
{
    uint16_t passes = 1;
    uint16_t copies = block_.copies;
    if (block_.collate) {
        passes = copies;
        copies = 1;
    }
    if (copies == 0)
        return;
    for (uint16_t pass = 0; pass < passes; ++pass) {
        FirstRow();
        bool stopDown = false;
        do {
            FirstColumn();
            bool stopAcross = false;
            do {
                const uint16_t column = block_.column;
                const uint16_t row = block_.row;
                for (uint16_t made = 0; made < copies && TryPage(column, row, false, stopAcross, stopDown); ++made) {
                    statusBox_->Step(row);
                    job_->StartPage(column, row);
                    PrintOnePage(column, row);
                    job_->EndPage();
                    statusBox_->AfterStep(row);
                }
            } while (!stopAcross && !stopDown && NextColumn());
        } while (!stopDown && NextRow());
    }
}

bool cPrintManager::TryPage(uint16_t column, uint16_t row, bool preview, bool& stopAcross, bool& stopDown)
{
    stopAcross = block_.pagesAcross != 0 && column > block_.pagesAcross;
    stopDown = block_.pagesDown != 0 && row > block_.pagesDown;
    if (!stopAcross && !stopDown) {
        uint16_t across = 0;
        uint16_t down = 0;
        printDocument_->PreparePage(column, row, preview ? 1 : 0, across, down);
        stopAcross = across != 0;
        stopDown = down != 0;
    }
    return !stopAcross && !stopDown;
}

// A page that fails is reported and the run goes on with the next.
void cPrintManager::PrintOnePage(uint16_t column, uint16_t row)
{
    try {
        cPort& port = job_->GetPort();
        cPortState state(port);
        port.MoveOrigin(block_.printOffset.x, block_.printOffset.y);
        port.SetClipRect({0, 0, block_.printableRect.Width(), block_.printableRect.Height()});
        printDocument_->PrintPage(port, column, row);
    } catch (const cPrintCancelledException&) {
        throw;
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
    }
}

void cPrintManager::Finish()
{
    if (printDocument_) {
        printDocument_->EndPrinting();
        view_.ChildDone(printDocument_, uint16_t(printChoice_));
    }
    printerInfo_->ResetPrintOptions();
    printDocument_ = nullptr;
    job_.reset();
    paginated_ = false;
}

bool cPrintManager::NextColumn()
{
    if (block_.pagesAcross != 0 && block_.column >= block_.pagesAcross)
        return false;
    ++block_.column;
    return true;
}

bool cPrintManager::NextRow()
{
    if ((block_.pagesDown != 0 && block_.row >= block_.pagesDown) || block_.row >= block_.lastPage)
        return false;
    ++block_.row;
    return true;
}

bool cPrintManager::NextPage()
{
    if (NextColumn())
        return true;
    const uint16_t column = block_.column;
    block_.column = 1;
    if (NextRow())
        return true;
    block_.column = column;
    return false;
}

bool cPrintManager::PreviousColumn()
{
    if (block_.column < 2)
        return false;
    --block_.column;
    return true;
}

bool cPrintManager::PreviousRow()
{
    if (block_.row <= block_.firstPage)
        return false;
    --block_.row;
    return true;
}

bool cPrintManager::PreviousPage()
{
    if (PreviousColumn())
        return true;
    if (!PreviousRow())
        return false;
    block_.column = block_.pagesAcross ? block_.pagesAcross : 1;
    return true;
}

void cPrintManager::GetCurrentPage(uint16_t& column, uint16_t& row) const
{
    column = block_.column;
    row = block_.row;
}
