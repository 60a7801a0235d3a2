// The designers' copy and paste. A copy puts the selected objects on the
// clipboard in the layout format, and beside them, in a format of its own,
// the identity of the database they were copied from: an engine-kept
// identity of the data file, the same in every session and after every
// reopening, so fields copied from a database are recognised when pasted
// into it again, and fields of another database are never taken for its
// own. A paste reads the layout through the bounded reader; bytes it refuses
// paste nothing.
//
// For other programs a copy also puts the objects' picture there (a bitmap,
// and a metafile that holds the same picture) and their texts as plain
// text. What other programs put there is pasted as one object: plain text
// as a text, a metafile as a metafile picture, a bitmap as a bitmap
// picture, in that order of preference.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cBitmap;
class cClipboard;
class cFont;
class cGraphicList;
class cGraphicObject;

// The clipboard's number of the layout format.
uint16_t LayoutClipFormat(cClipboard& clipboard);

// Empties the clipboard and puts the list there, copied from the database
// of the identity (none when unknown), with the formats a designer adds.
void CopyLayoutToClipboard(cClipboard& clipboard, cGraphicList& list,
                           const std::optional<eng::DatabaseIdentity>& source,
                           std::map<uint16_t, std::vector<uint8_t>> more = {});

struct cPastedLayout {
    std::unique_ptr<cGraphicList> list;
    // The objects were copied from the database of that identity.
    bool sameDatabase = false;
    // Layout bytes were there but refused.
    bool refused = false;
};
cPastedLayout PasteLayoutFromClipboard(cClipboard& clipboard, const std::optional<eng::DatabaseIdentity>& here);

// The texts of the list's text objects and field labels, one a line, as
// another program reads plain text; empty when there are none.
std::string LayoutPlainText(const cGraphicList& list);
// The list drawn into a picture of its bounds' size (its top-left corner at
// the bounds' top-left).
cBitmap DrawLayoutPicture(cGraphicList& list);

// A new object of what another program put on the clipboard, for the list,
// a text in the font; none when nothing there can be pasted.
std::unique_ptr<cGraphicObject> PasteForeignObject(cClipboard& clipboard, cGraphicList& list, const cFont& font);

// A text longer than this is cut when pasted.
inline constexpr size_t kLongestPastedText = 32767;
