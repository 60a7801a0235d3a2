// The print manager: the print dialog's choices, pagination, the page loop
// with copies, collation and the page range, and the print job.
#include "printing/PrintManager.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/MeridianViewDoc.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintDialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Profile.h"
#include "printing/Constants.h"
#include "printing/PageSetupDialog.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintStatusDialog.h"
#include "printing/WindowFreeze.h"
#include "printing/PrinterInfo.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the preview's end asks of the program once the preview is gone.
class cPreviewEndChore : public cChore {
public:
    explicit cPreviewEndChore(uint16_t command) : command_(command) {}
    int Do() override
    {
        if (cApplication* application = GetApplication())
            application->DoCommand(command_);
        return 0;
    }
    bool WaitsWhileBusy() const override { return true; }

private:
    uint16_t command_;
};

// A view document is asked for its document name, any other document for its name string. The
// result may be empty, which PrintName takes as a sign to try the next source.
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
        // The item is owned before its type is tested, so one that is not a text is deleted too
        // and just adds no choice.
        std::unique_ptr<cObject> item(items.At(i));
        if (auto* text = dynamic_cast<cString*>(item.get()))
            choices.push_back(*text);
    }
    return choices;
}

// There is no default case, so a compiler can warn when an answer is added to the enumeration but
// not mapped here.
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

cPrintJob::cPrintJob(const cString& documentName, const cPrintSetup& setup)
    : cPrintEngine(setup), documentName_(documentName)
{
}

void cPrintJob::StartDocument()
{
    cString name(kPrintTextGroup, kTextJobName, GetAppResourceModule());
    name.Append(documentName_);
    cPrintEngine::StartDocument(name);
}

// The column and row are noted before the engine starts the page, so GetColumn and GetRow are
// already right for anything the engine calls from there.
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

// The view's printer information is used when it has one. Otherwise the manager makes its own and
// owns it through ownPrinterInfo_, so printerInfo_ is never null after this. The view is held by
// reference and must outlive the manager.
cPrintManager::cPrintManager(cMeridianDoc& view) : view_(view), printerInfo_(view.GetPrinterInfo())
{
    if (!printerInfo_) {
        ownPrinterInfo_ = std::make_unique<cPrinterInfo>();
        printerInfo_ = ownPrinterInfo_.get();
    }
    // Read here as well as after the dialog, so a print that does not ask still has its copies,
    // collation and range.
    ReadRunChoices();
}

// Defined here and not in the header, because the unique pointers need the complete types of the
// printer information and the status box to delete them.
cPrintManager::~cPrintManager() = default;

// Before Paginate has set the print document, the view's name is the first candidate. An empty
// name counts as none: a print document without a name takes the view's, and the untitled text
// comes last.
cString cPrintManager::PrintName() const
{
    for (cMeridianDoc* document : {printDocument_, &view_}) {
        if (!document)
            continue;
        cString name = DocumentName(*document);
        if (name.Length())
            return name;
    }
    return cString(kGroupTaskTexts, kTextDefaultSpecName, GetAppResourceModule());
}

void cPrintManager::ReadRunChoices()
{
    block_.copies = printerInfo_->GetCopies();
    block_.collate = printerInfo_->GetCollate();
    printerInfo_->GetPageRange(block_.firstPage, block_.lastPage);
}

// Null when the view is not a cMeridianViewDoc; the dialogs and boxes then get no owner.
cWindow* cPrintManager::OwnerWindow() const
{
    auto* view = dynamic_cast<cMeridianViewDoc*>(&view_);
    return view ? view->GetWindow() : nullptr;
}

void cPrintManager::Print(bool ask, bool showChoices)
{
    // AskPrintOptions leaves the answer alone when it does not ask, so this starting value is what
    // makes a print without the dialog go to the printer.
    uint16_t answer = kPrintAnswerPrint;
    if (!AskPrintOptions(ask, showChoices, &answer))
        return;
    if (Paginate(answer == kPrintAnswerPreview)) {
        if (answer == kPrintAnswerPrint)
            RunPrintJob();
        else if (answer == kPrintAnswerPreview)
            RunPreview({});
    }
    // Reached when Paginate fails too, because the print document may already have been fetched
    // and begun by then. Only a cancel or a missing printer returns above, before there is
    // anything to end.
    Finish();
}

void cPrintManager::Preview(const std::vector<uint16_t>& extraCommands)
{
    if (Paginate(true))
        RunPreview(extraCommands);
    Finish();
}

