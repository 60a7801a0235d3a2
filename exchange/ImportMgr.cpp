// The import's source, its samples and its record loop.
#include "exchange/ImportMgr.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DatabaseSession.h"
#include "engine/SavedLayout.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"
#include "exchange/ImportDlg.h"
#include "exchange/ImportFileDlg.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksimpexp/RowAdder.h"
#include "platform/ksutil/Text.h"
#include "platform/win/SystemInfo.h"

#include <set>

namespace exchange {

namespace fs = std::filesystem;

// Takes a foreign file from the user's choice to added records. Run finds the filters, asks for
// the file, opens it in a manager and hands that manager to the import dialog. The sample steps
// and the record loop share one context_, so each of them moves the filter's row and overwrites
// context_.row; headerRow_, set when the header is read, is the base both count from. OpenSource
// must succeed before samples or records can be read. Engine errors leave as exceptions, while
// filter results come back as status codes.
std::string ImportedText(const std::string& field, bool& data)
{
    std::string text;
    size_t start = field.find_first_not_of(' ');
    for (size_t i = start == std::string::npos ? field.size() : start; i < field.size(); ++i) {
        // Only a pair of carriage returns becomes a line break: "  ab\r\rc" gives "ab\r\nc". With
        // three in a row, the first two form the break and the third is copied as it is.
        if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\r') {
            text += "\r\n";
            ++i;
        } else {
            text += field[i];
        }
    }
    // A field of spaces alone has no start, so the loop doesn't run and the text stays empty.
    // Trailing spaces after other text are kept and count as part of it.
    data = !text.empty();
    return text;
}

namespace {

std::string LowerName(std::string name)
{
    for (char& c : name)
        c = char(UtilToLower(uint8_t(c)));
    return name;
}

// "All formats" first, then each format with its patterns; a new database
// is offered only the formats that can make its fields.
std::vector<cFileType> FileTypes(const std::vector<impexp::FoundFormat>& formats, bool newDatabase)
{
    // Entry 0 exists before the loop because every format adds its patterns to it as well as to
    // its own entry.
    std::vector<cFileType> types(1);
    types[0].description = cString(kGroupExchange, kTextAllFiles, GetAppResourceModule());
    std::set<std::string> all;
    for (const impexp::FoundFormat& found : formats) {
        if (newDatabase && found.info.importWord == 0)
            continue;
        std::string patterns;
        for (const std::string& extension : found.info.extensions) {
            // An empty extension ends the format's list; extensions after it are not offered.
            if (extension.empty())
                break;
            // File names keep their case here: both spellings are offered.
            for (const std::string& pattern : {"*." + LowerName(extension), "*." + UpperName(extension)}) {
                patterns += (patterns.empty() ? "" : ";") + pattern;
                // Formats may share an extension, so the set lets each pattern into "All formats"
                // once. An extension TXT adds "*.txt;*.TXT".
                if (all.insert(pattern).second)
                    types[0].patterns.Append(((types[0].patterns.IsEmpty() ? "" : ";") + pattern).c_str());
            }
        }
        // A format without a usable extension gets no entry of its own.
        if (!patterns.empty())
            types.push_back({cString(found.info.description), cString(patterns)});
    }
    return types;
}

}  // namespace

