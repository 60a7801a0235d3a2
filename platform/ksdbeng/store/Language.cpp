// The per-database format and collation settings, and the collation and
// functions registered on the database's connection.
#include "platform/ksdbeng/store/Language.h"

#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/values/Clock.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace eng {

namespace {

// How long one look at data_version is relied on. A commit of another connection may go unnoticed
// for these 20 milliseconds; settings writes of this one are noticed at once through
// SettingsGeneration.
constexpr auto kStaleAfter = std::chrono::milliseconds(20);
constexpr int kDeterministic = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

// The text is fetched before its length, because fetching may convert the value and the byte count
// must be that of the converted text. NULL gives an empty view. The view points into SQLite's
// value, so it must not be kept after the function returns.
std::string_view TextArgument(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, sqlite3_value_bytes(value)) : std::string_view();
}

// Register gives every function the address of the Language's own collation, so a Select takes
// effect in SQL without registering anything again.
const Collation& CollationOf(sqlite3_context* context)
{
    return *static_cast<const Collation*>(sqlite3_user_data(context));
}

int CompareTexts(void* collation, int lengthA, const void* a, int lengthB, const void* b)
{
    return static_cast<const Collation*>(collation)->Compare(
        std::string_view(static_cast<const char*>(a), lengthA), std::string_view(static_cast<const char*>(b), lengthB));
}

void MatchFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // NULL in gives NULL out, so a record without a value is selected neither by the match nor by
    // its negation.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_value_blob(arguments[1]));
    size_t size = static_cast<size_t>(sqlite3_value_bytes(arguments[1]));
    // The pattern is a blob of 16-bit weights, low byte first: bytes 34 12 (hex) make 0x1234. An
    // odd last byte is ignored.
    std::vector<uint16_t> pattern(size / 2);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    sqlite3_result_int(context, CollationOf(context).Matches(TextArgument(arguments[0]), pattern));
}

void SoundFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    std::string code = SoundCode(TextArgument(arguments[0]));
    // The code is a local string, so SQLITE_TRANSIENT is needed to have SQLite copy it before it
    // is destroyed.
    sqlite3_result_text(context, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
}

// Has no NULL check of its own: NULL is read as an empty text, so the result is a number here and
// not NULL.
void KeywordCountFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_int64(context, static_cast<int64_t>(KeywordsOf(TextArgument(arguments[0])).size()));
}

// Keyword n (from 1) of a text; NULL past the last.
void KeywordFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    std::vector<std::string_view> words = KeywordsOf(TextArgument(arguments[0]));
    int64_t n = sqlite3_value_int64(arguments[1]);
    // With three keywords, n = 3 answers words[2], while 0 and 4 answer NULL. A caller can
    // therefore count upwards until NULL.
    if (n < 1 || n > int64_t(words.size()))
        return sqlite3_result_null(context);
    std::string_view word = words[n - 1];
    sqlite3_result_text(context, word.data(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
}

// The callbacks lent to SQL, by handle; a handle outlives its callback.
class Registry {
public:
    // Drops the entries whose callbacks have died, so the map does not grow with every callback
    // ever lent. Numbers only go up and are not given out again, so an old handle cannot come to
    // name a newer callback.
    int64_t Add(const std::shared_ptr<const SqlCallback>& callback)
    {
        std::erase_if(callbacks_, [](const auto& entry) { return entry.second.expired(); });
        callbacks_[next_] = callback;
        return next_++;
    }
    // Null for an unknown handle as well as for a callback already gone. The shared pointer
    // returned keeps the callback alive while it runs, even if its lender lets go meanwhile.
    std::shared_ptr<const SqlCallback> Find(int64_t handle) const
    {
        auto found = callbacks_.find(handle);
        return found == callbacks_.end() ? nullptr : found->second.lock();
    }

private:
    // Weak, so being listed here does not keep a callback alive; that is up to the lender.
    std::map<int64_t, std::weak_ptr<const SqlCallback>> callbacks_;
    int64_t next_ = 1;
};

// One registry for the whole process, which is what lets a handle work on every connection.
Registry& Callbacks()
{
    static Registry registry;
    return registry;
}

void CallbackFunction(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    // ks_formula is registered with any number of arguments, so the count is checked before the
    // handle is read.
    std::shared_ptr<const SqlCallback> callback =
        count > 0 ? Callbacks().Find(sqlite3_value_int64(arguments[0])) : nullptr;
    if (!callback)
        return sqlite3_result_null(context);
    callback->Call(context, count, arguments);
}

// A part of a day number: 0 year, 1 month, 2 year * 100 + month.
template <int Part>
void DatePartFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Only a stored integer is a day number; reals and texts are not converted but give NULL.
    if (sqlite3_value_type(arguments[0]) != SQLITE_INTEGER)
        return sqlite3_result_null(context);
    CivilDate date = CivilOf(sqlite3_value_int64(arguments[0]));
    // A day in March 1998 gives 1998, 3 or 199803; the last form sorts in calendar order.
    sqlite3_result_int(context, Part == 0 ? date.year : Part == 1 ? date.month : date.year * 100 + date.month);
}