// Runs inside the loop of RunPreview, so the print document and its page counts are those Paginate
// found for the preview. Finish is not called here: the preview still needs the document, and
// Preview or Print calls it when the preview has ended.
bool cPrintManager::PrintFromPreview()
{
    if (!AskPrintOptions(true, false, nullptr, true))
        return false;
    // The dialog may have changed the setup, so a new job built from it replaces the one Paginate
    // made.
    job_ = std::make_unique<cPrintJob>(PrintName(), *printerInfo_->GetPrinterSetup());
    return RunPrintJob();
}

void cPrintManager::PrintSetup()
{
    if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, false))
        return;
    if (!PrintDialogs().RunPrintSetupDialog(OwnerWindow(), *printerInfo_->GetPrinterSetup()))
        return;
    // Done only after OK: the printer information follows the changed setup first, and then the
    // view is told to reset its fonts.
    printerInfo_->SyncWithPrinter();
    view_.ResetFontsHook();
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

bool cPrintManager::AskPrintOptions(bool ask, bool showChoices, uint16_t* answer, bool fromPreview)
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
    record.offerSetupAndPreview = !fromPreview;
    const uint16_t chosen = AnswerOf(PrintDialogs().RunPrintDialog(record));
    if (chosen == kPrintAnswerCancel)
        return false;
    // Without choices in the record the dialog stored none, so the earlier choice stays. That is
    // the case when printing from the preview, which asks for no choices.
    if (!record.choices.empty())
        printChoice_ = record.choice;
    // The dialog wrote copies, collation and range into the setup; the block must be read again,
    // because the page loop looks only there.
    ReadRunChoices();
    if (answer)
        *answer = chosen;
    return true;
}

bool cPrintManager::Paginate(bool preview)
{
    try {
        // Here the last argument is true, unlike in the other calls: this check covers the margins
        // as well, so it comes before they are copied into the block.
        if (!printerInfo_->CheckPrinterInfo(OwnerWindow(), true, true))
            return false;
        block_.effectiveMargins = printerInfo_->GetEffectiveMargins();
        block_.printerMargins = printerInfo_->GetPrinterMargins();
        block_.paperSize = printerInfo_->GetPaperSize();
        block_.printableRect = printerInfo_->GetPrintableRect();
        // A print document that cannot be made is told here, once; one that
        // fails with an exception is told by the handler below.
        printDocument_ = view_.GetPrintDocument(uint16_t(printChoice_));
        if (!printDocument_) {
            TellNothingToPrint();
            return false;
        }
        // Made after the print document is known, because PrintName asks that document first.
        job_ = std::make_unique<cPrintJob>(PrintName(), *printerInfo_->GetPrinterSetup());
        const cRect& printable = block_.printableRect;
        // The page given to the document starts at 0, 0 and has the size of the printable area;
        // PrintOnePage moves the port's origin to match.
        const cRect page{0, 0, printable.Width(), printable.Height()};
        if (printDocument_->BeginPrinting(preview ? 1 : 0, page)) {
            int32_t across = 0;
            int32_t down = 0;
            printDocument_->GetPageCount(page, across, down);
            block_.pagesAcross = uint16_t(across);
            block_.pagesDown = uint16_t(down);
            FirstColumn();
            FirstRow();
            // Set only when BeginPrinting accepts, so a refusal without an exception also returns
            // false.
            paginated_ = true;
        }
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        return false;
    }
    return paginated_;
}

// Returns true with asked false when there is nothing to ask: the setup prints to a printer, or
// its file is already named. Asked is true only for a name chosen here, which tells RunPrintJob to
// remove it afterwards.
bool cPrintManager::ChooseOutputFile(bool& asked)
{
    asked = false;
    cPrintSetup& setup = *printerInfo_->GetPrinterSetup();
    if (!setup.IsPdfFile() || setup.GetOutputFile().Length())
        return true;
    const cString extension(kPrintTextGroup, kTextPdfExtension, GetAppResourceModule());
    std::string name = PrintName().Bytes();
    // A name is no path: what a file name cannot hold becomes a space.
    std::replace(name.begin(), name.end(), '/', ' ');
    // "." and ".." name directories and cannot serve as file names, so the standard text takes
    // their place. A name such as "Sales/2" has already become "Sales 2" above.
    if (name.empty() || name == "." || name == "..")
        name = cString(kPrintTextGroup, kTextPdfFile, GetAppResourceModule()).Bytes();
    const std::string pattern = std::string("*.") + extension.Bytes();
    cSaveFileDialog dialog(OwnerWindow(), cFilePath((name + "." + extension.Bytes()).c_str()),
                           {{cString(kPrintTextGroup, kTextPdfFilter, GetAppResourceModule()), pattern.c_str()}});
    dialog.SetInitialDirectory(cProfile::GetDataDirectory().Text());
    if (dialog.Run() != cFileDialog::kChosen)
        return false;
    std::string path = dialog.GetPath().GetText().Bytes();
    // The extension is added only where the user typed none: "report" gets it, while "report.txt"
    // and "report.v2" stay as typed.
    if (std::filesystem::path(path).extension().empty())
        path += "." + std::string(extension.Bytes());
    setup.SetOutputFile(path.c_str());
    asked = true;
    return true;
}

