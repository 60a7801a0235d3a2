// The printer information: the printer and page setups, their records,
// the geometry in screen pixels and the checks before printing.
#include "printing/PrinterInfo.h"

#include "core/Constants.h"
#include "core/FontDescChooser.h"
#include "core/MessageBox.h"
#include "platform/ksscl/PrinterContext.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "core/AppServices.h"
#include "printing/Constants.h"

#include <algorithm>

namespace {

// The comma operator gives the void call a value, so registration runs as a side effect of
// initialising this constant. The factories are then known without a caller having to ask for
// them.
const bool printClassesRegistered = (RegisterPrintStreamClasses(), true);

// The division is done in double so that the fraction survives until the rounding: 299 dots at 300
// per inch on a 120 pixel axis give 119.6, plus 0.5 is 120.1, cut to 120. The resolution must not
// be 0.
int32_t ScaleValue(int32_t dots, int32_t resolution, uint16_t axis)
{
    return TruncateToLong(double(dots) / resolution * GetScreenResolution(axis) + 0.5);
}

void Stop(cWindow* parent, uint16_t message)
{
    cStopBox box(parent, message, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOk);
    box.Run();
}

// The box names the device missing (%1, when there is one) and the
// default destination offered instead (%2, or %1 alone).
bool AgreesToDefault(cWindow* parent, uint16_t message, const cString& device)
{
    cWarningBox box(parent, message, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOkCancel);
    // The default destination's name may be empty, which stands for the PDF file; going through
    // DestinationName keeps a blank out of the question.
    const cString destination = DestinationName(DefaultDestination().name);
    if (device.Length()) {
        box.GetText().SubstituteParam(1, device);
        box.GetText().SubstituteParam(2, destination);
    } else {
        box.GetText().SubstituteParam(1, destination);
    }
    return box.Run() == kBoxAnswerOk;
}

bool IsInstalled(const cPrintSetup& setup)
{
    // FindPrinter needs somewhere to put the description, but just its yes or no is used here; the
    // setup itself is not refreshed from it.
    cPrinterDescription printer;
    return FindPrinter(setup.GetDeviceName(), printer);
}

}  // namespace

void RegisterPrintStreamClasses()
{
    // The function's static makes repeated calls harmless: the lambda runs on the first one,
    // whether that comes from the constant above or from a caller.
    static const bool registered = [] {
        // The printer setup has its own factory because its default constructor goes for the
        // default printer and may throw, as MakeDefaultPrinter expects. A record being read needs
        // the blank one, which Read then fills.
        RegisterStreamClass(kStreamIdPrinterSetup,
                            []() -> cPersistentObject* { return new cPrinterSetup(cPrintSetup::cBlank{}); });
        RegisterStreamClass(kStreamIdPageSetup, MakeBlankObject<cPageSetupInfo>);
        return true;
    }();
    (void)registered;
}

uint16_t cPrinterSetup::GetStreamId() const
{
    return kStreamIdPrinterSetup;
}

void cPrinterSetup::Read(cStreamContext& context)
{
    // The version byte must be consumed to reach the framework's form, but its value does not
    // influence how the rest is read.
    context.ReadByte();
    cPrintSetup::Read(context.GetStream());
    ResetRunChoices();
}

void cPrinterSetup::Write(cStreamContext& context) const
{
    context.WriteByte(kPrintRecordVersion);
    cPrintSetup::Write(context.GetStream());
}

cPoint ScalePoint(cPoint dots, int32_t resolution)
{
    // Each coordinate uses its own axis, since the screen may have different resolutions across
    // and down.
    return {ScaleValue(dots.x, resolution, kAxisHorizontal), ScaleValue(dots.y, resolution, kAxisVertical)};
}

