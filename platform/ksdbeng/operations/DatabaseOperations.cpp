// The database operations of a session: opening (with the login), creating
// and closing a database, and its settings: the format block, the database
// texts, the protection text and the user's rights word.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Passwords.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace eng {

namespace {

constexpr size_t kMaxDatabaseText = 31;
constexpr size_t kMaxKeyedText = 33;
constexpr uint32_t kLongValuesSupported = 1;

// Passes what happens while a database opens on to the session's own callbacks. It holds only a
// reference, so the session must outlive it; in EngOpenDatabase it lives on the stack inside the
// operation.
class SessionObserver : public OpenObserver {
public:
    explicit SessionObserver(Session& session) : session_(session) {}
    void IndexProgress(int16_t percent) override { session_.Progress<&SessionCallbacks::percentIndex>(percent); }
    void Alert(uint16_t kind) override { session_.Alert(kind); }

private:
    Session& session_;
};

DatabasePaths PathsOf(Session& session)
{
    return ResolvePaths(session.Block().databasePath, Engine().workDirectory);
}

// Hands the database over to the session and makes that session the engine's current one. Opening
// and creating both go through here, so the two steps stay together.
void Attach(Session& session, std::unique_ptr<Database> database)
{
    session.AttachDatabase(std::move(database));
    Engine().current = session.Number();
}

// A setting that was never stored reads as an empty text, the same as one stored empty.
std::string SettingText(Database& db, const std::string& name)
{
    std::vector<uint8_t> value = db.Setting(name).value_or(std::vector<uint8_t>());
    return {value.begin(), value.end()};
}

std::string DateText(const std::tm& now)
{
    const auto& months = Resources().MonthNames();
    char text[64];
    // The month names are used only when the list has exactly 24 entries, and then from its second
    // half: tm_mon runs from 0 to 11, so March, 2, takes entry 14. With a list of another length
    // the date is written in figures, 5 March 2024 as 03/05/2024.
    if (months.size() == 24)
        std::snprintf(text, sizeof text, "%s %d, %d", months[12 + now.tm_mon].c_str(), now.tm_mday, now.tm_year + 1900);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    return text;
}

// The user's leave to convert a file of an older layout, which an older
// program cannot open afterwards; without anyone to ask, it is converted.
bool AgreesToConvert(Session& session)
{
    uint8_t upgrade = 1;
    // The answer starts at 1, so a session without this callback agrees.
    session.Call<&SessionCallbacks::upgradePrompt, uint16_t>(0, &upgrade);
    return upgrade != 0;
}

}  // namespace

Status EngOpenDatabase(SessionNumber sn, uint16_t mode, uint16_t& kind, uint8_t& byteA, uint8_t& byteB)
{
    // Cleared before the operation runs, so a failure on the way leaves zeros with the caller and
    // not old values.
    kind = 0;
    byteA = byteB = 0;
    return Run(sn, [&](Session& s) {
        s.CloseDatabase();
        SessionObserver observer(s);
        // The database is attached before its layout is checked, because the later steps reach it
        // through the session. Each refusal below therefore has to close it again before failing.
        Attach(s, Database::Open(PathsOf(s), mode == 0, observer));
        // A file without the setting counts as current.
        const int64_t layout = s.Db().SettingInt(kLayoutKindSetting, openedkind::kCurrent);
        // A layout this engine does not know is a newer one's.
        if (layout < openedkind::kCurrent || layout > openedkind::kOlderKind2) {
            s.CloseDatabase();
            Fail(status::kIncompatible);
        }
        LogIn(s);
        // The order of the tests matters: the question is put only for an older layout in a file
        // that can be written, so a read-only open never prompts. It also comes after the login.
        if (layout != openedkind::kCurrent && !s.Db().ReadOnly() && !AgreesToConvert(s)) {
            s.CloseDatabase();
            Fail(status::kCannotOpen);
        }
        // The older layout is reported as it stands; the setting itself changes only in
        // EngCompleteOpen.
        kind = static_cast<uint16_t>(layout);
        byteB = PendingSecurityRecheck(s.Db());
    });
}

