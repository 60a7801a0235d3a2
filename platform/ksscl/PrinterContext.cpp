// The stand-in default printer: the screen's faces.
#include "platform/ksscl/PrinterContext.h"

#include "platform/ksscl/Font.h"
#include "platform/kssclutl/Replaceable.h"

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
