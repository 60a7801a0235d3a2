// Formulas inside a session.
#include "platform/ksdbeng/formula/FormulaSession.h"

#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Resources.h"

#include <filesystem>

namespace eng {

// Gives formula reading and evaluation what they take from an open session. The scope only
// borrows: its field and format pointers and its hidden-field test refer to the session and its
// database, so it must not outlive them. Session texts are looked up afresh on each call, from the
// user's rights, the data path or SQL.
FormulaScope ScopeOf(Session& session, FormulaMode mode, bool hiddenAllowed)
{
    FormulaScope scope;
    scope.mode = mode;
    scope.fields = &session.Db().Fields();
    scope.format = &session.Db().Lang().Format();
    if (!hiddenAllowed)
        scope.forbidden = [&session](FieldId id) { return HiddenFrom(session, id); };
    return scope;
}

ValueContext ContextOf(Session& session)
{
    return {session.Db().Lang().Format(), session.Db().Lang().Order()};
}

std::string SessionText(Session& session, uint8_t which)
{
    Database& db = session.Db();
    const UserRights& rights = AccessOf(db).rights;
    switch (which) {
    case token::kUserId:
        return rights.name;
    case token::kFileName:
        // Keeps the last path component only: /data/stock.db gives stock.db.
        return std::filesystem::path(db.Paths().data).filename().string();
    case token::kGroup: {
        if (!rights.restricted || rights.group == 0)
            return {};
        // SQLite cannot prepare a SELECT on a table that does not exist, so the schema is asked
        // before groups is read.
        auto& table = db.Sql().Cached("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'groups'");
        bool present = table.Step();
        table.Reset();
        if (!present)
            return {};
        auto& name = db.Sql().Cached("SELECT name FROM groups WHERE slot = ?1");
        name.Bind(1, int64_t(rights.group));
        // The text is copied before Reset, which ends the life of the column memory SQLite lends;
        // a slot with no row gives an empty string.
        std::string text = name.Step() ? std::string(name.Text(0)) : std::string();
        name.Reset();
        return text;
    }
    default:
        return {};
    }
}

void TellUser(Session& session, const std::string& text, bool stop)
{
    session.Call<&SessionCallbacks::xLookupErrMsg, uint16_t>(0, text.c_str(), uint16_t(stop ? 1 : 0));
}

std::string MessageOf(const RunError& error)
{
    return Resources().String(error.message);
}

}  // namespace eng