cRect ScaleRect(const cRect& dots, int32_t resolution)
{
    // Each of the four fields is scaled by itself, not the width and height. That is why the
    // function also serves for margins, whose fields are distances from the edges and not corners.
    const cPoint topLeft = ScalePoint(dots.TopLeft(), resolution);
    const cPoint bottomRight = ScalePoint({dots.right, dots.bottom}, resolution);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

cString DestinationName(const cString& device)
{
    return device.Length() ? device : cString(kPrintTextGroup, kTextPdfFile, GetAppResourceModule());
}

// Printers are told apart by their names alone: the system's printer list
// has no driver or port to compare. The default destination is always
// there (the PDF file at least), so a missing printer can always be
// replaced when the user agrees.
bool ValidatePrinterSetup(cWindow* parent, bool tellUser, cPrintSetup& setup)
{
    if (IsInstalled(setup))
        return true;
    // The order matters: a silent check stops at tellUser, and the setup is switched in place only
    // after the user agrees. On refusal it keeps the name of the missing printer.
    return tellUser && AgreesToDefault(parent, kMessageUseDefaultPrinter, setup.GetDeviceName()) &&
           setup.UseDefaultPrinter();
}

cPrinterInfo::cPrinterInfo() : page_(std::make_unique<cPageSetupInfo>())
{
    MakeDefaultPrinter();
}

cPrinterInfo::cPrinterInfo(const cPrinterInfo& other) : cObject()
{
    // The page setup is copied whenever there is one, but a printer marked unusable is not: the
    // copy then has no printer at all, and CheckPrinterInfo asks its other question.
    if (other.page_)
        page_ = std::make_unique<cPageSetupInfo>(*other.page_);
    if (other.HasUsablePrinter()) {
        printer_ = std::make_unique<cPrinterSetup>(*other.printer_);
        valid_ = true;
    }
}

cPrinterInfo::~cPrinterInfo() = default;

void cPrinterInfo::MakeDefaultPrinter()
{
    // Construction throws when no default printer can be set up; that is an ordinary state here,
    // kept as no printer and valid_ false.
    try {
        printer_ = std::make_unique<cPrinterSetup>();
        valid_ = true;
    } catch (const cPrinterException&) {
        printer_.reset();
        valid_ = false;
    }
}

void cPrinterInfo::Assign(const cPrinterInfo& other)
{
    if (other.HasUsablePrinter()) {
        // An existing setup is overwritten in place, so pointers from GetPrinterSetup survive this
        // branch. The page setup below is replaced by a new object, so pointers from GetPageSetup
        // do not.
        if (printer_)
            *printer_ = *other.printer_;
        else
            printer_ = std::make_unique<cPrinterSetup>(*other.printer_);
        valid_ = true;
    } else {
        printer_.reset();
        valid_ = false;
    }
    if (other.page_)
        page_ = std::make_unique<cPageSetupInfo>(*other.page_);
    else
        page_.reset();
}

void cPrinterInfo::SetPrinterSetup(std::unique_ptr<cPrinterSetup> setup)
{
    printer_ = std::move(setup);
    // A setup whose printer is missing is kept with valid_ false, so that CheckPrinterInfo can
    // still name it to the user. valid_ must be set before SyncWithPrinter, which does nothing
    // without a usable printer.
    valid_ = printer_ && ValidatePrinterSetup(nullptr, false, *printer_);
    SyncWithPrinter();
}

void cPrinterInfo::SetPageSetup(std::unique_ptr<cPageSetupInfo> page)
{
    page_ = std::move(page);
}

cPoint cPrinterInfo::GetPaperSize() const
{
    if (HasUsablePrinter()) {
        // The printer's page wins over the page setup: 2550 by 3300 dots at 300 per inch become
        // 816 by 1056 pixels at 96. An empty page falls through to the page setup's paper.
        const cRect page = ScaleRect(printer_->GetPageRect(), printer_->GetResolution());
        if (!page.IsEmpty())
            return {page.Width(), page.Height()};
    }
    return page_->GetPaperSize();
}

cRect cPrinterInfo::GetPrinterMargins() const
{
    return HasUsablePrinter() ? ScaleRect(printer_->GetMinimumMargins(), printer_->GetResolution()) : cRect{};
}

cRect cPrinterInfo::GetEffectiveMargins() const
{
    const cRect own = page_->GetMarginRect();
    const cRect printer = GetPrinterMargins();
    // The larger margin wins on each side. Without a usable printer its margins are 0, so the page
    // setup's own remain.
    return {std::max(own.left, printer.left), std::max(own.top, printer.top), std::max(own.right, printer.right),
            std::max(own.bottom, printer.bottom)};
}

cRect cPrinterInfo::GetPrintableRect() const
{
    const cRect margins = GetEffectiveMargins();
    const cPoint paper = GetPaperSize();
    // Right and bottom turn from distances into coordinates: paper 816 wide with a right margin of
    // 96 ends at 720. Margins larger than the paper give a reversed rectangle, which MarginsFit
    // tests for.
    return {margins.left, margins.top, paper.x - margins.right, paper.y - margins.bottom};
}

bool cPrinterInfo::IsLandscape() const
{
    return HasUsablePrinter() ? printer_->IsLandscape() : page_->IsLandscape();
}

void cPrinterInfo::SyncWithPrinter()
{
    if (!HasUsablePrinter() || !page_)
        return;
    page_->SetLandscape(printer_->IsLandscape());
    const cRect page = ScaleRect(printer_->GetPageRect(), printer_->GetResolution());
    page_->SetPaperSize({page.Width(), page.Height()});
}

uint16_t cPrinterInfo::GetCopies() const
{
    return HasUsablePrinter() ? printer_->GetCopies() : 1;
}

bool cPrinterInfo::GetCollate() const
{
    return HasUsablePrinter() && printer_->GetCollate();
}

void cPrinterInfo::GetPageRange(uint16_t& first, uint16_t& last) const
{
    first = 1;
    last = kLastPossiblePage;
    if (!HasUsablePrinter() || !printer_->HasPageRange())
        return;
    first = std::min(printer_->GetFromPage(), printer_->GetToPage());
    last = std::max(printer_->GetFromPage(), printer_->GetToPage());
}

void cPrinterInfo::ResetPrintOptions()
{
    if (HasUsablePrinter())
        printer_->ResetRunChoices();
}

bool cPrinterInfo::CheckPrinterInfo(cWindow* parent, bool tellUser, bool checkMargins)
{
    bool result = false;
    if (printer_) {
        result = ValidatePrinterSetup(parent, tellUser, *printer_);
    } else if (tellUser && AgreesToDefault(parent, kMessageSetUpDefaultPrinter, cString())) {
        MakeDefaultPrinter();
        result = printer_ != nullptr;
    }
    // Stored before the margin check because the geometry there asks HasUsablePrinter. Margins
    // that do not fit fail the call below but leave the printer marked usable.
    valid_ = result;
    if (result && checkMargins && tellUser && !MarginsFit(GetMargins())) {
        Stop(parent, kMessageMarginsTooLarge);
        return false;
    }
    return result;
}

// Equal sums count as too large; so does a printable rectangle that the
// printer's own margins leave empty.
bool cPrinterInfo::MarginsFit(const std::array<cLength, 4>& margins) const
{
    const cPoint paper = GetPaperSize();
    // The first test compares plain inches, the array being left, right, top, bottom. The second,
    // in pixels, brings in the printer's margins: 0 and 8.3 inches pass on 8.5 inch paper, but a
    // printer margin of 24 pixels plus about 797 exceeds 816.
    const double width = PixelCountToLength(paper.x, kAxisHorizontal).inches;
    const double height = PixelCountToLength(paper.y, kAxisVertical).inches;
    if (margins[0].inches + margins[1].inches >= width || margins[2].inches + margins[3].inches >= height)
        return false;
    // The candidate margins are tried on a copy, so asking about them leaves the page setup
    // unchanged.
    cPageSetupInfo trial(*page_);
    trial.SetMargins(margins[0], margins[1], margins[2], margins[3]);
    const cRect own = trial.GetMarginRect();
    const cRect printer = GetPrinterMargins();
    return paper.x - std::max(own.left, printer.left) - std::max(own.right, printer.right) > 0 &&
           paper.y - std::max(own.top, printer.top) - std::max(own.bottom, printer.bottom) > 0;
}

void cPrinterInfo::Write(cStreamContext& context)
{
    // Synchronised first so that the page record holds the paper and orientation of the printer
    // written with it.
    SyncWithPrinter();
    // A printer that is not installed is written too. Without any printer no placeholder goes out,
    // so the reader must tell the records apart by their identifiers.
    if (printer_)
        context.WriteObject(printer_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteObject(page_.get(), cObjectBody::Written, cObjectNumbering::Registered);
}

uint16_t ChooseWithPrinterFonts(const cPrinterInfo* info, cFontDescChooser& chooser)
{
    std::unique_ptr<cDeviceContext> device;
    // Left null for a missing or unusable printer, which makes the chooser turn to the default
    // printer. The context has to outlive Choose, which gets a plain pointer.
    if (info && info->IsValid() && info->GetPrinterSetup())
        device = CreatePrinterContext(*info->GetPrinterSetup());
    return chooser.Choose(device.get());
}
