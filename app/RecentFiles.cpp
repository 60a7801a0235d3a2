// The recent-file list, its INI keys and its menu items.
#include "app/RecentFiles.h"

#include "core/MenuManager.h"
#include "core/MenuText.h"
#include "platform/kssclutl/Profile.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Kestrel";

}  // namespace

cString RecentFileKey(int32_t index)
{
    // The key number is the index plus one, so the three entries use MRUFile1, MRUFile2 and
    // MRUFile3.
    cString key("MRUFile");
    cString number;
    number.FormatLong(index + 1);
    key.Append(number);
    return key;
}

void cRecentFiles::Add(const cFilePath& path)
{
    const cString full = path.GetFullPath();
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const cFilePath& entry) { return entry.GetFullPath().Compare(full) == 0; });
    cFilePath entry(full.Text());
    if (same != entries_.end()) {
        // The stored entry is copied out before the erase, because erasing it invalidates the
        // iterator.
        entry = *same;
        entries_.erase(same);
    } else if (entries_.size() >= kRecentFileCount) {
        // Reached only for a path not yet listed, so moving an entry inside a full list drops
        // nothing.
        entries_.pop_back();
    }
    entries_.insert(entries_.begin(), entry);
}

void cRecentFiles::TakeSnapshot()
{
    snapshot_ = entries_;
}

void cRecentFiles::RestoreSnapshot()
{
    entries_ = std::move(snapshot_);
    // A moved-from vector has unspecified contents; clearing it makes a second restore give an
    // empty list.
    snapshot_.clear();
}

void cRecentFiles::Load(const cProfile& profile)
{
    for (int32_t index = kRecentFileCount - 1; index >= 0; --index) {
        cString value;
        // A missing or empty key is passed over and the later entries close up: MRUFile1 and
        // MRUFile3 alone load as entries 0 and 1.
        if (profile.ReadString(kSection, RecentFileKey(index).Text(), value) && !value.IsEmpty())
            Add(cFilePath(value.Text()));
    }
}

void cRecentFiles::Save(cProfile& profile) const
{
    for (int32_t index = 0; index < Count(); ++index)
        profile.WriteString(kSection, RecentFileKey(index).Text(), entries_[size_t(index)].GetFullPath().Text());
}

void cRecentFiles::UpdateMenu(cMenuManager& menu, const std::vector<cString>& templates, const cString& ellipsis) const
{
    for (int32_t index = 0; index < kRecentFileCount; ++index) {
        cMenuItemRecord* item = menu.FindCommand(uint16_t(kCmdRecentFile1 + index));
        if (!item)
            continue;
        if (index >= Count() || size_t(index) >= templates.size()) {
            item->state = 0;
            continue;
        }
        // Starts from the template, since after one update the item's own text has a path where
        // the parameter stood.
        cString text(templates[size_t(index)]);
        // Shortening comes before doubling, so the width counts the characters the user sees.
        text.SubstituteParam(1, DoubleAmpersands(ShortenPath(At(index), kRecentFileMenuWidth, ellipsis)));
        item->text = text;
        item->state = 1;
    }
}

cString cRecentFiles::ShortenPath(const cFilePath& path, int32_t maximum, const cString& ellipsis)
{
    cString text = path.GetFullPath();
    if (text.Length() <= maximum)
        return text;
    const int32_t start = text.Find(cFilePath::kSeparator) + 1;
    int32_t position = start;
    // With "..." and a maximum of 30, "/home/anna/projects/kestrel/sales.kdb" goes from 37
    // characters to 36, 31 and then 22, ending as "/.../kestrel/sales.kdb". From the second pass
    // on, the deleted stretch includes the earlier ellipsis, so there is one ellipsis at most.
    while (start > 0 && text.Length() > maximum) {
        const int32_t next = text.Find(cFilePath::kSeparator, position);
        if (next < 0)
            break;
        text.Delete(start, next - start);
        text.Insert(start, ellipsis.Text());
        position = start + ellipsis.Length() + 1;
    }
    // The file name comes back whole, even when it is itself longer than the maximum.
    return text.Length() <= maximum ? text : path.GetFileName();
}

cString cRecentFiles::DoubleAmpersands(const cString& text)
{
    return DoubledAmpersands(text);
}
