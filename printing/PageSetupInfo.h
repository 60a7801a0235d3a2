// cPageSetupInfo: the page settings of a printable thing: paper size (in
// screen pixels), four margins (lengths in inches) and orientation.
//
// Record 53536, little-endian, 45 bytes:
//   version byte (1, not tested on reading), reserved word (written 0),
//   landscape word, paper width and height in layout units (32-bit
//   signed each), then the left, right, top and bottom margins in inches
//   (IEEE doubles). The margins' axes come from the fields.
#pragma once

#include "core/Length.h"
#include "core/StreamContext.h"
#include "platform/kssclutl/Object.h"

#include <array>
#include <cstdint>

class cPageSetupInfo : public cObject, public cPersistentObject {
public:
    // 8.5 x 11 inches, margins of half an inch, portrait.
    cPageSetupInfo();
    cPageSetupInfo(const cPageSetupInfo& other);
    cPageSetupInfo& operator=(const cPageSetupInfo& other);

    KS_CLASS_IDENTITY(cPageSetupInfo, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    bool IsLandscape() const { return landscape_ != 0; }
    void SetLandscape(bool landscape) { landscape_ = landscape ? 1 : 0; }
    uint16_t GetReserved() const { return reserved_; }
    // In screen pixels.
    cPoint GetPaperSize() const { return paperSize_; }
    void SetPaperSize(cPoint size) { paperSize_ = size; }

    // Left, right, top, bottom.
    std::array<cLength, 4> GetMargins() const { return {left_, right_, top_, bottom_}; }
    void SetMargins(const cLength& left, const cLength& right, const cLength& top, const cLength& bottom);
    // The margins in pixels, each on its own axis.
    cRect GetMarginRect() const;
    void SetMargins(const cRect& pixels);

private:
    uint16_t reserved_ = 0;
    uint16_t landscape_ = 0;
    cPoint paperSize_;
    cLength left_{0.5, kAxisHorizontal};
    cLength right_{0.5, kAxisHorizontal};
    cLength top_{0.5, kAxisVertical};
    cLength bottom_{0.5, kAxisVertical};
};
