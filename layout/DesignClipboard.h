// The designers' copy and paste. A copy puts the selected objects on the
// clipboard in the layout format, and beside them, in a format of its own,
// the identity of the database they were copied from: an engine-kept
// identity of the data file, the same in every session and after every
// reopening, so fields copied from a database are recognised when pasted
// into it again, and fields of another database are never taken for its
// own. A paste reads the layout through the bounded reader; bytes it refuses
// paste nothing.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class cClipboard;
class cGraphicList;

// The clipboard's number of the layout format.
uint16_t LayoutClipFormat(cClipboard& clipboard);

// Empties the clipboard and puts the list there, copied from the database
// of the identity (none when unknown), with the formats a designer adds.
void CopyLayoutToClipboard(cClipboard& clipboard, const cGraphicList& list,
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
