// The HP-GL interpreter: a plot read twice, first for the extent of what
// it draws (in plotter units, 1016 to the inch, or the user units SC
// sets), then to draw it onto the canvas with the y axis turned over
// within that extent.
//
//   pass 1: Run(kExtent) --> Extent()   pass 2: Run(kDraw, canvas) --> DrewSomething()
//
// Commands are two upper-case letters with numbers after them; those the
// interpreter does not draw are passed over with their arguments. A bad
// argument raises a warning through the conversion, whose Abort fails the
// pass; so do a missing second letter, a pair cut in half and a label the
// file ends in.
#pragma once

#include "platform/wordproc/MetaCanvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cHpglInterpreter {
public:
    enum class Pass { kExtent, kDraw };
    // The warning's text; answers false when the user chose to stop.
    using cWarn = std::function<bool(const std::string&)>;
    // Bytes read so far.
    using cProgress = std::function<void(size_t)>;

    cHpglInterpreter(const std::vector<uint8_t>& plot, cWarn warn, cProgress progress);

    // False when the pass failed.
    bool Run(Pass pass, cMetaCanvas* canvas = nullptr);
    // The extent the first pass found; a plot without points has the
    // square of one inch.
    cCanvasRect Extent() const;
    bool DrewSomething() const { return drew_; }

    static constexpr int32_t kLargestLabel = 149;

private:
    struct Point {
        int32_t x = 0, y = 0;
    };

    bool Command(char first, char second);
    void Defaults();
    void Reset();
    // Arguments.
    bool Integer(int32_t& value);
    bool Real(float& value);
    void SkipSeparators();
    void SkipArguments();
    bool BadArgument(bool real);
    // Drawing.
    bool Move();
    void AddPoint();
    void Flush();
    Point Scaled(Point p) const;
    Point Turned(Point p) const;
    void Enter(Point p);
    void MakeFont();
    void MakePen();
    bool Label(bool draw);
    void DrawLabel();
    bool Circle();
    bool Scale();
    bool InputPoints();
    bool InputWindow();
    void ToPlotterUnits();
    void ToUserUnits();

    const std::vector<uint8_t>& plot_;
    cWarn warn_;
    cProgress progress_;
    size_t at_ = 0;
    Pass pass_ = Pass::kExtent;
    cMetaCanvas* canvas_ = nullptr;
    char command_[2] = {};

    int32_t minX_ = 22500, minY_ = 22500, maxX_ = 0, maxY_ = 0;
    bool found_ = false;
    bool drew_ = false;

    Point position_;
    bool penDown_ = false;
    bool relative_ = false;
    Point p1_, p2_{11176, 8636};
    bool scaling_ = false;
    float xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1, fx_ = 1, fy_ = 1;
    float charWidth_ = 114, charHeight_ = 150;
    char terminator_ = 3;
    uint16_t align_ = 24;
    int32_t returnColumn_ = 0;
    std::string label_;
    int32_t lineType_ = 1;
    int32_t pen_ = 1;
    std::vector<cCanvasPoint> points_;
    uint16_t font_ = 0xFFFF;
    uint16_t penObject_ = 0xFFFF;
};
