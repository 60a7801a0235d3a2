// The export's field order, its saved form and its run into a scratch
// file beside the target.
#include "exchange/ExportMgr.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "engine/SavedSpec.h"
#include "exchange/Constants.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <system_error>

namespace exchange {

namespace fs = std::filesystem;

// Exports chosen fields of a record set into a foreign file, and keeps such a choice as a catalog
// item. RunExport clears the last results, builds the filter's context and counts the records;
// WriteFile then lets the filter write in a scratch folder and renames what it made into place.
// options_, prompt_ and records_ carry settings between calls, so they must be set before the run
// that needs them. Saving writes each field's position as a number into the export spec, and
// loading turns the numbers back into positions.
std::vector<eng::FieldId> BuildFieldOrder(const std::vector<std::pair<eng::FieldId, std::string>>& numbers,
                                          size_t count)
{
    std::vector<eng::FieldId> order(count, 0);
    size_t highest = 0;
    for (const auto& [field, text] : numbers) {
        if (field == 0 || text.empty())
            continue;
        char* end = nullptr;
        // strtol stops at the first character that is not a digit, so "3a" counts as 3. Text
        // without a leading number gives 0 and falls to the range check below.
        const long k = std::strtol(text.c_str(), &end, 10);
        if (k < 1 || size_t(k) > count)
            continue;
        order[size_t(k) - 1] = field;
        highest = std::max(highest, size_t(k));
    }
    // With a count of 5, field 7 numbered "1" and field 12 numbered "3", order is {7, 0, 12, 0, 0}
    // and highest is 3, so the answer is {7, 0, 12}. Without a usable number it is empty.
    order.resize(highest);
    return order;
}

cExportMgr::cExportMgr(cEngineSession& session, fs::path filterDirectory)
    : session_(session), filterDirectory_(std::move(filterDirectory)), records_(std::make_unique<cRetrieveSpec>(&session))
{
    formats_ = impexp::cImpExpHost::GetFormats(impexp::Direction::kExport, filterDirectory_);
}

// The first format with the code wins. The pointer leads into formats_, which is filled only by
// the constructor, so it must not outlive the manager.
const impexp::FoundFormat* cExportMgr::FindFormat(uint16_t code) const
{
    for (const impexp::FoundFormat& found : formats_)
        if (found.info.code == code)
            return &found;
    return nullptr;
}

// Defined here because the header only forward-declares cRetrieveSpec, and unique_ptr needs the
// complete type to delete it.
cExportMgr::~cExportMgr() = default;

uint32_t cExportMgr::CountRecords()
{
    const std::unique_ptr<cResultSet> set = session_.NewResultSet(*records_, nullptr);
    uint32_t count = 0;
    CheckEngineStatus(session_.GetSessionNumber(), eng::EngCountRecords(session_.GetSessionNumber(), set->GetHandle(), count));
    return count;
}

uint16_t cExportMgr::PromptFormatOptions(uint16_t format)
{
    impexp::ExportContext context;
    context.filterDirectory = filterDirectory_;
    context.format = format;
    context.options = options_;
    context.session = session_.GetSessionNumber();
    context.prompt = prompt_;
    // The filter works on the context's copy of the options text. options_ takes it over only on
    // 0, so an options step that was cancelled or failed leaves the earlier choice in force.
    const uint16_t answer = host_.CheckExport(context);
    if (answer == 0)
        options_ = context.options;
    return answer;
}

std::vector<eng::FieldId> cExportMgr::ExportableFields() const
{
    std::vector<eng::FieldId> fields;
    cEngineDatabase& database = *session_.GetDatabase();
    for (uint16_t i = 0, count = database.GetFieldCount(); i < count; ++i) {
        const eng::FieldId id = database.GetFieldIdAt(i);
        if (!database.IsFieldHidden(id) && !(database.GetFieldType(id) & eng::fieldtype::kPicture))
            fields.push_back(id);
    }
    return fields;
}

uint16_t cExportMgr::RunExport(const std::vector<eng::FieldId>& fields, uint16_t format, const fs::path& output,
                               eng::SetHandle set, cProgress* progress)
{
    // Cleared before anything can end the run early, so the accessors do not report an earlier run
    // when WriteFile is not reached.
    problem_.clear();
    notice_.clear();
    written_ = counted_ = replaced_ = 0;
    const eng::SessionNumber sn = session_.GetSessionNumber();
    impexp::ExportContext context;
    context.filterDirectory = filterDirectory_;
    context.format = format;
    context.options = options_;
    context.session = sn;
    context.prompt = prompt_;
    const std::vector<eng::FieldId> allowed = ExportableFields();
    for (eng::FieldId field : fields)
        if (field != 0 && std::find(allowed.begin(), allowed.end(), field) != allowed.end())
            context.fields.push_back(field);
    // The context holds only a handle, so a set made here has to stay owned until WriteFile is
    // done. A set passed in remains the caller's.
    std::unique_ptr<cResultSet> own;
    if (set == 0)
        own = session_.NewResultSet(*records_, nullptr);
    context.set = set ? set : own->GetHandle();
    uint16_t status = 0;
    CheckEngineStatus(sn, eng::EngCountRecords(sn, context.set, counted_));
    if (counted_ == 0 || context.fields.empty())
        status = kStoppedByUser;
    else
        status = uint16_t(impexp::ApplyWidthRule(context));
    // The lambda keeps the bare pointer, so the progress object must live through the run. Without
    // one the answer is false each time and no stop is requested.
    context.progress = [progress](uint32_t record) {
        if (!progress)
            return false;
        progress->Update(record);
        return progress->StopRequested();
    };
    if (status == 0)
        status = WriteFile(context, output);
    return status;
}

// The scratch folder holds a file of the target's own name, as some
// formats keep the name inside the file, and whatever files the format
// keeps beside it.
uint16_t cExportMgr::WriteFile(impexp::ExportContext& context, const fs::path& output)
{
    std::error_code error;
    // A bare file name means the current directory. Scratch folder and target share one parent, so
    // the renames below do not have to cross volumes, which rename cannot do.
    const fs::path folder = output.parent_path().empty() ? fs::current_path() : output.parent_path();
    fs::path scratch;
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && scratch.empty(); ++attempt) {
        fs::path candidate = folder / (".export-" + std::to_string(seed()));
        // create_directory answers false for a folder that already exists, so another run's
        // scratch folder is not taken over; the loop draws a new name, up to 100 times.
        if (fs::create_directory(candidate, error))
            scratch = candidate;
    }
    if (scratch.empty()) {
        problem_ = impexp::Problem(folder, "no scratch file can be made here");
        return uint16_t(impexp::result::kBadFile);
    }
    context.output = scratch / output.filename();
    uint16_t status = host_.RunExport(context);
    // stoppedAt is one past the last record written: with 10 records counted, 8 means 7 were
    // written, and the status becomes kStoppedByUser so that nothing is moved.
    written_ = context.stoppedAt > 0 ? context.stoppedAt - 1 : 0;
    if (status == 0 && written_ < counted_)
        status = kStoppedByUser;
    if (status == 0) {
        // The table and the files beside it (a memo file) go beside the target.
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch, error)) {
            // Only the main file takes the caller's path; the others keep the name the filter gave
            // them. rename replaces a file already standing there.
            const fs::path target = entry.path() == context.output ? output : folder / entry.path().filename();
            fs::rename(entry.path(), target, error);
            if (error) {
                problem_ = impexp::Problem(target, error.message());
                status = uint16_t(impexp::result::kBadFile);
                break;
            }
        }
    } else {
        problem_ = context.problem;
    }
    notice_ = context.notice;
    replaced_ = context.replacedValues;
    fs::remove_all(scratch, error);
    return status;
}

