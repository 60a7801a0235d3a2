// Device contexts of printers, as far as font choosers need them: the
// faces a printer offers. The print engine sends every installed face to
// every printer and into PDF files, so a printer offers the faces the
// screen has; tests put in a source of their own (no printer at all, say).
#pragma once

#include "platform/kssclutl/String.h"

class cPrintSetup;

#include <memory>
#include <vector>

class cDeviceContext {
public:
    virtual ~cDeviceContext() = default;
    virtual std::vector<cString> GetFaceNames() const = 0;
};

class cPrinterSource {
public:
    virtual ~cPrinterSource() = default;
    // The default printer's context, or none when there is no printer.
    virtual std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() = 0;
    // The context of the setup's printer (or file), or none when it is not
    // installed.
    virtual std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup) = 0;
};

// Answers the source it replaces; none puts the framework's back.
cPrinterSource* SetPrinterSource(cPrinterSource* source);

// The default printer's context, or none when there is no printer (the
// print dialog's answer when asked for the default without showing).
std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext();
std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup);