void Register(sqlite3* db, Collation& collation)
{
    int code = sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, &collation, CompareTexts, nullptr);
    struct Function {
        const char* name;
        int arguments;
        void (*body)(sqlite3_context*, int, sqlite3_value**);
    };
    const Function functions[] = {
        {"ks_match", 2, MatchFunction},       {"ks_sx", 1, SoundFunction},
        {"ks_year", 1, DatePartFunction<0>},  {"ks_month", 1, DatePartFunction<1>},
        {"ks_ym", 1, DatePartFunction<2>},    {"ks_kwcount", 1, KeywordCountFunction},
        {"ks_keyword", 2, KeywordFunction},   {"ks_formula", -1, CallbackFunction},
    };
    // The first error stays in code and stops further registrations, so it is the one reported
    // below.
    for (const Function& f : functions)
        if (code == SQLITE_OK)
            code = sqlite3_create_function_v2(db, f.name, f.arguments, kDeterministic, &collation, f.body, nullptr,
                                              nullptr, nullptr);
    if (code != SQLITE_OK)
        Fail(sql::StatusOf(code));
}

}  // namespace

// Only registers; the stored settings are read later, through Format or Order. Comparisons inside
// SQL use collation_ as it stands and do not look for newer settings themselves.
Language::Language(Database& database) : database_(database)
{
    Register(database.Sql().Handle(), collation_);
}

// The reference is to the member itself, so its contents may change at a later call of Format or
// Order.
const FormatBlock& Language::Format()
{
    RefreshIfStale();
    return format_;
}

const Collation& Language::Order()
{
    RefreshIfStale();
    return collation_;
}

void Language::RefreshIfStale()
{
    // The usual way out, without a query: no settings write here since the last refresh, and the
    // last look less than 20 milliseconds ago.
    if (settingsSeen_ == database_.SettingsGeneration() && CoarseNow() - checked_ < kStaleAfter)
        return;
    // data_version moves when another connection commits, not for this connection's own commits,
    // which is why the settings generation is compared as well.
    int64_t version = database_.Sql().PragmaInt("data_version");
    checked_ = CoarseNow();
    if (settingsSeen_ == database_.SettingsGeneration() && version == dataVersion_)
        return;
    dataVersion_ = version;
    Refresh();
}

void Language::Refresh()
{
    settingsSeen_ = database_.SettingsGeneration();
    std::vector<uint8_t> stored = database_.Setting("format").value_or(std::vector<uint8_t>());
    // Reset first, so a stored block shorter than FormatBlock leaves default values in the rest; a
    // longer one is cut to size.
    format_ = FormatBlock{};
    if (!stored.empty())
        std::memcpy(&format_, stored.data(), std::min(stored.size(), sizeof format_));
    uint16_t sequence = StoredSequence(database_);
    if (sequence != collation_.Sequence())
        collation_.Select(sequence);
}

// Changes memory only. Storing the setting and reordering the indexes are left to the caller, as
// EngSetDatabaseWord does.
void Language::Select(uint16_t sequence)
{
    collation_.Select(sequence);
}

int64_t LendToSql(const std::shared_ptr<const SqlCallback>& callback)
{
    return Callbacks().Add(callback);
}

uint16_t StoredSequence(Database& database)
{
    return static_cast<uint16_t>(database.SettingInt("collation", 1));
}

}  // namespace eng