void cPrintManager::TellNothingToPrint() const
{
    cStopBox box(OwnerWindow(), kMessageNothingToPrint, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOk);
    box.GetText().SubstituteParam(1, PrintName());
    box.Run();
}

void cPrintManager::TellFileNotWritten() const
{
    cStopBox box(OwnerWindow(), kMessageFileNotWritten, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOk);
    box.GetText().SubstituteParam(1, printerInfo_->GetPrinterSetup()->GetOutputFile());
    box.Run();
}

bool cPrintManager::MayWriteOutput() const
{
    const cString& file = printerInfo_->GetPrinterSetup()->GetOutputFile();
    std::error_code error;
    // The form of exists with an error code does not throw. If the path cannot be examined it
    // gives false and the print goes on, so a real obstacle shows up when the file is opened.
    if (file.Length() == 0 || !std::filesystem::exists(file.Text(), error))
        return true;
    cQuestionBox box(OwnerWindow(), kMessageReplaceFile, kPrintMessageGroup, kProgramCaptionString, -1,
                     kBoxYesNo | kBoxDefaultButton2);
    box.GetText().SubstituteParam(1, file);
    return box.Run() == kBoxAnswerYes;
}

// The engine's port starts at the paper's corner, so a page starts at the
// effective margins.
bool cPrintManager::RunPrintJob()
{
    block_.printOffset = block_.effectiveMargins.TopLeft();
    bool askedFile = false;
    if (!ChooseOutputFile(askedFile))
        return false;
    cPrintSetup& setup = *printerInfo_->GetPrinterSetup();
    // The file asked for is this run's only.
    const auto forget = [&] {
        if (askedFile)
            setup.SetOutputFile("");
    };
    if (!MayWriteOutput()) {
        forget();
        return false;
    }
    cDatabaseDocBase* database = view_.GetDatabaseDoc();
    const cWindowFreeze freeze(database ? database->GetDatabaseWindow() : OwnerWindow(), previewing_);
    // Tells a failure to open the output from one that comes later: only the first is reported as
    // a file that could not be written.
    bool opened = false;
    try {
        statusBox_ = std::make_unique<cPrintStatusDialog>(OwnerWindow(), PrintName());
        job_->SetProgress(statusBox_.get());
        statusBox_->Show();
        job_->StartDocument();
        opened = true;
        try {
            PrintPages();
        } catch (...) {
            // The job is ended on any exception, a cancel included, so the pages already printed
            // are kept. The rethrow keeps the exception's type for the handlers below. A failing
            // StartDocument does not come here, since no document was begun.
            job_->EndDocument();
            throw;
        }
        job_->EndDocument();
    } catch (const cPrintCancelledException&) {
    } catch (const cPrinterException& exception) {
        // The status box goes before the message comes up.
        statusBox_.reset();
        // A file that cannot be opened is named; a printer's trouble is
        // the printer's message.
        if (setup.GetOutputFile().Length() && !opened)
            TellFileNotWritten();
        else
            ReportException(exception);
    } catch (const cExceptionObject& exception) {
        statusBox_.reset();
        ReportException(exception);
    }
    // The job lives on until Finish or the next print from the preview, so it must not keep the
    // pointer to the status box.
    job_->SetProgress(nullptr);
    statusBox_.reset();
    forget();
    return true;
}

