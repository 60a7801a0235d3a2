// The print setup, the printer catalogue over Qt's printer list, and the
// paper codes' sizes.
#include "platform/ksscl/PrintSetup.h"

#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/Stream.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The device mode's paper codes Kestrel knows, with Qt's sizes.
constexpr std::pair<uint16_t, QPageSize::PageSizeId> kPapers[] = {
    {1, QPageSize::Letter},     {5, QPageSize::Legal}, {7, QPageSize::Executive}, {8, QPageSize::A3},
    {9, QPageSize::A4},         {11, QPageSize::A5},   {13, QPageSize::B5},       {20, QPageSize::Comm10E},
    {27, QPageSize::DLE},
};

// A code that is not in the table, 0 included, answers letter, so that a page always has a size.
QPageSize::PageSizeId QtPaperOf(uint16_t code)
{
    for (const auto& [paper, id] : kPapers)
        if (paper == code)
            return id;
    return QPageSize::Letter;
}

// The way back from Qt's size to a paper code. 0 stands for a size without a code, which works
// because no paper in the table has the code 0.
uint16_t PaperCodeOf(QPageSize::PageSizeId id)
{
    for (const auto& [paper, qtId] : kPapers)
        if (qtId == id)
            return paper;
    return 0;
}

// A point is 1/72 inch. Rounds to the nearest dot: 595 points at 300 dpi are 2479.17, so 2479.
int32_t PointsToDots(qreal points, int32_t resolution)
{
    return int32_t(std::lround(points * resolution / 72.0));
}

// Keeps no list of its own: each call asks Qt again and describes every printer anew.
class QtPrinterCatalog : public cPrinterCatalog {
public:
    std::vector<cPrinterDescription> ListPrinters() override
    {
        std::vector<cPrinterDescription> printers;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            printers.push_back(Describe(info));
        return printers;
    }

    cString GetDefaultPrinterName() override { return qt::FromQString(QPrinterInfo::defaultPrinterName()); }

private:
    // The resolution must be settled first, because the margins are turned into dots with it. Bins
    // and supportsLandscape keep the description's defaults.
    static cPrinterDescription Describe(const QPrinterInfo& info)
    {
        cPrinterDescription printer;
        printer.name = qt::FromQString(info.printerName());
        const QList<int> resolutions = info.supportedResolutions();
        // The finest resolution offered is taken; a printer that reports none keeps the default of
        // 300.
        if (!resolutions.isEmpty())
            printer.resolution = *std::max_element(resolutions.begin(), resolutions.end());
        // The description starts with letter in its list; it is dropped so that only papers the
        // printer reports get in.
        printer.paperCodes.clear();
        for (const QPageSize& size : info.supportedPageSizes())
            if (const uint16_t code = PaperCodeOf(size.id()))
                printer.paperCodes.push_back(code);
        // Keeps the list from being empty, which the front() below relies on.
        if (printer.paperCodes.empty())
            printer.paperCodes.push_back(kPaperLetter);
        // A default paper without a code gives way to the first paper in the list.
        const uint16_t defaultCode = PaperCodeOf(info.defaultPageSize().id());
        printer.defaultPaper = defaultCode ? defaultCode : printer.paperCodes.front();
        // The margins are read from the page layout of a printer object, made here for that
        // purpose only.
        QPrinter device(info, QPrinter::HighResolution);
        QPageLayout layout = device.pageLayout();
        // PointsToDots expects points, so the copied layout is switched before the margins are
        // read: 18 points at 600 dpi become 150 dots.
        layout.setUnits(QPageLayout::Point);
        const QMarginsF points = layout.minimumMargins();
        printer.minimumMargins = {PointsToDots(points.left(), printer.resolution),
                                  PointsToDots(points.top(), printer.resolution),
                                  PointsToDots(points.right(), printer.resolution),
                                  PointsToDots(points.bottom(), printer.resolution)};
        return printer;
    }
};

// Set up without code running at start, so other static objects may use the catalogue whatever the
// order they are made in.
constinit cReplaceable<cPrinterCatalog*> catalog{MadeOnFirstUse<cPrinterCatalog, QtPrinterCatalog>};

}  // namespace

cPrinterCatalog* SetPrinterCatalog(cPrinterCatalog* replacement)
{
    return catalog.Replace(replacement);
}

cPrinterCatalog& PrinterCatalog()
{
    return *catalog.Get();
}

// Qt's PDF output: every paper Kestrel knows, at the PDF writer's fine
// resolution, to the paper's edge.
cPrinterDescription PdfFileDestination()
{
    cPrinterDescription pdf;
    pdf.pdfFile = true;
    pdf.resolution = 1200;
    // The table holds letter itself, so the default entry would list it twice. Name and margins
    // keep their defaults: empty and zero.
    pdf.paperCodes.clear();
    for (const auto& [code, id] : kPapers)
        pdf.paperCodes.push_back(code);
    return pdf;
}

std::vector<cPrinterDescription> ListDestinations()
{
    std::vector<cPrinterDescription> destinations = PrinterCatalog().ListPrinters();
    // A queue without a name could not be told from the file.
    std::erase_if(destinations, [](const cPrinterDescription& printer) { return printer.name.Length() == 0; });
    // Last, and after the nameless queues are gone, so the empty name finds exactly this entry.
    destinations.push_back(PdfFileDestination());
    return destinations;
}

