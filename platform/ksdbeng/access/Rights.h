// The user's rights where the engine reads and writes. A field hidden from
// the user never leaves the data file for that user's session: the store
// asks the database's user (Database.h, installed by Users.h) and its reads
// select NULL in the field's place, so every read path (field texts, raw
// blocks, long values, anything computed from a record) finds it empty. Read-only and hidden fields refuse every change; retrieves, sorts
// and saved specs that name a hidden field are refused.
//
// Without members (UserRights::restricted false) every check passes.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Session.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Database;
struct Field;
struct Record;

// The user's state of a field: entries::kFull, kReadOnly or kHidden.
uint8_t FieldState(Database& database, FieldId id);
// Nonzero when some field is restricted for the user (rights word B).
bool HasFieldRestrictions(Database& database);

// Whether the session's user may not see the field; false for a field that
// does not exist.
bool HiddenFrom(Session& session, FieldId fid);

// status::kNotPermitted when the user lacks the permission of the mask.
void RequireRight(Session& session, uint16_t mask);
// status::kFieldRefused, naming the field, unless the user may see it /
// change it.
void RequireVisible(Session& session, FieldId id);
void RequireChangeable(Session& session, FieldId id);
bool MayChange(Session& session, FieldId id);
// The record's pending changes touch no field the user may not change.
void RequireChangesAllowed(Session& session, const Record& record);
// A text names no hidden field by token: status::kFieldRefused.
void RequireVisibleText(Session& session, std::string_view text);
// A saved spec names no hidden field, as an entry or inside one:
// status::kFatalSecurity with detail B kHiddenFieldDetail.
void RequireVisibleEntries(Session& session, const SpecEntries& entries);

// A spec's dependency flags: the groups that hide a field it names.
uint8_t SpecDependencies(Session& session, const Record& spec);
// Whether a saved item with these dependency flags is usable by the user.
bool SpecUsable(Session& session, uint8_t flags);

}  // namespace eng