bool cPrintManager::RunPreview(const std::vector<uint16_t>& extraCommands)
{
    previewing_ = true;
    block_.printOffset = block_.effectiveMargins.TopLeft();
    // A preview that is not shown, or fails before its end code is read, keeps this value and so
    // asks nothing of the program.
    uint16_t endCode = cPreviewDocument::kClosed;
    bool shown = false;
    try {
        cPreviewDocument preview(view_, *this, extraCommands, block_.paperSize);
        preview_ = &preview;
        cDatabaseDocBase* database = view_.GetDatabaseDoc();
        // With a database the database document hosts the preview and must be told of its end;
        // without one the preview opens a window of its own, which is shown here.
        shown = database ? database->BeginPreview(&preview) != 0 : preview.OpenWindow(nullptr, 1) != nullptr;
        if (shown) {
            if (!database)
                preview.GetWindow()->Show(uint16_t(1));
            if (cApplication* application = GetApplication())
                application->RunModalLoop([&] { return preview.GetEndCode() != cPreviewDocument::kRunning; });
            endCode = preview.GetEndCode();
            if (database)
                database->EndPreview();
        }
        preview.CloseDocument();
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
    }
    // The preview was a local of the block above, so the pointer is cleared on the path after an
    // exception as well.
    preview_ = nullptr;
    previewing_ = false;
    // Quitting or closing the database is posted and not done here, because this manager and its
    // view are still in use: Finish has yet to run with the print document.
    if (cApplication* application = GetApplication()) {
        if (endCode == cPreviewDocument::kQuit)
            application->PostChore(std::make_unique<cPreviewEndChore>(kCmdQuit));
        else if (endCode == cPreviewDocument::kCloseDatabase)
            application->PostChore(std::make_unique<cPreviewEndChore>(kCmdCloseDatabase));
    }
    return shown;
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
            // Each row begins again at column 1, so a page wider than the paper prints all its
            // columns before the next row.
            FirstColumn();
            bool stopAcross = false;
            do {
                const uint16_t column = block_.column;
                const uint16_t row = block_.row;
                // TryPage runs before each copy, so the print document prepares the page again
                // every time. When it refuses, its flags also end the loops around: across ends
                // this row, down ends the whole pass.
                for (uint16_t made = 0; made < copies && TryPage(column, row, false, stopAcross, stopDown); ++made) {
                    statusBox_->Step(row);
                    job_->StartPage(column, row);
                    PrintOnePage(job_->GetPort(), column, row);
                    job_->EndPage();
                    statusBox_->AfterStep(row);
                }
            } while (!stopAcross && !stopDown && NextColumn());
        } while (!stopDown && NextRow());
    }
}

// Both flags are set anew on each call. Known counts are tested first: with 2 pages across, column
// 3 stops without asking the print document. A count of 0 sets no limit, and PreparePage decides
// through across and down, where any value but 0 means stop.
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
void cPrintManager::PrintOnePage(cPort& port, uint16_t column, uint16_t row)
{
    try {
        cPortState state(port);
        port.MoveOrigin(block_.printOffset.x, block_.printOffset.y);
        // The origin has just moved to the print offset, so the clip starts at 0, 0 and covers the
        // printable area from there.
        port.SetClipRect({0, 0, block_.printableRect.Width(), block_.printableRect.Height()});
        printDocument_->PrintPage(port, column, row);
    } catch (const cPrintCancelledException&) {
        throw;
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
    }
}

// The document may be missing when Paginate failed early, so it is tested. EndPrinting comes
// before ChildDone, and the choice passed is the one the document was fetched with. The pointer is
// not used after that, only cleared.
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

// A count of 0 sets no limit here, so the caller must then rely on the stop across from TryPage.
// On false the column is unchanged.
bool cPrintManager::StepColumn(uint16_t& column) const
{
    if (block_.pagesAcross != 0 && column >= block_.pagesAcross)
        return false;
    ++column;
    return true;
}

bool cPrintManager::StepRow(uint16_t& row) const
{
    // The nearer of the page count and the range's end wins: with 5 pages and a range up to 3, row
    // 3 is the last. Since lastPage is at most 65535, the test also keeps the row from wrapping
    // round to 0.
    if ((block_.pagesDown != 0 && row >= block_.pagesDown) || row >= block_.lastPage)
        return false;
    ++row;
    return true;
}

// Goes across first, then down: with 2 pages across, column 1 of row 3 is followed by column 2 of
// row 3, then column 1 of row 4. When it returns false, neither value has changed.
bool cPrintManager::StepPage(uint16_t& column, uint16_t& row) const
{
    if (StepColumn(column))
        return true;
    if (!StepRow(row))
        return false;
    column = 1;
    return true;
}

bool cPrintManager::NextColumn()
{
    return StepColumn(block_.column);
}

bool cPrintManager::NextRow()
{
    return StepRow(block_.row);
}

bool cPrintManager::NextPage()
{
    return StepPage(block_.column, block_.row);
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
    // The floor is the first page of the range, not page 1, so stepping back cannot leave the
    // range.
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
    // Going back a row lands on its last column: with 2 pages across, column 1 of row 4 goes to
    // column 2 of row 3. With an open count the last column is not known, so column 1 is taken.
    block_.column = block_.pagesAcross ? block_.pagesAcross : 1;
    return true;
}

void cPrintManager::GetCurrentPage(uint16_t& column, uint16_t& row) const
{
    column = block_.column;
    row = block_.row;
}
