// The free-form report definition and its catalog body.
#include "reports/SavedFFReport.h"

#include "engine/CatalogStreamContext.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "layout/LayoutClasses.h"
#include "printing/Constants.h"
#include "printing/PageSetupInfo.h"
#include "printing/PrinterInfo.h"
#include "reports/ReportField.h"

#include <set>

// The stream classes are registered here, before the definition can read or write a body. This
// runs for every definition made, so registering must stand being repeated.
cSavedFFReport::cSavedFFReport(cEngineSession& session)
    : cSavedRetrieveSpec(session, eng::catalogkind::kFreeFormReport)
{
    RegisterLayoutStreamClasses();
    RegisterReportStreamClasses();
    InitMembers();
}

// Defined here because the header only declares cGraphicList and cPrinterInfo, and the owning
// pointers need the complete types to delete them.
cSavedFFReport::~cSavedFFReport() = default;

// Puts a new object in every member, so the owning pointers are never null and the getters can
// dereference them unchecked. After a Reset, references obtained earlier to the layout, options or
// printer information are no longer valid.
void cSavedFFReport::InitMembers()
{
    layout_ = std::make_unique<cGraphicList>();
    parts_ = cFFPartList();
    printer_ = std::make_unique<cPrinterInfo>();
    options_ = std::make_unique<cFFReportOptions>();
    columns_ = cFFSavedColumnList();
}

void cSavedFFReport::Reset()
{
    cSavedRetrieveSpec::Reset();
    InitMembers();
}

// The new layout must not be null, as GetLayout and the formula conversions dereference it without
// a test, and its formulas are expected in the editable form.
void cSavedFFReport::SetLayout(std::unique_ptr<cGraphicList> layout)
{
    ReplaceOwned(layout_, std::move(layout));
}

