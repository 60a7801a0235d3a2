// The saved label definition: its members and its catalog body.
#include "labels/SavedLabel.h"

#include "engine/CatalogStreamContext.h"
#include "engine/EngineSession.h"
#include "engine/SecurityRecalculation.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/LayoutServices.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "printing/Constants.h"
#include "printing/PrinterInfo.h"

// Keeps a mailing-label definition as three owned members, written ahead of the inherited retrieve
// and sort body. The constructor and Reset fill all three through MakeDefaults and the setters
// refuse null, so the getters, WriteBody and ShownObjects dereference them without a check.
// Reading runs the other way, one object at a time: ReadBody gets each with its class id, hands it
// to the member it belongs to and passes other ids to the base class.
cSavedLabel::cSavedLabel(cEngineSession& session) : cSavedRetrieveSortSpec(session, eng::catalogkind::kMailingLabel)
{
    MakeDefaults();
}

cSavedLabel::~cSavedLabel() = default;

void cSavedLabel::MakeDefaults()
{
    geometry_ = std::make_unique<cLabelGeometry>();
    layout_ = std::make_unique<cGraphicList>();
    printerInfo_ = std::make_unique<cPrinterInfo>();
}

void cSavedLabel::SetLayout(std::unique_ptr<cGraphicList> layout)
{
    // A null layout is ignored and the held one stays, which keeps the member non-null even when
    // ReadBody passes on an object that is not a graphic list.
    if (layout)
        ReplaceOwned(layout_, std::move(layout));
}

void cSavedLabel::SetGeometry(std::unique_ptr<cLabelGeometry> geometry)
{
    if (geometry)
        ReplaceOwned(geometry_, std::move(geometry));
}

void cSavedLabel::SetPrinterInfo(std::unique_ptr<cPrinterInfo> info)
{
    if (info)
        ReplaceOwned(printerInfo_, std::move(info));
}

void cSavedLabel::Reset()
{
    geometry_.reset();
    layout_.reset();
    printerInfo_.reset();
    // All three members are null while the inherited reset runs, so nothing it reaches may use the
    // getters. MakeDefaults has to come last to restore them.
    cSavedRetrieveSortSpec::Reset();
    MakeDefaults();
}

void cSavedLabel::WriteBody(cCatalogStreamContext& context)
{
    context.WriteObject(geometry_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteObject(layout_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    // The printer info writes itself as separate records rather than as one object, which is why
    // ReadBody has two cases for it.
    printerInfo_->Write(context);
    cSavedRetrieveSortSpec::WriteBody(context);
}

void cSavedLabel::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    switch (classId) {
    case kStreamIdLabelGeometry:
        SetGeometry(TakeObjectAs<cLabelGeometry>(object));
        break;
    case kStreamIdGraphicList:
        SetLayout(TakeObjectAs<cGraphicList>(object));
        break;
    // The printer and page setups are placed into the existing printerInfo_. A body without a
    // printer setup therefore leaves that part as it was.
    case kStreamIdPrinterSetup:
        if (std::unique_ptr<cPrinterSetup> setup = TakeObjectAs<cPrinterSetup>(object))
            printerInfo_->SetPrinterSetup(std::move(setup));
        break;
    case kStreamIdPageSetup:
        if (std::unique_ptr<cPageSetupInfo> page = TakeObjectAs<cPageSetupInfo>(object))
            printerInfo_->SetPageSetup(std::move(page));
        break;
    default:
        cSavedRetrieveSortSpec::ReadBody(classId, object);
    }
}

std::vector<std::pair<const void*, bool>> cSavedLabel::ShownObjects() const
{
    std::vector<std::pair<const void*, bool>> objects;
    // The addresses serve only as identities for comparison and are not dereferenced afterwards.
    ForEachMemberDeep(*layout_, [&](const cGraphicObject& object) { objects.emplace_back(&object, object.IsHidden()); });
    return objects;
}

bool cSavedLabel::AdjustToDatabase(cEngineSession& session)
{
    cEngineDatabase* database = session.GetDatabase();
    // False here means that nothing could be checked, and the caller cannot tell it from "nothing
    // changed".
    if (!database)
        return false;
    // The snapshot must precede the validation. A removed object shortens the list and a hidden or
    // shown one flips its flag, so either makes the two snapshots differ.
    const auto before = ShownObjects();
    cDatabaseFields fields(*database);
    layout_->ValidateDisplayFields(fields);
    return ShownObjects() != before;
}

void RegisterSavedLabelKind()
{
    RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, [](cEngineSession& session) -> std::unique_ptr<cCatalogItem> {
        return std::make_unique<cSavedLabel>(session);
    });
}