// The follow-ups the program has done when it completes: the conversion of
// an older layout's form, and the security recheck of saved items. A file
// opened read-only stays as it is and is converted again next time.
Status EngCompleteOpen(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        Database& db = s.Db();
        if (!db.ReadOnly() && db.SettingInt(kLayoutKindSetting, openedkind::kCurrent) != openedkind::kCurrent) {
            // The program converts the older stored reports in its
            // recalculation of the saved items, with nothing masked.
            if (!ListStoredReports(db).empty())
                s.Call<&SessionCallbacks::recalcSecurity, uint16_t>(0, uint16_t(0));
            // The layout is marked current only after the callback has returned, so the program
            // still sees the older layout while it recalculates, and the write scope is not held
            // open across the call.
            Database::WriteScope scope(db);
            db.SetSettingInt(kLayoutKindSetting, openedkind::kCurrent);
            scope.Commit();
        }
        // Done for every completed open, whether or not anything was converted; it ends what
        // EngOpenDatabase reported through byteB.
        EndSecurityRecheck(db);
    });
}

Status EngCreateDatabase(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.CloseDatabase();
        Attach(s, Database::Create(PathsOf(s)));
    });
}

Status EngCloseDatabase(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        // Inside a callback the operation that made the call is still running and may be using the
        // database, so the close is only requested here.
        if (s.InCallback())
            s.RequestClose(PendingClose::kDatabase);
        else
            s.CloseDatabase();
    });
}

// Long values are always kept.
Status EngGetUserRights(SessionNumber sn, uint16_t selector, uint32_t& value)
{
    return Run(sn, [&](Session& s) {
        Database& db = s.Db();
        switch (selector) {
        case rightsvalue::kLongValues:
            value = kLongValuesSupported;
            break;
        case rightsvalue::kFieldRestrictions:
            value = HasFieldRestrictions(db);
            break;
        // Here value works both ways: it brings in the field's id and takes the answer back, so
        // the id must be read before the zero is written.
        case rightsvalue::kFieldWidth:
            // Fields have no width of their own: the caller's default applies.
            db.Fields().Require(static_cast<FieldId>(value));
            value = 0;
            break;
        default:
            value = 0;
        }
    });
}

Status EngGetKeyedText(SessionNumber sn, std::span<char> text, uint32_t& attributes)
{
    return Run(sn, [&](Session& s) {
        // The text cannot be given back, since EngSetKeyedText stores only a salt and a key made
        // from it; the caller gets an empty text and the attributes.
        PutText(text, "");
        attributes = static_cast<uint32_t>(s.Db().SettingInt("keyed_attributes", 0));
    });
}

Status EngSetKeyedText(SessionNumber sn, const char* text, const uint32_t& attributes)
{
    return Run(sn, [&](Session& s) {
        std::string_view given = text ? text : "";
        // Lengths are checked before the right, so a text of 34 bytes is refused as too long
        // whoever asks, while 33 bytes pass.
        if (given.size() > kMaxKeyedText)
            Fail(status::kNoMemory);
        RequireRight(s, rightsmask::kMembers);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        // A null text and an empty one differ: null leaves the stored key alone and changes only
        // the attributes, while an empty text stores an empty key, which removes the protection.
        if (text) {
            // Each new text gets its own salt, and salt and key are written in one scope, since a
            // key can only be checked with the salt it was made from.
            std::vector<uint8_t> salt = NewSalt();
            std::vector<uint8_t> key = given.empty() ? std::vector<uint8_t>() : KeyOf(given, salt);
            db.SetSetting("keyed_salt", salt);
            db.SetSetting("keyed_hash", key);
        }
        db.SetSettingInt("keyed_attributes", attributes);
        scope.Commit();
    });
}

Status EngVerifyKeyedText(SessionNumber sn, const char* text, uint8_t& matches)
{
    matches = 0;
    return Run(sn, [&](Session& s) {
        Database& db = s.Db();
        std::vector<uint8_t> salt = db.Setting("keyed_salt").value_or(std::vector<uint8_t>());
        std::vector<uint8_t> key = db.Setting("keyed_hash").value_or(std::vector<uint8_t>());
        std::string_view given = text ? text : "";
        // With no key stored, only an empty or null text matches. Otherwise the given text is
        // checked against the key with the stored salt.
        matches = key.empty() ? given.empty() : KeyMatches(given, salt, key);
    });
}

