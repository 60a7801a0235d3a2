// cLayoutItem: one entry of a named-layout list, a stored form layout or
// report (or one of the session that is not stored yet) with its catalog
// kind and key words, shown with the picture of its kind. Items order by
// their names without regard to case, and entries of equal names by kind
// plus key, so that a report and a label set of one name both show.
//
// The pictures are two shared bitmaps of the resource library, made on
// first use and freed at exit; an item whose bitmap could not be made shows
// its text alone.
#pragma once

#include "controls/OwnerDrawItems.h"

#include <cstdint>

class cLayoutItem : public cOwnerDrawIconStrObject {
public:
    // A form layout item (kind 20).
    cLayoutItem(const char* name, uint16_t flags, uint16_t catalogFlag);
    // A report item of the kind (21, 22, 23 or 2001) and key.
    cLayoutItem(const char* name, uint16_t kind, uint16_t key, uint16_t flags, uint16_t catalogFlag);

    KS_CLASS_IDENTITY(cLayoutItem, cOwnerDrawIconStrObject)
    // By name ignoring case, then by kind plus key.
    int16_t Compare(const cObject& other) const override;

    uint16_t GetCatalogKey() const { return catalogKey_; }
    uint16_t GetKind() const { return kind_; }
    uint16_t GetKey() const { return key_; }
    // 1 for entries of the catalog, 0 for those added during the session.
    uint16_t GetCatalogFlag() const { return catalogFlag_; }
    bool IsInCatalog() const { return catalogFlag_ != 0; }
    // The entry's row in the control the last time it was filled.
    int32_t GetPosition() const { return position_; }
    void SetPosition(int32_t position) { position_ = position; }

private:
    uint16_t catalogKey_ = 0;
    uint16_t kind_;
    uint16_t key_;
    uint16_t catalogFlag_;
    int32_t position_ = -1;
};

// The image of the report bitmap that shows a report kind.
uint16_t ReportImageIndex(uint16_t kind);

// The shared bitmaps of form and report items: made once (a failure is
// reported, and the making tried once more; then the items go without until
// the bitmap is freed), freed at exit.
const cBitmap* CreateLayoutIcon();
const cBitmap* CreateReportIcon();
void FreeLayoutIcon();
void FreeReportIcon();
