/*
 * Builds list items with the picture of their kind and orders them. Constructing an item asks for
 * the shared bitmap of its family, which makes the bitmap on first need, so the application's
 * resource module should be in place before the first item is made. After a failure, later items
 * get no picture until the family's bitmap is freed, which also permits a new try.
 */
#include "documents/LayoutItem.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "documents/Constants.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/kssclutl/Module.h"

#include <memory>

namespace {

// A bitmap of the resource library shared by all items of one family.
// States: none --Get, made--> made --Free--> none; none --Get, failed
// twice--> given up --Free--> none.
class cSharedBitmap {
public:
    cSharedBitmap(uint16_t number, uint16_t images) : number_(number), images_(images) {}

    const cBitmap* Get()
    {
        // Once made or given up, the loop does not run at all, so later calls cost nothing and
        // show no further message.
        for (int attempt = 0; !bitmap_ && !givenUp_ && attempt < kAttempts; ++attempt)
            TryToMake(attempt + 1 == kAttempts);
        givenUp_ = !bitmap_;
        return bitmap_.get();
    }
    // Destroys the bitmap, so a pointer handed out by Get earlier must not be used after this.
    void Free()
    {
        bitmap_.reset();
        givenUp_ = false;
    }

private:
    static constexpr int kAttempts = 2;

    void TryToMake(bool last)
    {
        try {
            const cModule* module = GetAppResourceModule();
            // Without a module there is nothing to load from: the attempt counts as failed, but no
            // message is shown.
            if (!module)
                return;
            bitmap_ = std::make_unique<cBitmap>(*module, number_, images_);
        } catch (const cExceptionObject& failure) {
            // The first failure passes silently because another attempt follows; only the second
            // is reported.
            if (last)
                ReportException(failure);
        }
    }

    uint16_t number_;
    uint16_t images_;
    std::unique_ptr<cBitmap> bitmap_;
    bool givenUp_ = false;
};

cSharedBitmap& FormBitmap()
{
    static cSharedBitmap bitmap(kBitmapFormItems, 1);
    return bitmap;
}

cSharedBitmap& ReportBitmap()
{
    static cSharedBitmap bitmap(kBitmapReportItems, kReportItemImages);
    return bitmap;
}

}  // namespace

uint16_t ReportImageIndex(uint16_t kind)
{
    switch (kind) {
    case eng::catalogkind::kColumnarReport:
        return 1;
    case eng::catalogkind::kMailingLabel:
        return 2;
    case kKindStoredTextReport:
        return 3;
    // Free-form reports, and kinds not known here, share the first image.
    default:
        return 0;
    }
}

const cBitmap* CreateLayoutIcon()
{
    return FormBitmap().Get();
}

const cBitmap* CreateReportIcon()
{
    return ReportBitmap().Get();
}

void FreeLayoutIcon()
{
    FormBitmap().Free();
}

void FreeReportIcon()
{
    ReportBitmap().Free();
}

cLayoutItem::cLayoutItem(const char* name, uint16_t flags, uint16_t catalogFlag)
    : cOwnerDrawIconStrObject(name, CreateLayoutIcon(), 0, flags), kind_(eng::catalogkind::kFormLayout), key_(0),
      catalogFlag_(catalogFlag)
{
}

cLayoutItem::cLayoutItem(const char* name, uint16_t kind, uint16_t key, uint16_t flags, uint16_t catalogFlag)
    : cOwnerDrawIconStrObject(name, CreateReportIcon(), ReportImageIndex(kind), flags),
      kind_(kind),
      key_(key),
      catalogFlag_(catalogFlag)
{
}

int16_t cLayoutItem::Compare(const cObject& other) const
{
    // The cast is unchecked, so items may be compared only with other layout items.
    const auto& item = static_cast<const cLayoutItem&>(other);
    if (const int16_t byName = Text().Compare(item.Text(), kCompareIgnoreCase))
        return byName;
    // The sums are kept in 32 bits: 21 + 40000 = 40021 must sort after 2001, but in a signed
    // 16-bit value it would turn negative and sort before it.
    const int32_t mine = kind_ + key_;
    const int32_t theirs = item.kind_ + item.key_;
    return int16_t(mine < theirs ? -1 : mine > theirs ? 1 : 0);
}
