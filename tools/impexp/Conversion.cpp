// Reading a source whole and writing a table through the filters.
#include "tools/impexp/Conversion.h"

#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace impexptool {

namespace fs = std::filesystem;
using namespace impexp;

// Moves tables between files and memory through the import and export filters. Reading goes
// through ReadRows, which drives cImpExpHost step by step and hands the header and each row to
// callbacks; ReadTable collects them in a Table. Writing goes the other way round: WriteTable
// fills a cScratchDatabase, and ExportDatabase then exports a result set over it. Failures come
// back as false with a text in `problem`.
bool ReadRows(const Source& source, const std::function<void(const ImportContext&)>& header,
              const std::function<void(std::vector<std::string>&)>& row, std::string& problem)
{
    cImpExpHost host;
    ImportContext context;
    context.filterDirectory = source.filters;
    context.source = source.path;
    context.format = source.format;
    context.options = source.options;
    // Every failure after BeginImport leaves through here, so EndImport is called on those paths
    // too. The text the context holds wins over the bare code.
    auto failed = [&](uint16_t code) {
        problem = context.problem.empty() ? Problem(source.path, "the filter failed with " + std::to_string(code))
                                          : context.problem;
        host.EndImport(context);
        return false;
    };
    host.BeginImport(context);
    // BeginImport may leave the format at 0; the import stops there, before the source is checked
    // or opened.
    if (context.format == 0)
        return failed(0);
    if (uint16_t answer = host.CheckImport(context))
        return failed(answer);
    if (uint16_t answer = host.OpenImport(context))
        return failed(answer);
    if (uint16_t answer = host.StartRows(context))
        return failed(answer);
    uint16_t answer = host.NextRow(context);
    // A source without data rows is no failure: the header callback still runs, and the loop below
    // is then skipped.
    if (answer != 0 && answer != kEndOfRows)
        return failed(answer);
    header(context);
    while (answer == 0) {
        // The wanted row must move on before each GetRow, or the same row would be asked for
        // again.
        ++context.wantedRow;
        answer = host.GetRow(context);
        // The callback gets the context's own row and may move its contents out, as ReadTable
        // does.
        if (answer == 0)
            row(context.row);
        else if (answer != kEndOfRows)
            return failed(answer);
    }
    host.EndImport(context);
    return true;
}

bool ReadTable(const Source& source, Table& table, std::string& problem)
{
    // Starts from an empty table, so rows from an earlier read cannot mix with the new ones. After
    // a failure midway it holds the rows read so far.
    table = Table();
    return ReadRows(
        source,
        [&](const ImportContext& context) {
            // When the header callback runs, the context's row holds the column names.
            table.names = context.row;
            table.types = context.types;
        },
        [&](std::vector<std::string>& row) { table.rows.push_back(std::move(row)); }, problem);
}

// Maps a filter's column type to an engine field type. Codes not named in the switch are numbers
// when their two lowest bits are both set, otherwise text, so an unknown type still gets a field.
uint16_t FieldTypeOf(uint8_t columnType)
{
    switch (columnType) {
    case column::kDate: return fieldtype::kDate;
    case column::kMoney: return fieldtype::kMoney;
    case column::kLogical: return fieldtype::kYesNo;
    case column::kText:
    case column::kOther: return fieldtype::kText;
    default: return (columnType & 3) == 3 || columnType == column::kNumber ? fieldtype::kNumber : fieldtype::kText;
    }
}

// Builds the database step by step and stops at the first failing status, which stays in status_.
// The row writer rows_ is made only after the design is committed, so an empty rows_ means the
// database did not open.
cScratchDatabase::cScratchDatabase(const fs::path& folder, const std::vector<std::string>& names,
                                   const std::vector<uint8_t>& types)
{
    eng::EngineParamBlock block;
    fs::create_directories(folder);
    std::string path = (folder / "scratch.kdb").string();
    // Files left by an earlier run are removed so that the database is created afresh.
    fs::remove(path);
    fs::remove(folder / "scratch.kdx");
    std::snprintf(block.databasePath, sizeof block.databasePath, "%s", path.c_str());
    if ((status_ = eng::EngStartup())) {
        // Keeps an engine that would not start apart from later failures; WriteTable words its
        // message by it.
        started_ = false;
        return;
    }
    if ((status_ = eng::EngOpenSession(&block, session_, nullptr)) || (status_ = eng::EngCreateDatabase(session_)))
        return;
    std::vector<std::string> given;
    for (size_t i = 0; i < names.size(); ++i) {
        eng::FieldFormat format;
        // Columns beyond the end of the type list become text.
        format.type = FieldTypeOf(i < types.size() ? types[i] : column::kText);
        // An empty third name becomes "Field 3". Repeated names are numbered from 2: "Total" three
        // times gives "Total", "Total 2" and "Total 3".
        std::string name = names[i].empty() ? "Field " + std::to_string(i + 1) : names[i];
        // The engine's fields need names of their own.
        for (int n = 2; std::find(given.begin(), given.end(), name) != given.end(); ++n)
            name = names[i] + " " + std::to_string(n);
        given.push_back(name);
        eng::FieldId id = 0;
        if ((status_ = eng::EngCopyStructure(session_, name.c_str(), 0, format, id)))
            return;
        // The ids are kept in column order, the order in which the row writer and the export get
        // them.
        fields_.push_back(id);
    }
    if (!(status_ = eng::EngCommitDesign(session_)))
        rows_.emplace(session_, fields_);
}

