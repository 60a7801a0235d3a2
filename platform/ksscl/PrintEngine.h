// cPrintEngine: one print job on a setup's printer, or into its output file
// as PDF: the document, its pages, and a port per page whose logical unit
// is the screen pixel (the engine scales it to the printer's dots).
// cProgressDialog: what a run shows while it prints; its Cancel is seen by
// the engine's abort check before the next page, so the page being printed
// is always finished.
//
//   idle --StartDocument--> started --StartPage--> on page --EndPage--> started
//   started --EndDocument--> ended      (on page --EndDocument--> ends the page first)
//
// Invariants:
//   1. The file or spooler job holds exactly the pages that were started.
//   2. CheckAbort raises cPrintCancelledException once the progress dialog
//      was cancelled; StartPage checks before it starts a page.
//   3. A port from GetPort lives until EndPage; every page's port starts
//      at the paper's top left corner, with no clip.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cPort;

class cProgressDialog : public cObject {
public:
    ~cProgressDialog() override = default;

    KS_CLASS_IDENTITY(cProgressDialog, cObject)

    // Shows the box; the framework's shows nothing of its own.
    virtual void Show() {}
    // Before and after a step (a page): the step shows the number and lets
    // the loop handle waiting messages.
    void Step(int32_t number);
    void AfterStep(int32_t number);
    // The user's Cancel.
    virtual void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

protected:
    cProgressDialog() = default;
    virtual void ShowNumber(int32_t) {}

private:
    bool cancelled_ = false;
};

class cPrintEngine {
public:
    explicit cPrintEngine(const cPrintSetup& setup);
    virtual ~cPrintEngine();
    cPrintEngine(const cPrintEngine&) = delete;
    cPrintEngine& operator=(const cPrintEngine&) = delete;

    // The name the spooler shows (the PDF file's title). Throws
    // cPrinterException when the printer is not installed, or the file is
    // not named or cannot be written.
    void StartDocument(const cString& name);
    void StartPage();
    void EndPage();
    void EndDocument();
    bool HasStarted() const { return started_; }
    const cString& GetDocumentName() const { return name_; }
    int32_t GetPagesStarted() const { return pages_; }

    // The page's port.
    cPort& GetPort();
    const cPrintSetup& GetSetup() const { return setup_; }

    void SetProgress(cProgressDialog* progress) { progress_ = progress; }
    void CheckAbort() const;

private:
    struct cDevice;

    const cPrintSetup& setup_;
    cString name_;
    std::unique_ptr<cDevice> device_;
    bool started_ = false;
    bool onPage_ = false;
    std::unique_ptr<cPort> port_;
    cProgressDialog* progress_ = nullptr;
    int32_t pages_ = 0;
};