// Lists the destinations anew at each call. Of several with the same name the first wins; when
// none matches, found is left as it was.
bool FindPrinter(const cString& name, cPrinterDescription& found)
{
    for (cPrinterDescription& printer : ListDestinations())
        if (printer.name == name) {
            found = std::move(printer);
            return true;
        }
    return false;
}

cPrinterDescription DefaultDestination()
{
    cPrinterDescription printer;
    const cString name = PrinterCatalog().GetDefaultPrinterName();
    // A default name that is not among the destinations falls through to the PDF file as well.
    if (name.Length() != 0 && FindPrinter(name, printer))
        return printer;
    return PdfFileDestination();
}

// Legal, 612 by 1008 points, answers 5100 by 8400 dots at 600 dpi.
cPoint PaperSizeInDots(uint16_t paperCode, int32_t resolution)
{
    const QSizeF points = QPageSize::size(QtPaperOf(paperCode), QPageSize::Point);
    return {PointsToDots(points.width(), resolution), PointsToDots(points.height(), resolution)};
}

// This reaches Changed while the object is still being built, so an override in a derived class is
// not called.
cPrintSetup::cPrintSetup()
{
    UseDefaultPrinter();
}

// Paper and bin are replaced by the printer's own, while orientation and the run's choices stay.
// Changed comes last, so an override sees the finished state.
void cPrintSetup::SetDevice(const cPrinterDescription& printer)
{
    device_ = printer.name;
    paperCode_ = printer.defaultPaper;
    paperBin_ = printer.binCodes.empty() ? 0 : printer.binCodes.front();
    Describe(printer);
    Changed();
}

bool cPrintSetup::UseDefaultPrinter()
{
    SetDevice(DefaultDestination());
    return true;
}

void cPrintSetup::Describe(const cPrinterDescription& printer)
{
    // At least 1, so that a description with no usable resolution cannot give zero or negative
    // page sizes.
    resolution_ = std::max<int32_t>(1, printer.resolution);
    minimumMargins_ = printer.minimumMargins;
}

// Takes any code unchecked; one that is not in the table is kept and stored, but measured as
// letter.
void cPrintSetup::SetPaperCode(uint16_t code)
{
    paperCode_ = code;
    Changed();
}

void cPrintSetup::SetPaperBin(uint16_t bin)
{
    paperBin_ = bin;
    Changed();
}

void cPrintSetup::SetOrientation(uint16_t orientation)
{
    // Everything except landscape becomes portrait. IsLandscape only tests for "not portrait", so
    // no third value may get in.
    orientation_ = orientation == kOrientationLandscape ? kOrientationLandscape : kOrientationPortrait;
    Changed();
}

cRect cPrintSetup::GetPageRect() const
{
    const cPoint size = PaperSizeInDots(paperCode_, resolution_);
    return IsLandscape() ? cRect{0, 0, size.y, size.x} : cRect{0, 0, size.x, size.y};
}

// Turned a quarter to the left: the paper's left edge becomes its bottom.
cRect cPrintSetup::GetMinimumMargins() const
{
    const cRect& m = minimumMargins_;
    // Margins of left 1, top 2, right 3 and bottom 4 become 2, 3, 4 and 1.
    return IsLandscape() ? cRect{m.top, m.right, m.bottom, m.left} : m;
}

// Does not mark the range as chosen; that takes SetHasPageRange as well.
void cPrintSetup::SetPageRange(uint16_t from, uint16_t to)
{
    fromPage_ = from;
    toPage_ = to;
}

// Device, paper, bin and orientation stay, and Changed is not called. The last page 0xFFFF is the
// largest a word can hold.
void cPrintSetup::ResetRunChoices()
{
    outputFile_.Clear();
    copies_ = 1;
    collate_ = false;
    hasRange_ = false;
    fromPage_ = 1;
    toPage_ = 0xFFFF;
}

// Read takes the fields in this same order; changing it here alone would make stored setups
// unreadable.
void cPrintSetup::Write(cStream& stream) const
{
    stream.WriteWord(uint16_t(device_.Length()));
    stream.Write(device_.Text(), uint32_t(device_.Length()));
    stream.WriteWord(paperCode_);
    stream.WriteWord(paperBin_);
    stream.WriteWord(orientation_);
}

void cPrintSetup::Read(cStream& stream)
{
    // Everything is read into locals before a member changes, so a read that throws leaves the
    // setup as it was. A length of 0 gives the empty name, the PDF file.
    std::string name(stream.ReadWord(), '\0');
    stream.Read(name.data(), uint32_t(name.size()));
    const uint16_t paper = stream.ReadWord();
    const uint16_t bin = stream.ReadWord();
    const uint16_t orientation = stream.ReadWord();
    device_ = cString(name);
    paperCode_ = paper;
    paperBin_ = bin;
    orientation_ = orientation == kOrientationLandscape ? kOrientationLandscape : kOrientationPortrait;
    cPrinterDescription printer;
    // A printer that is not installed keeps its name in the setup, without a switch to the default
    // one; only resolution and margins fall back.
    if (!FindPrinter(device_, printer))
        printer = cPrinterDescription{};
    Describe(printer);
    Changed();
}
