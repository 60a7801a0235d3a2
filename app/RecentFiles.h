// cRecentFiles: the recent-file list, at most kRecentFileCount databases,
// newest first. The INI file keeps it in section "Kestrel" under MRUFile1
// (the newest) to MRUFile3, each a full path; the menu shows it in the items
// kCmdRecentFile1 onwards, whose texts in the menu resource are templates
// with the entry's shortened path as parameter 1.
//
// Invariants:
//  1. No two entries have the same full path, and there are at most
//     kRecentFileCount of them.
//  2. The snapshot is a copy of the list from the last TakeSnapshot; a
//     failed open or create puts it back (RestoreSnapshot), which empties
//     the snapshot.
#pragma once

#include "app/Constants.h"
#include "core/Constants.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cMenuManager;
class cProfile;

class cRecentFiles {
public:
    int32_t Count() const { return int32_t(entries_.size()); }
    // Entry 0 is the newest.
    const cFilePath& At(int32_t index) const { return entries_.at(size_t(index)); }

    // Puts the path first: an entry with the same full path (compared
    // exactly) moves there; otherwise a new entry goes there and, with the
    // list full, the oldest is dropped.
    void Add(const cFilePath& path);
    void TakeSnapshot();
    void RestoreSnapshot();

    // Adds MRUFile3, MRUFile2 and MRUFile1 in that order, so that MRUFile1
    // ends first.
    void Load(const cProfile& profile);
    // Writes the full path of each entry under MRUFile1 onwards; keys of
    // entries that do not exist are left as they are.
    void Save(cProfile& profile) const;

    // For each entry the template of its item with the entry's path,
    // shortened to kRecentFileMenuWidth and its '&' doubled, becomes the
    // item's text and the item shows; items without an entry do not show.
    // `templates` are the items' texts as the menu resource has them.
    void UpdateMenu(cMenuManager& menu, const std::vector<cString>& templates, const cString& ellipsis) const;

    // The full path, shortened to at most `maximum` characters by putting
    // the ellipsis in place of the directories after the first separator,
    // one more at a time; when that is not enough, the file name alone.
    static cString ShortenPath(const cFilePath& path, int32_t maximum, const cString& ellipsis);
    // The text with every '&' doubled, so that a menu shows it as it is.
    static cString DoubleAmpersands(const cString& text);

private:
    std::vector<cFilePath> entries_;
    std::vector<cFilePath> snapshot_;
};

// "MRUFile1" for entry 0.
cString RecentFileKey(int32_t index);