uint16_t cImportMgr::Run(cDatabaseDocBase& document, uint16_t newDatabase)
{
    cEngineSession* session = document.GetSession();
    if (!session)
        return 0;
    uint16_t result = 0;
    try {
        // The session says itself why a user may not add records.
        if (session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
            return 0;
        const fs::path directory = FilterDirectory();
        const std::vector<impexp::FoundFormat> formats =
            impexp::cImpExpHost::GetFormats(impexp::Direction::kImport, directory);
        if (formats.empty()) {
            Warn(kTextNoFilters);
            return 0;
        }
        cImportFileDlg chooser(nullptr, FileTypes(formats, newDatabase != 0));
        if (chooser.Run() != cFileDialog::kChosen)
            return 0;
        // Declared before the dialog, which keeps a reference to it. Its destructor ends the
        // filter's run on every way out, exceptions included.
        cImportMgr manager(*session, directory);
        const uint16_t status = manager.OpenSource(chooser.GetPath().GetText().Text());
        if (status == kStoppedByUser)
            return 0;
        // A status of 0 doesn't promise columns, so their absence is tested too. A format still 0
        // means no filter was settled on for the file, which picks the first text.
        if (status != 0 || manager.Columns().empty()) {
            Say(manager.Format() == 0 ? kTextNotReadable : kTextNoData);
            return 0;
        }
        cImportDlg dialog(nullptr, manager);
        result = dialog.Run();
    } catch (const cExceptionObject& exception) {
        // Exceptions of this type end here: the user sees the report and the caller gets 0, even
        // if the dialog had already opened.
        ReportException(exception);
        return 0;
    }
    return result;
}

fs::path cImportMgr::FilterDirectory()
{
    std::vector<char> file(size_t(GetModuleFileName(nullptr, 0)) + 1);
    GetModuleFileName(file.data(), uint16_t(file.size()));
    return fs::path(file.data()).parent_path();
}

cImportMgr::cImportMgr(cEngineSession& session, fs::path filterDirectory) : session_(session)
{
    context_.filterDirectory = std::move(filterDirectory);
}

cImportMgr::~cImportMgr()
{
    CloseImport();
}

uint16_t cImportMgr::OpenSource(const fs::path& source, uint16_t format, const std::string& options)
{
    // Ends any earlier run first, while context_ still describes it; the lines below overwrite
    // that description.
    CloseImport();
    context_.source = source;
    context_.format = format;
    context_.options = options;
    context_.problem.clear();
    context_.session = session_.GetSessionNumber();
    context_.knownRows = 0;
    host_.BeginImport(context_);
    // Format 0 asks for a filter to be found, so a 0 left after BeginImport means there was none.
    if (context_.format == 0)
        return uint16_t(impexp::result::kBadFile);
    if (host_.CheckImport(context_) != 0) {
        CloseImport();
        return kStoppedByUser;
    }
    uint16_t status = host_.OpenImport(context_);
    if (status == 0)
        status = host_.StartRows(context_);
    // Set before the header is read, so that the state matches the started rows; the failure
    // branch below clears it again through CloseImport.
    open_ = status == 0;
    if (open_)
        status = ReadRow(0);
    // Running out of rows is no failure here: the answer is still 0, and Run looks at Columns()
    // separately.
    if (status != 0 && status != impexp::kEndOfRows) {
        // The filter's own explanation wins; the general one only fills an empty Problem().
        if (context_.problem.empty())
            context_.problem = impexp::Problem(source, "the filter failed with " + std::to_string(status));
        CloseImport();
        return status;
    }
    columns_ = NameColumns(context_.row, context_.types);
    return 0;
}

// The filter numbers the header row as it reads it (the first call sets
// it); the data rows follow it one by one.
uint16_t cImportMgr::ReadRow(uint32_t sample)
{
    context_.firstCall = sample == 0;
    // With the header at row 1, sample 3 asks for row 4. For sample 0 the number is replaced below
    // by the one the filter sets.
    context_.wantedRow = headerRow_ + sample;
    const uint16_t status = host_.NextRow(context_);
    if (sample == 0)
        headerRow_ = context_.wantedRow;
    // The shown sample changes only after a successful read, so a failed step leaves
    // SampleNumber() and SampleRow() as they were.
    if (status == 0) {
        sample_ = sample;
        sampleRow_ = context_.row;
    }
    return status;
}

void cImportMgr::NextSample()
{
    if (!open_)
        return;
    const uint32_t was = sample_;
    // At the end of the data the failed read may have moved the filter, so the row shown before is
    // read again.
    if (ReadRow(sample_ + 1) != 0)
        ReadRow(was);
}

void cImportMgr::PreviousSample()
{
    // The test against 0 also keeps the unsigned subtraction from wrapping round.
    if (open_ && sample_ > 0)
        ReadRow(sample_ - 1);
}

std::string cImportMgr::DatabaseName() const
{
    return fs::path(session_.DataPath().Bytes()).filename().string();
}

std::vector<TargetField> cImportMgr::Targets() const
{
    std::vector<TargetField> targets;
    cEngineDatabase& database = *session_.GetDatabase();
    for (uint16_t i = 0, count = database.GetFieldCount(); i < count; ++i) {
        const eng::FieldId id = database.GetFieldIdAt(i);
        // Hidden fields are left out, so a position in the result can differ from the field's
        // position in the database.
        if (!database.IsFieldHidden(id))
            targets.push_back({database.GetFieldNameString(id).Bytes(), id, database.GetFieldType(id)});
    }
    return targets;
}

uint16_t cImportMgr::CreateFieldsFromColumns()
{
    cEngineDatabase& database = *session_.GetDatabase();
    // A database that already has fields is left untouched, and only their count is returned.
    if (uint16_t count = database.GetFieldCount())
        return count;
    const eng::SessionNumber sn = session_.GetSessionNumber();
    std::set<std::string> given;
    for (size_t i = 0; i < columns_.size() && i < eng::kMaxFields; ++i) {
        std::string name = FieldNameOf(columns_[i].name);
        // Names made alike by the replaced characters take the column's own.
        if (name.find_first_not_of(' ') == std::string::npos || !given.insert(UpperName(name)).second) {
            // Names are compared in upper case, so "Name" and "NAME" clash and the second column
            // takes its default name. A blank name is replaced in the same way.
            name = DefaultColumnName(i);
            given.insert(UpperName(name));
        }
        eng::FieldId id = 0;
        const eng::Status status = eng::EngCopyStructure(sn, name.c_str(), 0, FieldFormatOf(columns_[i].type), id);
        if (status) {
            // The design begun so far is dropped before CheckEngineStatus throws; after the throw
            // nothing here could do it.
            eng::EngAbandonDesign(sn);
            CheckEngineStatus(sn, status);
        }
    }
    CheckEngineStatus(sn, database.CommitDesignChanges());
    // Reached only when the commit passed, so MadeFields() stays false after a failed attempt.
    madeFields_ = true;
    CreateDefaultFormLayout(session_);
    return database.GetFieldCount();
}

uint32_t cImportMgr::ProgressTotal() const
{
    if (context_.knownRows != 0)
        return context_.knownRows;
    // A source larger than 32 bits can count is capped: 5,000,000,000 bytes give 4,294,967,295.
    return context_.sourceSize > UINT32_MAX ? UINT32_MAX : uint32_t(context_.sourceSize);
}

bool cImportMgr::MappedTexts(const std::vector<eng::FieldId>& mapping, std::vector<std::string>& texts) const
{
    texts.clear();
    bool anyData = false;
    // Stops at the shorter of the two, so a short row yields texts for the columns it has. Mapping
    // {7, 0, 9} with row {"a", "b", " "} gives {"a", ""} and true.
    for (size_t i = 0; i < mapping.size() && i < context_.row.size(); ++i) {
        if (mapping[i] == 0)
            continue;
        bool data = false;
        texts.push_back(ImportedText(context_.row[i], data));
        anyData = anyData || data;
    }
    return anyData;
}

uint16_t cImportMgr::ImportRecords(const std::vector<eng::FieldId>& mapping, cProgress* progress)
{
    imported_ = 0;
    if (!open_)
        return uint16_t(impexp::result::kBadFile);
    const eng::SessionNumber sn = session_.GetSessionNumber();
    std::vector<eng::FieldId> fields;
    // Leaves out the zeros in the same order as MappedTexts does, so that text n belongs to field
    // n.
    for (eng::FieldId id : mapping)
        if (id != 0)
            fields.push_back(id);
    impexp::cRowAdder adder(sn, std::move(fields));
    std::vector<std::string> texts;
    const uint32_t step = ProgressStep(ProgressTotal());
    uint32_t mark = step, rows = 0;
    uint16_t status = 0;
    eng::Status engine = 0;
    // Starts right after the header, whichever sample the user was looking at.
    for (uint32_t wanted = headerRow_ + 1; status == 0 && engine == 0; ++wanted) {
        context_.firstCall = false;
        context_.wantedRow = wanted;
        status = host_.GetRow(context_);
        if (status != 0)
            break;
        // A row without data is skipped but still counted in rows below, so progress follows the
        // source and not the records added.
        if (MappedTexts(mapping, texts))
            engine = adder.Add(texts);
        ++rows;
        const uint32_t reached = CountsRows() ? rows : uint32_t(std::min<uint64_t>(context_.resumePosition, UINT32_MAX));
        if (progress && reached >= mark) {
            progress->Update(reached);
            // Rows come one by one, so the marks stay evenly spaced. A byte position can jump past
            // several marks: with step 100 and 250 reached, the next mark is 350.
            mark = CountsRows() ? mark + step : reached + step;
        }
        // Asked after the row was handed to the adder, so a stop never splits a record.
        if (progress && progress->StopRequested())
            status = kStoppedByUser;
    }
    // Also runs after a stop or a filter failure, to add the rows still waiting in the batch;
    // after an engine error it is left out.
    if (engine == 0)
        engine = adder.Finish();
    // Stored before CheckEngineStatus can throw, so Imported() is right after a failure too.
    imported_ = adder.Added();
    const eng::Status finished = eng::EngFinishWrites(sn);
    // The writes are finished in any case, but the first error is the one reported.
    if (engine == 0)
        engine = finished;
    CheckEngineStatus(sn, engine);
    return status == impexp::kEndOfRows ? 0 : status;
}

void cImportMgr::CloseImport()
{
    // Also reached with no run open, from OpenSource and the destructor, so EndImport has to
    // accept that. The columns and the last sample are kept.
    host_.EndImport(context_);
    open_ = false;
}

}  // namespace exchange
