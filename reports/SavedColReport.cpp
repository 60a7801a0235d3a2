// The columnar report definition: its catalog body around the free-form
// one, the item flags of its columns, the pass over the older stored
// reports, and the columns of a new report.
#include "reports/SavedColReport.h"

#include <utility>

#include "engine/CatalogStreamContext.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"

namespace {

// Keeps a columnar report as a free-form report with a column list of its own. Writing puts the
// list ahead of the free-form body, and reading recognises it by its class id and leaves other
// objects to the base. A pass over stored reports calls BeginConvert, then ConvertStoredReport for
// each name, then EndConvert, with one reader serving the whole pass. FillNewColumnarReport sets
// up a definition from chosen fields instead.
constexpr int16_t kReportTextGroup = 6000;
constexpr uint16_t kUnsavedReportName = 41;
constexpr int16_t kFirstColumnNumber = 10;
constexpr int16_t kColumnNumberStep = 10;
constexpr double kPictureColumnInches = 2.0;
constexpr int32_t kNewPartHeight = 50;

cStoredReportFlagsReaderMaker& FlagsReaderMaker()
{
    // Constructed on first call, so a maker can be registered even while other files' statics are
    // being initialised. It stays empty until then, which BeginConvert tests for.
    static cStoredReportFlagsReaderMaker maker;
    return maker;
}

// The formulas in their stored form for as long as the guard lives.
class cStoredFormulas {
public:
    cStoredFormulas(cColumnList& list, cEngineSession& session) : list_(list), session_(session)
    {
        list_.ConvertFormulasForStore(session_);
    }
    ~cStoredFormulas() { list_.ConvertFormulasForDisplay(session_); }
    cStoredFormulas(const cStoredFormulas&) = delete;
    cStoredFormulas& operator=(const cStoredFormulas&) = delete;

private:
    // Both are held by reference and used again in the destructor, so the list must not be
    // replaced while the guard lives.
    cColumnList& list_;
    cEngineSession& session_;
};

}  // namespace

void RegisterStoredReportFlagsReader(cStoredReportFlagsReaderMaker maker)
{
    FlagsReaderMaker() = std::move(maker);
}

cSavedColReport::cSavedColReport(cEngineSession& session)
    : cSavedFFReport(session), columnList_(std::make_unique<cColumnList>())
{
    RegisterColumnStreamClasses();
    GetEntry().SetKind(eng::catalogkind::kColumnarReport);
}

cSavedColReport::~cSavedColReport() = default;

void cSavedColReport::SetColumnList(std::unique_ptr<cColumnList> list)
{
    ReplaceOwned(columnList_, std::move(list));
}

std::unique_ptr<cColumnList> cSavedColReport::TakeColumnList()
{
    // An empty list takes the place of the one handed out, because the other methods dereference
    // columnList_ without a test.
    return std::exchange(columnList_, std::make_unique<cColumnList>());
}

uint8_t cSavedColReport::GetDependencyFlags()
{
    uint8_t flags = cSavedFFReport::GetDependencyFlags();
    cEngineSession& session = GetSession();
    for (int32_t i = columnList_->Count() - 1; i >= 0; --i) {
        const cColumnSpec& column = *columnList_->ColumnAt(i);
        // A derived column is judged by its formula, any other by its field. The bits are merged
        // with the base's, so 0x01 and 0x04 give 0x05.
        flags |= column.IsDerived() ? session.GetTextItemFlag(column.formula.Text())
                                    : session.GetItemFlags(eng::FieldId(column.fieldId));
    }
    return flags;
}

void cSavedColReport::Reset()
{
    cSavedFFReport::Reset();
    // Set after the base's reset, so that the columnar kind is the one that remains.
    GetEntry().SetKind(eng::catalogkind::kColumnarReport);
    GetEntry().SetSubKind(0);
    SetColumnList(std::make_unique<cColumnList>());
}

void cSavedColReport::WriteBody(cCatalogStreamContext& context)
{
    // The destructor puts the editable formulas back on every path out.
    const cStoredFormulas stored(*columnList_, GetSession());
    // An entry of another kind is written as its free-form body alone.
    if (GetKind() == eng::catalogkind::kColumnarReport)
        context.WriteObject(columnList_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    cSavedFFReport::WriteBody(context);
}

void cSavedColReport::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId != kStreamIdColumnList) {
        cSavedFFReport::ReadBody(classId, object);
        return;
    }
    auto list = TakeObjectAs<cColumnList>(object);
    // An object that is not a column list leaves the present columns as they were.
    if (!list)
        return;
    SetColumnList(std::move(list));
    // The counterpart of WriteBody, which stores the formulas converted; the list must be in its
    // display form before anyone edits it.
    columnList_->ConvertFormulasForDisplay(GetSession());
    if (cEngineDatabase* database = GetSession().GetDatabase())
        columnList_->RemoveDeletedFieldColumns(*database);
}

// ---- The pass over the stored reports ----------------------------------------

void cSavedColReport::BeginConvert()
{
    // With no maker registered the pass still runs, and ConvertStoredReport then reports the
    // free-form flags only.
    if (const auto& maker = FlagsReaderMaker())
        converter_ = maker(GetSession());
    converting_ = true;
}

uint8_t cSavedColReport::ConvertStoredReport(const char* reportName)
{
    uint8_t flags = converter_ ? converter_->CollectItemFlags(reportName, *this) : 0;
    // The reader's flags already cover the stored report's columns.
    flags |= cSavedFFReport::GetDependencyFlags();
    // Comes after the flags are gathered, and empties the definition so that one report's columns
    // and parts don't count towards the next.
    Reset();
    return flags;
}

void cSavedColReport::EndConvert()
{
    converter_.reset();
    converting_ = false;
}

// ---- A new report -------------------------------------------------------------

void FillNewColumnarReport(cSavedColReport& definition, const std::vector<eng::FieldId>& fields)
{
    // Whatever the definition held is discarded first.
    definition.Reset();
    cFFPartList& parts = definition.GetParts();
    parts.Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, kNewPartHeight}}));
    // The footer begins where the header ends, at 50, and reaches to 100.
    parts.Append(std::make_unique<cFFPart>(kPartPageFooter,
                                           cPixelRect{{0, kNewPartHeight, kPartWidth, 2 * kNewPartHeight}}));
    cColumnList& list = definition.GetColumnList();
    // Needs a session with an open database, as the pointer is dereferenced at once.
    cEngineDatabase& database = *definition.GetSession().GetDatabase();
    int16_t number = kFirstColumnNumber;
    for (eng::FieldId field : fields) {
        auto column = std::make_unique<cColumnSpec>(list, int16_t(field));
        column->columnNumber = number;
        // Columns are numbered 10, 20, 30 in the order of the fields given.
        number = int16_t(number + kColumnNumberStep);
        column->fieldType = int16_t(database.GetFieldType(field));
        column->heading.CopyFrom(database.GetFieldNameString(field));
        // Only picture columns get a width here, two inches, with the pixel width derived from it
        // so that the two agree; others keep what cColumnSpec gave them.
        if (column->fieldType == kColumnTypePicture) {
            column->widthMode = kWidthAsDesigned;
            column->displayWidth = cLength(kPictureColumnInches, kAxisHorizontal);
            column->designWidth = column->displayWidth.ToPixels();
        }
        list.Append(std::move(column));
    }
    definition.SetName(cString(kReportTextGroup, kUnsavedReportName).Text());
}
