// cPrintManager: carries out a document's print commands. A view makes one
// on its stack for one command, runs one operation and destroys it. The
// manager works out the page geometry from the view's printer information,
// asks the view's print document how many pages across and down it needs,
// and drives a print job page by page; it never draws: the print document
// draws each page into the port the manager prepares.
//
// Pages: rows are the page numbers of the range, columns split a page that
// is wider than the paper. A count of 0 across or down leaves it open: the
// print document's PreparePage then says where it ends.
//
// Print, in steps, and what is left behind when a step fails:
//   1. AskPrintOptions: the printer is checked and the print dialog run;
//      Cancel or no printer ends here, the view hears nothing.
//   2. Paginate: margins checked, the print document chosen and asked to
//      begin; a refusal leaves nothing printed. A print document the view
//      cannot make is told once, here: the view says nothing of it (an
//      exception it throws is reported here too).
//   3. RunPrintJob: the status box and the job; Cancel in the box ends the
//      run after the current page, silently, with the job ended (its file
//      holds exactly the pages printed); any other failure is reported once.
//   4. Finish, after step 2 whatever happened: the print document ends
//      printing, the view hears ChildDone, the run's choices are reset.
// The dialog's Preview answer runs the preview (PreviewDocument.h) in
// place of step 3: a loop of its own until the preview ends; printing
// from the preview asks again, without Setup and Preview, and runs step 3.
//
// A print into a file that exists already asks first; No prints nothing.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/PrintEngine.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class cMeridianDoc;
class cPort;
class cPreviewDocument;
class cPrintStatusDialog;
class cPrinterInfo;
class cWindow;

// What the job reads while it runs; geometry in screen pixels.
struct cPrintBlock {
    uint16_t copies = 1;
    bool collate = false;
    uint16_t firstPage = 1;
    uint16_t lastPage = 0xFFFF;
    uint16_t pagesAcross = 0;
    uint16_t pagesDown = 0;
    uint16_t column = 1;
    uint16_t row = 1;
    cPoint paperSize;
    cRect printerMargins;
    cRect effectiveMargins;
    cPoint printOffset;
    cRect printableRect;
};

// The print engine for one print document, known by its name.
class cPrintJob : public cPrintEngine {
public:
    cPrintJob(const cString& documentName, const cPrintSetup& setup);

    // Named for the spooler (and a PDF file's title) by the job-name text
    // and the document's name.
    void StartDocument();
    void StartPage(uint16_t column, uint16_t row);
    void EndPage();
    uint16_t GetColumn() const { return column_; }
    uint16_t GetRow() const { return row_; }

private:
    cString documentName_;
    uint16_t column_ = 1;
    uint16_t row_ = 1;
};

class cPrintManager : public cObject {
public:
    explicit cPrintManager(cMeridianDoc& view);
    ~cPrintManager() override;
    cPrintManager(const cPrintManager&) = delete;
    cPrintManager& operator=(const cPrintManager&) = delete;

    KS_CLASS_IDENTITY(cPrintManager, cObject)

    // ---- The commands ------------------------------------------------------
    void Print(bool ask, bool showChoices);
    // The preview; `extraCommands` stay enabled there.
    void Preview(const std::vector<uint16_t>& extraCommands);
    // Asks and prints while the preview runs; true when it printed.
    bool PrintFromPreview();
    void PrintSetup();
    // The page setup dialog; true when it ended with OK, after which the
    // view hears PageLayoutChanged.
    bool PageSetup();

    // ---- Its steps -------------------------------------------------------------
    // False when there is no usable printer or the user cancelled; the
    // dialog's answer (kPrintAnswerPrint, ...) goes to `answer` when given.
    // `fromPreview` hides the dialog's Setup and Preview.
    bool AskPrintOptions(bool ask, bool showChoices, uint16_t* answer, bool fromPreview = false);
    bool Paginate(bool preview);
    // A print into the PDF file asks for the file's name first (once per
    // run). False when the user cancelled that or kept the output file
    // that exists; a failure is told to the user.
    bool RunPrintJob();
    // Shows the preview until it ends; false when it could not be shown.
    bool RunPreview(const std::vector<uint16_t>& extraCommands);
    void Finish();
    bool IsPreviewing() const { return previewing_; }

    // ---- For the preview -----------------------------------------------------
    // Whether the page may be printed; stop across and down tell why not.
    bool TryPage(uint16_t column, uint16_t row, bool preview, bool& stopAcross, bool& stopDown);
    // Draws the page into the port, which starts at the paper's corner.
    void PrintOnePage(cPort& port, uint16_t column, uint16_t row);

    // ---- Page stepping -----------------------------------------------------
    void FirstColumn() { block_.column = 1; }
    void FirstRow() { block_.row = block_.firstPage; }
    bool NextColumn();
    bool NextRow();
    bool NextPage();
    bool PreviousColumn();
    bool PreviousRow();
    bool PreviousPage();
    void GetCurrentPage(uint16_t& column, uint16_t& row) const;
    // The stepping rules on the caller's column and row.
    bool StepColumn(uint16_t& column) const;
    bool StepRow(uint16_t& row) const;
    bool StepPage(uint16_t& column, uint16_t& row) const;

    // What the print is called: the print document's own name, else the
    // name of the view that prints it (the report or label definition),
    // else the untitled text.
    cString PrintName() const;

    const cPrintBlock& GetBlock() const { return block_; }
    cPrinterInfo& GetPrinterInfo() const { return *printerInfo_; }
    int16_t GetPrintChoice() const { return printChoice_; }
    // While a run prints.
    cPrintStatusDialog* GetStatusBox() const { return statusBox_.get(); }
    // While the preview runs.
    cPreviewDocument* GetPreview() const { return preview_; }

private:
    void ReadRunChoices();

    void PrintPages();
    // The PDF file's name, asked when the setup prints into one that has
    // none yet; false when the user cancelled.
    bool ChooseOutputFile(bool& asked);
    // False when the output file exists and the user keeps it.
    bool MayWriteOutput() const;
    // The file named in a message box that says it was not written.
    void TellFileNotWritten() const;
    void TellNothingToPrint() const;
    cWindow* OwnerWindow() const;

    cMeridianDoc& view_;
    std::unique_ptr<cPrinterInfo> ownPrinterInfo_;
    cPrinterInfo* printerInfo_;
    cPrintBlock block_;
    bool paginated_ = false;
    bool previewing_ = false;
    cPreviewDocument* preview_ = nullptr;
    cMeridianDoc* printDocument_ = nullptr;
    std::unique_ptr<cPrintJob> job_;
    std::unique_ptr<cPrintStatusDialog> statusBox_;
    int16_t printChoice_ = -1;
};
