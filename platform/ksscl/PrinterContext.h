// Device contexts of printers, as far as font choosers need them: the
// faces a printer offers. There is no printing yet, so the default
// printer is a stand-in that offers the screen's faces; tests put in a
// source of their own (no printer at all, say).
#pragma once

#include "platform/kssclutl/String.h"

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
};

// Answers the source it replaces; none puts the framework's back.
cPrinterSource* SetPrinterSource(cPrinterSource* source);

// The default printer's context, or none when there is no printer (the
// print dialog's answer when asked for the default without showing).
std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext();
