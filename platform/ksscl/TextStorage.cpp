// The lines of a text as a vector of strings.
#include "platform/ksscl/TextStorage.h"

// Keeps a text as a vector of lines and edits it by line and column. Edits at a column first pass
// Holds, which also accepts the column just past the last character, so text can be added at a
// line's end. Whole-line edits check their own line bounds. A pointer from GetLine must not be
// kept across an edit that adds or removes lines, since the vector may move its strings.
bool cTextStorage::Holds(int32_t line, int32_t column) const
{
    return line >= 0 && line < LineCount() && column >= 0 && column <= lines_[size_t(line)].Length();
}

const cString* cTextStorage::GetLine(int32_t line) const
{
    return line >= 0 && line < LineCount() ? &lines_[size_t(line)] : nullptr;
}

int32_t cTextStorage::LineLength(int32_t line) const
{
    const cString* text = GetLine(line);
    return text ? text->Length() : 0;
}

void cTextStorage::CopyLine(int32_t line, cString& text) const
{
    const cString* own = GetLine(line);
    text = own ? *own : cString();
}

bool cTextStorage::InsertChar(int32_t line, int32_t column, char character)
{
    if (!Holds(line, column))
        return false;
    const char text[2] = {character, 0};
    lines_[size_t(line)].Insert(column, text);
    return true;
}

bool cTextStorage::DeleteChars(int32_t line, int32_t column, int32_t count, bool& joined)
{
    joined = false;
    if (!Holds(line, column) || count <= 0)
        return false;
    cString& text = lines_[size_t(line)];
    // At the line's end the count no longer matters: one call joins one line, however large the
    // count. Elsewhere a deletion never reaches into the next line.
    if (column == text.Length()) {
        if (line + 1 >= LineCount())
            return false;
        joined = true;
        return JoinLines(line);
    }
    text.Delete(column, count);
    return true;
}

bool cTextStorage::InsertLine(int32_t line, const cString& text)
{
    if (line < 0 || line > LineCount())
        return false;
    lines_.insert(lines_.begin() + line, text);
    return true;
}

bool cTextStorage::SplitLine(int32_t line, int32_t column)
{
    if (!Holds(line, column))
        return false;
    cString& text = lines_[size_t(line)];
    // The tail must be copied before the line is cut, or its characters would be lost.
    const cString tail = text.SubString(column);
    text.Delete(column);
    lines_.insert(lines_.begin() + line + 1, tail);
    return true;
}

bool cTextStorage::JoinLines(int32_t line)
{
    if (line < 0 || line + 1 >= LineCount())
        return false;
    lines_[size_t(line)].Append(lines_[size_t(line) + 1]);
    lines_.erase(lines_.begin() + line + 1);
    return true;
}

bool cTextStorage::DeleteLines(int32_t first, int32_t count)
{
    if (first < 0 || count < 0 || first + count > LineCount())
        return false;
    lines_.erase(lines_.begin() + first, lines_.begin() + first + count);
    return true;
}

bool cTextStorage::DeleteRange(int32_t line, int32_t start, int32_t end)
{
    if (!Holds(line, start) || end < start)
        return false;
    lines_[size_t(line)].Delete(start, end - start);
    return true;
}

bool cTextStorage::InsertLines(const std::vector<cString>& lines, int32_t line, int32_t column)
{
    if (lines.empty())
        return true;
    // An empty storage has no line for Holds to accept, so inserting at (0, 0) first gets an empty
    // line to continue.
    if (LineCount() == 0 && line == 0 && column == 0)
        lines_.emplace_back();
    if (!Holds(line, column))
        return false;
    cString& first = lines_[size_t(line)];
    const cString tail = first.SubString(column);
    // Inserting "1", "2", "3" at column 2 of "def" keeps "f" as the tail and makes this line
    // "de1". The tail then goes to the last inserted line, giving "3f"; with a single line, that
    // is this same line. The reference `first` must not be used after the insertion below, which
    // may move the strings.
    first.Delete(column).Append(lines[0]);
    lines_.insert(lines_.begin() + line + 1, lines.begin() + 1, lines.end());
    lines_[size_t(line) + lines.size() - 1].Append(tail);
    return true;
}
