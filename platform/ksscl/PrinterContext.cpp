// The stand-in default printer: the screen's faces.
#include "platform/ksscl/PrinterContext.h"

#include "platform/ksscl/Font.h"

namespace {

class ScreenFontPrinter : public cDeviceContext {
public:
    std::vector<cString> GetFaceNames() const override { return cFont::GetFaceNames(); }
};

class ScreenFontSource : public cPrinterSource {
public:
    std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() override
    {
        return std::make_unique<ScreenFontPrinter>();
    }
};

cPrinterSource* installed = nullptr;

}  // namespace

cPrinterSource* SetPrinterSource(cPrinterSource* source)
{
    cPrinterSource* previous = installed;
    installed = source;
    return previous;
}

std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext()
{
    static ScreenFontSource framework;
    return (installed ? *installed : framework).CreateDefaultPrinterContext();
}