cScratchDatabase::~cScratchDatabase()
{
    // The row writer works on the session, so it goes before the database and the session are
    // closed.
    rows_.reset();
    if (session_ != 0) {
        eng::EngCloseDatabase(session_);
        eng::EngCloseSession(session_);
    }
}

eng::Status cScratchDatabase::Add(const std::vector<std::string>& row)
{
    // Without a row writer the status that stopped the constructor is returned again.
    return rows_ ? rows_->Add(row) : status_;
}

eng::Status cScratchDatabase::Finish()
{
    if (!rows_)
        return status_;
    // What was added before a refused row is kept all the same.
    const eng::Status added = rows_->Finish();
    // Called even when the row writer reports an error; that earlier error is the one returned.
    const eng::Status finished = eng::EngFinishWrites(session_);
    return added ? added : finished;
}

eng::Status OpenExport(const Target& target, cScratchDatabase& database, ExportContext& context)
{
    // A fresh context drops texts and counts from an earlier export. The session is borrowed from
    // the database, which must outlive the context.
    context = ExportContext();
    context.filterDirectory = target.filters;
    context.output = target.path;
    context.format = target.format;
    context.options = target.options;
    context.session = database.Session();
    context.fields = database.Fields();
    return eng::EngNewFullResultSet(context.session, context.set);
}

void CloseExport(ExportContext& context)
{
    // Zero marks no result set, so closing after a failed open or closing twice frees nothing
    // more.
    if (context.set)
        eng::EngFreeResultSet(context.session, context.set);
    context.set = 0;
}

bool ExportDatabase(const Target& target, cScratchDatabase& database, std::string& problem, std::string* notice)
{
    cImpExpHost host;
    ExportContext context;
    eng::Status status = OpenExport(target, database, context);
    // Each step runs only while the status is 0, so the first failure skips the rest and is the
    // one reported.
    if (!status)
        status = ApplyWidthRule(context);
    if (!status)
        status = host.CheckExport(context);
    if (!status)
        status = host.RunExport(context);
    // The notice is filled in after a failed export as well, so a caller must go by the return
    // value.
    if (notice) {
        *notice = context.notice;
        // The count of replaced values is joined to the filter's own notice with "; ", or stands
        // alone when there is none.
        if (context.replacedValues) {
            const std::string replaced = std::to_string(context.replacedValues) +
                                         " values hold characters the DOS code page lacks, written as '?'";
            *notice = notice->empty() ? Problem(target.path, replaced) : *notice + "; " + replaced;
        }
    }
    // Freed on success and failure alike; the problem text in the context is still there for the
    // message below.
    CloseExport(context);
    if (status)
        problem = context.problem.empty() ? Problem(target.path, "the export failed with " + std::to_string(status))
                                          : context.problem;
    return status == 0;
}

bool WriteTable(const Target& target, const Table& table, std::string& problem, std::string* notice)
{
    cScratchDatabase database(target.scratch, table.names, table.types);
    eng::Status status = database.Opened();
    // The first refused row ends the loop, and Finish is then skipped because the status is
    // already set.
    for (size_t i = 0; status == 0 && i < table.rows.size(); ++i)
        status = database.Add(table.rows[i]);
    if (!status)
        status = database.Finish();
    if (status) {
        problem = database.Started() ? Problem(target.scratch, "the scratch database failed with " + std::to_string(status))
                                     : "the engine cannot start: its resource library EngRes (EngRes.res) is not "
                                       "beside the program";
        return false;
    }
    // The rows are finished by now, and the scratch database stays open until the export returns.
    return ExportDatabase(target, database, problem, notice);
}

}  // namespace impexptool
