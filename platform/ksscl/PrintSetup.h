// cPrintSetup: the printer a print goes to and how: the device, its paper,
// orientation and bin (what the old system kept in its device names and
// device mode), and the choices of one run: copies, collation and the page
// range. A setup whose output file is set prints into that file as PDF,
// whatever its device.
//
// The system's printers come from the printer catalogue, a service: the
// framework's lists the printers Qt knows (CUPS where it is installed);
// tests put in one of their own. Beside them there is always one more
// destination, a PDF file (Qt's PDF output, with Qt's own paper sizes):
// the default when the system has no default printer, so that printing
// and preview work on any machine. Its name is empty. Page geometry is answered in printer dots
// at the device's resolution; paper sizes are the device mode's paper
// codes (1 letter, 5 legal, 9 A4, ...), so stored setups keep meaning the
// same paper on any machine.
//
// A setup never loads anything named by stored data: a device is only
// looked up, by name, in the catalogue.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cStream;

inline constexpr uint16_t kPaperLetter = 1;
inline constexpr uint16_t kPaperLegal = 5;
inline constexpr uint16_t kPaperA4 = 9;
inline constexpr uint16_t kOrientationPortrait = 1;
inline constexpr uint16_t kOrientationLandscape = 2;

// One printer of the catalogue.
struct cPrinterDescription {
    cString name;
    int32_t resolution = 300;  // dots per inch, both axes
    std::vector<uint16_t> paperCodes{kPaperLetter};
    uint16_t defaultPaper = kPaperLetter;
    std::vector<uint16_t> binCodes;
    bool supportsLandscape = true;
    // What the printer cannot reach on each side of the paper, in dots.
    cRect minimumMargins;
    bool pdfFile = false;
};

class cPrinterCatalog {
public:
    virtual ~cPrinterCatalog() = default;
    virtual std::vector<cPrinterDescription> ListPrinters() = 0;
    // The default printer's name; empty when there is none.
    virtual cString GetDefaultPrinterName() = 0;
};

// Answers the catalogue it replaces; none puts the framework's back.
cPrinterCatalog* SetPrinterCatalog(cPrinterCatalog* catalog);
cPrinterCatalog& PrinterCatalog();
// The PDF file destination.
cPrinterDescription PdfFileDestination();
// Where a print can go: the catalogue's printers, then the PDF file.
std::vector<cPrinterDescription> ListDestinations();
// The destination of the name (the PDF file for the empty name); false
// when it is not there.
bool FindPrinter(const cString& name, cPrinterDescription& found);
// The catalogue's default printer when it has one, else the PDF file.
cPrinterDescription DefaultDestination();

// The paper code's width and height in dots at the resolution, portrait;
// an unknown code answers letter.
cPoint PaperSizeInDots(uint16_t paperCode, int32_t resolution);

class cPrintSetup : public cObject {
public:
    // The default destination.
    cPrintSetup();
    // A setup without a printer, to be filled by Read.
    struct cBlank {};
    explicit cPrintSetup(cBlank) {}

    KS_CLASS_IDENTITY(cPrintSetup, cObject)

    // ---- The device --------------------------------------------------------
    const cString& GetDeviceName() const { return device_; }
    // Takes the named printer of the catalogue with its default paper.
    void SetDevice(const cPrinterDescription& printer);
    // Switches to the default destination (the PDF file when the system
    // has no default printer); always true.
    bool UseDefaultPrinter();
    // Whether the setup prints into a PDF file (named by GetOutputFile,
    // asked for before the run) rather than to a printer.
    bool IsPdfFile() const { return device_.Length() == 0; }
    uint16_t GetPaperCode() const { return paperCode_; }
    void SetPaperCode(uint16_t code);
    uint16_t GetPaperBin() const { return paperBin_; }
    void SetPaperBin(uint16_t bin);
    uint16_t GetOrientation() const { return orientation_; }
    void SetOrientation(uint16_t orientation);
    bool IsLandscape() const { return orientation_ != kOrientationPortrait; }

    // ---- Geometry, in dots ---------------------------------------------------
    int32_t GetResolution() const { return resolution_; }
    // (0, 0, paper width, paper height), by the orientation.
    cRect GetPageRect() const;
    // The printer's unprintable margins, by the orientation.
    cRect GetMinimumMargins() const;

    // ---- The run's choices ---------------------------------------------------
    uint16_t GetCopies() const { return copies_; }
    void SetCopies(uint16_t copies) { copies_ = copies; }
    bool GetCollate() const { return collate_; }
    void SetCollate(bool collate) { collate_ = collate; }
    // The range as given (first may exceed last).
    uint16_t GetFromPage() const { return fromPage_; }
    uint16_t GetToPage() const { return toPage_; }
    void SetPageRange(uint16_t from, uint16_t to);
    // Whether the range was chosen (the old dialog's PD_PAGENUMS), else
    // every page prints.
    bool HasPageRange() const { return hasRange_; }
    void SetHasPageRange(bool chosen) { hasRange_ = chosen; }
    // Copies 1, no collation, every page, no output file.
    void ResetRunChoices();

    // Print to file: an empty name prints to the device. The file is a
    // choice of one run.
    const cString& GetOutputFile() const { return outputFile_; }
    void SetOutputFile(const cString& path) { outputFile_ = path; }

    // The change notification; the framework's answers nothing.
    virtual void Changed() {}

    // The device, paper, bin and orientation: the device name (a word of
    // its length, then its bytes), then paper code, bin and orientation as
    // words. Reading takes the resolution and margins of the catalogue's
    // printer of that name (300 dpi, none, when it is not installed).
    void Write(cStream& stream) const;
    void Read(cStream& stream);

private:
    void Describe(const cPrinterDescription& printer);

    cString device_;
    uint16_t paperCode_ = kPaperLetter;
    uint16_t paperBin_ = 0;
    uint16_t orientation_ = kOrientationPortrait;
    int32_t resolution_ = 300;
    cRect minimumMargins_;
    uint16_t copies_ = 1;
    bool collate_ = false;
    bool hasRange_ = false;
    uint16_t fromPage_ = 1;
    uint16_t toPage_ = 0xFFFF;
    cString outputFile_;
};
