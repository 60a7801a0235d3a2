// cSavedLabel: a mailing-label definition saved in the database, a catalog
// item of kind 21. Beside the inherited retrieve and sort specifications it
// owns what one label shows (a graphic list), how the labels lie on the
// sheet (cLabelGeometry) and the printer and page settings. Its body, in
// order: the geometry (59536), the layout (0xFBB3), the printer setup
// (53535, when there is one) and the page setup (53536), then the
// inherited body.
//
// The item class of kind 21 (RegisterSavedLabelKind) is what the security
// recalculation re-reads for label definitions.
#pragma once

#include "engine/SavedSpec.h"

#include <memory>
#include <utility>
#include <vector>

class cGraphicList;
class cLabelGeometry;
class cPrinterInfo;

class cSavedLabel : public cSavedRetrieveSortSpec {
public:
    // A 4 x 2 inch geometry, an empty layout and default printer settings.
    explicit cSavedLabel(cEngineSession& session);
    ~cSavedLabel() override;

    cGraphicList& GetLayout() const { return *layout_; }
    cLabelGeometry& GetGeometry() const { return *geometry_; }
    cPrinterInfo& GetPrinterInfo() const { return *printerInfo_; }
    // Each replaces the member, deleting the one held unless it is the same.
    void SetLayout(std::unique_ptr<cGraphicList> layout);
    void SetGeometry(std::unique_ptr<cLabelGeometry> geometry);
    void SetPrinterInfo(std::unique_ptr<cPrinterInfo> info);

    // The layout's display fields brought in line with the session's
    // fields: those of fields removed go, with their labels; those of fields
    // hidden from the user are hidden, the others shown. AdjustToDatabase
    // answers whether anything changed.
    bool AdjustToDatabase(cEngineSession& session);
    void BindFields(cEngineSession& session) { AdjustToDatabase(session); }

    // The inherited reset, then new default members as when made.
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;

private:
    void MakeDefaults();
    // Each object of the layout at any depth and whether it is hidden.
    std::vector<std::pair<const void*, bool>> ShownObjects() const;

    std::unique_ptr<cLabelGeometry> geometry_;
    std::unique_ptr<cGraphicList> layout_;
    std::unique_ptr<cPrinterInfo> printerInfo_;
};

// Makes label definitions the item class of catalog kind 21.
void RegisterSavedLabelKind();
