// A text broken into lines: where each line starts in the text, how many
// characters it takes and how wide it is, with the height of one line and
// of all. A port builds it for a width and its font (cPort::LayoutText) and
// draws the text through it (cPort::DrawLines), so that a text measured
// once is drawn as it was measured until the layout is cleared. It is a
// plain value: copying it copies the breaks.
#pragma once

#include <cstdint>
#include <vector>

class cLineLayout {
public:
    struct Line {
        int32_t start = 0;   // in the text's characters
        int32_t length = 0;  // without the line break
        int32_t width = 0;   // of its characters but trailing blanks

        bool operator==(const Line&) const = default;
    };

    bool IsEmpty() const { return lines_.empty(); }
    void Clear() { *this = cLineLayout(); }

    const std::vector<Line>& GetLines() const { return lines_; }
    int32_t GetLineCount() const { return int32_t(lines_.size()); }
    int32_t GetLineHeight() const { return lineHeight_; }
    // The widest line, and the height of all lines.
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return lineHeight_ * GetLineCount(); }
    // The width it was broken for.
    int32_t GetWrapWidth() const { return wrapWidth_; }

    void Start(int32_t wrapWidth, int32_t lineHeight)
    {
        Clear();
        wrapWidth_ = wrapWidth;
        lineHeight_ = lineHeight;
    }
    void AddLine(const Line& line)
    {
        lines_.push_back(line);
        if (line.width > width_)
            width_ = line.width;
    }

    bool operator==(const cLineLayout&) const = default;

private:
    std::vector<Line> lines_;
    int32_t lineHeight_ = 0;
    int32_t width_ = 0;
    int32_t wrapWidth_ = 0;
};