void cSavedFFReport::WriteBody(cCatalogStreamContext& context)
{
    // The options hold no formulas, so they go out before the conversion; if this write fails
    // there is nothing to turn back.
    context.WriteObject(options_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    StoreFormulas();
    // The destructor runs on a normal return and while an exception unwinds, so every way out
    // after this point gives the formulas back. It also runs after the base's part of the body is
    // written.
    struct cRestore {
        cSavedFFReport& report;
        ~cRestore() { report.RestoreFormulas(); }
    } restore{*this};
    context.WriteObject(layout_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    printer_->Write(context);
    const cFFPartsAndColumns carrier(parts_, columns_);
    context.WriteObject(&carrier, cObjectBody::Written, cObjectNumbering::Registered);
    cSavedRetrieveSpec::WriteBody(context);
}

// Both directions share this walk, which replaces each formula in place. Applying the same
// direction twice would convert text already converted, so StoreFormulas and RestoreFormulas have
// to alternate.
template <class Convert>
void cSavedFFReport::ConvertFormulas(const Convert& convert)
{
    reportfield::ForEachFieldOfClass(*layout_, eReportFieldClass::Derived, [&](cDisplayField& field) {
        reportfield::SetFormula(field, convert(reportfield::Formula(field)));
    });
}

void cSavedFFReport::StoreFormulas()
{
    ConvertFormulas([this](const cString& editable) {
        cString stored;
        // No flags are asked for here, only the text; GetDependencyFlags makes the same call to
        // learn which groups a formula's fields are hidden from.
        GetSession().ReadTextItemIntoBuffer(editable.Text(), stored, nullptr);
        return stored;
    });
}

void cSavedFFReport::RestoreFormulas()
{
    ConvertFormulas([this](const cString& stored) {
        cString editable;
        return GetSession().ReadTextItem(editable, nullptr, stored.Text());
    });
}

// An object that is not of the class its id stands for is not passed on to the base, and the
// member keeps what it had.
void cSavedFFReport::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    switch (classId) {
    case kStreamIdGraphicList:
        if (auto layout = TakeObjectAs<cGraphicList>(object)) {
            SetLayout(std::move(layout));
            // Must follow SetLayout, since the conversion walks layout_; before it, the old
            // layout's formulas would be converted and the new ones left in the stored form.
            RestoreFormulas();
        }
        return;
    case kStreamIdFFReportOptions:
        if (auto options = TakeObjectAs<cFFReportOptions>(object))
            ReplaceOwned(options_, std::move(options));
        return;
    case kStreamIdFFPartsAndColumns:
        if (auto carrier = TakeObjectAs<cFFPartsAndColumns>(object)) {
            parts_ = std::move(carrier->parts);
            columns_ = std::move(carrier->columns);
        }
        return;
    case kStreamIdPrinterSetup:
        if (auto setup = TakeObjectAs<cPrinterSetup>(object))
            printer_->SetPrinterSetup(std::move(setup));
        return;
    case kStreamIdPageSetup:
        if (auto page = TakeObjectAs<cPageSetupInfo>(object))
            printer_->SetPageSetup(std::move(page));
        return;
    default:
        cSavedRetrieveSpec::ReadBody(classId, object);
    }
}

// Fields are checked once the whole body is in, because the parts and columns arrive as one object
// among several.
void cSavedFFReport::OnBodyRead()
{
    cSavedRetrieveSpec::OnBodyRead();
    RevalidateFields();
}

void cSavedFFReport::RevalidateFields()
{
    cEngineDatabase* database = GetSession().GetDatabase();
    // Without a database every field would look gone, so nothing is touched.
    if (!database)
        return;
    std::set<uint16_t> fields;
    for (uint16_t i = 0, count = database->GetFieldCount(); i < count; ++i)
        fields.insert(uint16_t(database->GetFieldIdAt(i)));
    const auto exists = [&fields](uint16_t field) { return fields.count(field) != 0; };
    for (int32_t i = 0; i < parts_.Count(); ++i) {
        cFFPart* part = parts_.At(i);
        // A break field of 0 names no field and is left alone, not marked missing.
        if (part && part->GetRecord().IsGroupPart() && part->GetRecord().breakField != 0 &&
            !exists(part->GetRecord().breakField)) {
            // The part keeps its place in the report and loses only its field. With the field set
            // to 0, a second check passes over it.
            part->GetRecord().breakSource = kBreakMissing;
            part->GetRecord().breakField = 0;
        }
    }
    // Unlike a part, a saved column is removed altogether; one with field 0 stays.
    columns_.RemoveIf([&exists](const cFFSavedColumn& column) { return column.field != 0 && !exists(column.field); });
}

// Collects by OR, so a group's bit is set as soon as one reference is hidden from it. The layout
// is not changed: formulas are converted into a local string.
uint8_t cSavedFFReport::GetDependencyFlags()
{
    cEngineSession& session = GetSession();
    cEngineDatabase* database = session.GetDatabase();
    // A field that is gone hides nothing.
    const auto ofField = [&](uint16_t field) -> uint8_t {
        return field != 0 && database && database->HasFieldAttribute(field) ? session.GetItemFlags(field) : 0;
    };
    uint8_t flags = cSavedRetrieveSpec::GetDependencyFlags();
    // The deep walk also reaches fields nested inside other layout objects.
    ForEachMemberDeep(*layout_, [&](cGraphicObject& object) {
        const auto* field = dynamic_cast<const cDisplayField*>(&object);
        if (!field)
            return;
        if (reportfield::ClassOf(*field) != eReportFieldClass::Derived) {
            flags |= ofField(uint16_t(reportfield::DatabaseField(*field)));
            return;
        }
        cString stored;
        uint8_t named = 0;
        // The flags count only if the engine could convert the formula; otherwise it adds nothing.
        if (session.ReadTextItemIntoBuffer(reportfield::Formula(*field).Text(), stored, &named) == eng::status::kOk)
            flags |= named;
    });
    for (int32_t i = 0; i < parts_.Count(); ++i)
        if (const cFFPart* part = parts_.At(i))
            flags |= ofField(part->GetRecord().breakField);
    for (int32_t i = 0; i < columns_.Count(); ++i)
        flags |= ofField(columns_.At(i)->field);
    return flags;
}

// Neither side shares an object with the other afterwards. The formulas need no conversion, as
// both definitions keep them editable.
void cSavedFFReport::Assign(const cSavedFFReport& other)
{
    CopyFrom(other);
    layout_ = other.layout_->Clone();
    parts_ = other.parts_;
    columns_ = other.columns_;
    options_ = std::make_unique<cFFReportOptions>(*other.options_);
    printer_ = std::make_unique<cPrinterInfo>(*other.printer_);
}