Status EngGetDatabaseTexts(SessionNumber sn, std::span<char> first, std::span<char> second)
{
    return Run(sn, [&](Session& s) {
        PutText(first, SettingText(s.Db(), "text_first"));
        PutText(second, SettingText(s.Db(), "text_second"));
    });
}

Status EngSetDatabaseTexts(SessionNumber sn, const char* first, const char* second)
{
    return Run(sn, [&](Session& s) {
        std::string_view a = first ? first : "", b = second ? second : "";
        // Both texts are checked before anything is written, so one that is too long leaves the
        // other unchanged too.
        if (a.size() > kMaxDatabaseText || b.size() > kMaxDatabaseText)
            Fail(status::kNoMemory);
        RequireRight(s, rightsmask::kDatabaseTexts);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.SetSetting("text_first", AsBytes(a));
        db.SetSetting("text_second", AsBytes(b));
        scope.Commit();
    });
}

Status EngGetOpenDatabaseTexts(SessionNumber sn, std::span<char> date, std::span<char> time)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        // The texts come from the clock at the time of the call, in local time, and not from the
        // file; five past nine in the morning gives 09:05.
        std::time_t clock = std::time(nullptr);
        std::tm now{};
        localtime_r(&clock, &now);
        char hours[16];
        std::snprintf(hours, sizeof hours, "%02d:%02d", now.tm_hour, now.tm_min);
        PutText(date, DateText(now));
        PutText(time, hours);
    });
}

Status EngGetFieldSet(SessionNumber sn, FormatBlock& block)
{
    return Run(sn, [&](Session& s) {
        std::vector<uint8_t> stored = s.Db().Setting("format").value_or(std::vector<uint8_t>());
        // The block starts from its defaults and only as many bytes as both sides have are copied:
        // a shorter stored block leaves the remaining fields at their defaults, a longer one is
        // cut off.
        block = FormatBlock{};
        if (!stored.empty())
            std::memcpy(&block, stored.data(), std::min(stored.size(), sizeof block));
    });
}

Status EngPutFieldSet(SessionNumber sn, const FormatBlock& block)
{
    return Run(sn, [&](Session& s) {
        // Works on a copy because the caller's block is const and two of its fields are settled
        // here before storing.
        FormatBlock kept = block;
        kept.currency[sizeof kept.currency - 1] = 0;
        // Derived from the number style, whatever the caller put in the field: style 2 gives 0,
        // any other style 1.
        kept.decimalIsPoint = block.numberStyle == 2 ? 0 : 1;
        RequireRight(s, rightsmask::kStructure);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.SetSetting("format", {reinterpret_cast<const uint8_t*>(&kept), sizeof kept});
        scope.Commit();
    });
}

Status EngGetWriteSafety(SessionNumber sn, uint16_t& value)
{
    value = 0;
    return Run(sn, [&](Session& s) {
        value = static_cast<uint16_t>(s.Db().SettingInt(kWriteSafetySetting, kNormalWriteSafety));
    });
}

Status EngSetWriteSafety(SessionNumber sn, uint16_t value)
{
    bool othersLater = false;
    Status status = Run(sn, [&](Session& s) {
        if (value > 2)
            Fail(status::kFieldRefused);
        RequireRight(s, rightsmask::kStructure);
        Database& db = s.Db();
        {
            // The inner block ends the write scope before the new setting is applied to the open
            // database.
            Database::WriteScope scope(db);
            db.SetSettingInt(kWriteSafetySetting, value);
            scope.Commit();
        }
        db.ApplyWriteSafety();
        othersLater = !db.Locks().OtherUsers().empty();
    });
    // The setting has been saved in this case as well; the status only tells the caller that other
    // users have the database open. A failure keeps its own status.
    return status == 0 && othersLater ? status::kOptionForOthersLater : status;
}

}  // namespace eng
