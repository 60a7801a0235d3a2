// The printers' contexts: the installed faces, for a printer that is there.
#include "platform/ksscl/PrinterContext.h"

#include "platform/ksscl/Font.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/kssclutl/Replaceable.h"


namespace {

// Has no state: the faces are asked for at each call, so a context shows those installed at that
// moment.
class ScreenFontPrinter : public cDeviceContext {
public:
    std::vector<cString> GetFaceNames() const override { return cFont::GetFaceNames(); }
};

class ScreenFontSource : public cPrinterSource {
public:
    // Answers a context without looking at the catalogue.
    std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() override
    {
        return std::make_unique<ScreenFontPrinter>();
    }
    std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup) override
    {
        cPrinterDescription found;
        // A named output file settles it without a lookup. The empty device name finds the PDF
        // file, so such a setup gets a context even before its file is named; what found receives
        // is not used.
        const bool installed = setup.GetOutputFile().Length() || FindPrinter(setup.GetDeviceName(), found);
        return installed ? std::make_unique<ScreenFontPrinter>() : nullptr;
    }
};

// Initialized statically, so it can be used while other static objects are being made.
constinit cReplaceable<cPrinterSource*> printerSource{MadeOnFirstUse<cPrinterSource, ScreenFontSource>};

}  // namespace

cPrinterSource* SetPrinterSource(cPrinterSource* source)
{
    return printerSource.Replace(source);
}

std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext()
{
    return printerSource.Get()->CreateDefaultPrinterContext();
}

std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup)
{
    return printerSource.Get()->CreatePrinterContext(setup);
}
