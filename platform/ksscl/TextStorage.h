// Text storage: the lines of a multi-line text, kept apart from the
// control that shows them. Positions are (line, column), counted from 0.
// The edit operations answer false, changing nothing, when the position is
// not in the text; an owner may derive a storage that refuses edits of its
// own choosing by replacing them.
//
// Invariant: a storage holds zero or more lines; a line holds no line
// break.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cTextStorage : public cObject {
public:
    cTextStorage() = default;
    explicit cTextStorage(std::vector<cString> lines) : lines_(std::move(lines)) {}

    KS_CLASS_IDENTITY(cTextStorage, cObject)

    int32_t LineCount() const { return int32_t(lines_.size()); }
    // The line's string, or none past the last line.
    const cString* GetLine(int32_t line) const;
    int32_t LineLength(int32_t line) const;
    // Copies the line into the text (empty past the last line).
    void CopyLine(int32_t line, cString& text) const;

    virtual bool InsertChar(int32_t line, int32_t column, char character);
    // Deletes up to `count` characters from the position; deleting at the
    // end of a line joins the next line to it, which `joined` reports.
    virtual bool DeleteChars(int32_t line, int32_t column, int32_t count, bool& joined);
    // A new line before `line` (at the end for the line count).
    virtual bool InsertLine(int32_t line, const cString& text);
    // The part from the column on becomes a new line after it.
    virtual bool SplitLine(int32_t line, int32_t column);
    // Appends the next line to the line.
    virtual bool JoinLines(int32_t line);
    virtual bool DeleteLines(int32_t first, int32_t count);
    // Deletes the columns from `start` up to (not including) `end` of one
    // line; an end past the line stops at its end.
    virtual bool DeleteRange(int32_t line, int32_t start, int32_t end);
    // Inserts the text of the lines at the position: the first continues
    // the line before the column, the rest of that line follows the last.
    virtual bool InsertLines(const std::vector<cString>& lines, int32_t line, int32_t column);
    // The caret of the control moved to the position; the base ignores it.
    virtual void CaretMoved(int32_t, int32_t) {}

private:
    bool Holds(int32_t line, int32_t column) const;

    std::vector<cString> lines_;
};
