// Test support for the columnar conversion and view: a measurer whose
// sizes are known, so that widths and heights come out as exact numbers.
#pragma once

#include "platform/ksscl/Font.h"
#include "reports/ColConvertObjects.h"

#include <algorithm>

namespace coltest {

// Six pixels a character, nine for a "9"; a font as high as its pixel
// height, its ascent three less.
class FakeMeasurer : public cColTextMeasurer {
public:
    cTextExtent Measure(const cFont& font, const cString& text) override
    {
        int32_t width = 0;
        for (int32_t i = 0; i < text.Length(); ++i)
            width += text.Text()[i] == '9' ? 9 : 6;
        const int32_t height = font.GetPixelHeight();
        return {width, height, height - 3};
    }
    int32_t MeasureWrapped(const cFont& font, const cString& text, int32_t width) override
    {
        const int32_t perLine = std::max(width / 6, 1);
        return font.GetPixelHeight() * ((text.Length() + perLine - 1) / perLine);
    }
};

}  // namespace coltest
