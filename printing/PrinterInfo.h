// cPrinterInfo: what every printable thing keeps about printing: the
// chosen printer (cPrinterSetup, record 53535) and the page settings
// (cPageSetupInfo, record 53536), and whether the printer was found
// installed. All geometry it answers is in screen pixels; the printer's
// values, in its dots, are scaled by ScaleRect.
//
// Validation looks a stored printer up by name among the installed ones
// and never loads anything the stored setup names.
//
//   no printer (valid 0) --CheckPrinterInfo, user agrees--> default printer (valid 1)
//   printer (valid 1) --printer uninstalled, CheckPrinterInfo--> valid 0, or the default on OK
#pragma once

#include "core/StreamContext.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/kssclutl/Object.h"
#include "printing/PageSetupInfo.h"

#include <array>
#include <cstdint>
#include <memory>

class cWindow;

// The framework's print setup as a stored object. The blank one (for the
// stream factory) has no printer.
class cPrinterSetup : public cPrintSetup, public cPersistentObject {
public:
    cPrinterSetup() = default;
    explicit cPrinterSetup(cBlank blank) : cPrintSetup(blank) {}

    KS_CLASS_IDENTITY(cPrinterSetup, cPrintSetup)
    uint16_t GetStreamId() const override;
    // Version byte, then the framework's own form; reading resets the
    // run's choices.
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
};

// Printer dots to screen pixels: value / dots per inch x pixels per inch
// + 0.5, truncated, per axis.
cPoint ScalePoint(cPoint dots, int32_t resolution);
cRect ScaleRect(const cRect& dots, int32_t resolution);

// What the user sees of a destination: the printer's name, or the PDF
// file's own text for the empty name.
cString DestinationName(const cString& device);
// Whether the setup's printer is installed (the PDF file always is). When
// `tellUser`, the user is told which is missing and may switch to the
// default destination; otherwise the check is silent.
bool ValidatePrinterSetup(cWindow* parent, bool tellUser, cPrintSetup& setup);

class cFontDescChooser;
class cPrinterInfo;

// Runs the font dialog on the faces of the information's printer (the
// default printer's when it holds none); answers the chooser's result.
uint16_t ChooseWithPrinterFonts(const cPrinterInfo* info, cFontDescChooser& chooser);

class cPrinterInfo : public cObject {
public:
    // A default page setup, and the default printer when there is one.
    cPrinterInfo();
    cPrinterInfo(const cPrinterInfo& other);
    cPrinterInfo& operator=(const cPrinterInfo&) = delete;
    ~cPrinterInfo() override;

    KS_CLASS_IDENTITY(cPrinterInfo, cObject)

    void Assign(const cPrinterInfo& other);

    bool IsValid() const { return valid_; }
    cPrinterSetup* GetPrinterSetup() const { return printer_.get(); }
    cPageSetupInfo* GetPageSetup() const { return page_.get(); }
    // Takes the setup (none for none) and validates it silently.
    void SetPrinterSetup(std::unique_ptr<cPrinterSetup> setup);
    void SetPageSetup(std::unique_ptr<cPageSetupInfo> page);

    // ---- Geometry, in screen pixels ---------------------------------------
    cPoint GetPaperSize() const;
    cRect GetPrinterMargins() const;
    cRect GetEffectiveMargins() const;
    cRect GetPrintableRect() const;
    cRect GetMarginRect() const { return page_->GetMarginRect(); }
    std::array<cLength, 4> GetMargins() const { return page_->GetMargins(); }
    void SetMargins(const cLength& left, const cLength& right, const cLength& top, const cLength& bottom)
    {
        page_->SetMargins(left, right, top, bottom);
    }
    bool IsLandscape() const;
    // The page setup takes the printer's orientation and paper size.
    void SyncWithPrinter();

    // ---- The run's choices (1, no collation, 1 to 65535 without a printer) --
    uint16_t GetCopies() const;
    bool GetCollate() const;
    // The smaller number first.
    void GetPageRange(uint16_t& first, uint16_t& last) const;
    void ResetPrintOptions();

    // Before every print, preview, page and print setup: makes sure there
    // is a usable printer (asking the user when `tellUser`) and, when asked,
    // that the margins leave room on the paper. Keeps whether the printer
    // is usable.
    bool CheckPrinterInfo(cWindow* parent, bool tellUser, bool checkMargins);
    // Whether margins of these lengths leave room on the paper.
    bool MarginsFit(const std::array<cLength, 4>& margins) const;

    // The printer setup (when there is one) and the page setup, as
    // embedded objects; the reader's owner hands them to SetPrinterSetup
    // and SetPageSetup by their stream identifiers.
    void Write(cStreamContext& context);

private:
    bool HasUsablePrinter() const { return valid_ && printer_; }
    void MakeDefaultPrinter();

    std::unique_ptr<cPrinterSetup> printer_;
    std::unique_ptr<cPageSetupInfo> page_;
    bool valid_ = false;
};

// Registers records 53535 and 53536.
void RegisterPrintStreamClasses();