void cExportMgr::SaveExport(const char* name, const SavedExport& saved)
{
    const eng::SessionNumber sn = session_.GetSessionNumber();
    cSavedExportSpec item(session_);
    cExportSpec& spec = item.GetExportSpec();
    for (size_t i = 0; i < saved.fields.size(); ++i)
        if (saved.fields[i] != 0)
            CheckEngineStatus(sn, spec.SetFieldText(saved.fields[i], std::to_string(i + 1)));
    // The format goes low byte first, then the options text: 0x0105 is stored as 05 01.
    // LoadSavedExport reads this same layout, so the two must change together.
    std::vector<uint8_t> block = {uint8_t(saved.format & 0xFF), uint8_t(saved.format >> 8)};
    block.insert(block.end(), saved.options.begin(), saved.options.end());
    item.GetOptions().Assign(block);
    item.GetSpec().CopySpecFrom(*records_);
    CheckEngineStatus(sn, item.WriteToCatalog(name, 1, 0));
}

bool cExportMgr::LoadSavedExport(const char* name, SavedExport& saved)
{
    cSavedExportSpec item(session_);
    // Leaves before saved or records_ is touched, so a failed read keeps the current choice.
    if (item.ReadFromCatalog(name, 0, 0) != 0)
        return false;
    const std::span<const uint8_t> block = item.GetOptions().Bytes();
    // A block under two bytes gives format 0 and no options. options_ is not set here; a caller
    // who wants to run the loaded export passes saved.options to SetOptions.
    saved.format = block.size() >= 2 ? uint16_t(block[0] | block[1] << 8) : 0;
    saved.options = block.size() > 2 ? std::string(block.begin() + 2, block.end()) : std::string();
    cEngineDatabase& database = *session_.GetDatabase();
    std::vector<std::pair<eng::FieldId, std::string>> numbers;
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId id = database.GetFieldIdAt(i);
        cString text;
        item.GetExportSpec().GetFieldText(id, text);
        numbers.emplace_back(id, text.Bytes());
    }
    // The limit is the present field count, so in a database of 24 fields a stored number 30 is
    // ignored.
    saved.fields = BuildFieldOrder(numbers, count);
    records_->CopySpecFrom(item.GetSpec());
    return true;
}

}  // namespace exchange
