// The users of a database: its named entries (members, each with a
// password, seven permission flags and a group; up to eight numbered groups,
// each with a state per field), the login that opens a database with
// members, and what a session knows of its user and of the other users.
//
// Entry requests (EngRequestEntry) work on a copy of the entries that a
// group of requests opens; the group is stored in one transaction or dropped:
//   (no group) --kBegin--> open group --changes...--> --kCommit--> stored
//                                                      --kEnd-----> dropped
// A change made outside a group is stored at once. Every request but a read
// needs the members right; before the login and for other users' names a
// read answers only whether the member exists.
//
// Operations (EntryRequest fields): kRead name -> data; kCreate, kRewrite
// name + data; kDelete name; kRename name (new) + second name (old);
// kGroupName slot -> group name; kCreateGroup group name -> slot;
// kDeleteGroup slot; kRenameGroup slot + group name; kFieldState slot +
// argument (field) -> value; kSetFieldState slot + argument + value.
//
// Invariants:
//   1. Passwords are kept only as salted slow hashes of their first
//      kMaxPasswordLength characters, upper-cased, and a typed password is
//      cut and folded the same way; member bytes handed out carry no
//      password, only the hidden-password mark saying that one is kept.
//      A member written with an empty password text and the mark set keeps
//      the password it had (a new member: the one of the member read last,
//      as a copy does).
//   2. Member names and group names are unique, compared upper-cased.
//   3. A member of the first fixed group (flag 0 or 1) is in no numbered
//      group and no field is restricted for it.
//   4. A session's rights are its member's as committed. They change at its
//      login, at its own commit and, after another session's commit, at its
//      next activity boundary, which then calls _CHANGEDRIGHTS.
//   5. A database without members has no login: everyone holds every right.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Database.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Session;
namespace sql {
class Connection;
}

struct Member {
    std::string name;
    std::array<uint8_t, entries::kDataSize> data{};  // password bytes always zero
    std::vector<uint8_t> salt;
    std::vector<uint8_t> key;  // empty: no password
};

struct Group {
    std::string name;
    std::map<FieldId, uint8_t> states;  // kReadOnly or kHidden; full access has no entry
};

struct Entries {
    std::vector<Member> members;
    std::array<std::optional<Group>, entries::kGroups> groups;

    Member* Find(std::string_view name);
};

// What the session's user may do.
struct UserRights {
    bool restricted = false;  // false: every right and every field
    bool locked = false;      // no right and no field: before the login, or once the member is gone
    std::string name;
    std::array<uint8_t, entries::kFlagCount> permissions{};
    uint8_t group = 0;
    std::map<FieldId, uint8_t> fieldStates;

    // The state of a field: entries::kFull, kReadOnly or kHidden.
    uint8_t StateOf(FieldId id) const;
    bool operator==(const UserRights&) const = default;
};

// A session's place among the users of its database, kept with the open
// database.
struct DatabaseAccess : DatabaseUser {
    bool Hides(FieldId id) const override;

    UserRights rights;
    uint64_t rightsGeneration = 0;      // changes whenever `rights` do
    int64_t rightsChangesSeen = 0;      // the database's count of entry commits, when last read
    std::unique_ptr<Entries> group;     // the open group of entry requests
    std::optional<Member> lastRead;     // the member the last read request found
    std::string renamedTo;              // the user's own new name while the group is open
};

// The session's place among the users of an open database, installed on
// first use: until a login nobody is restricted.
DatabaseAccess& AccessOf(Database& database);

// Asks for the login when the session's newly attached database has
// members; closes the database when the login fails (status::kCannotOpen).
// A name's wrong passwords slow down its next tries (LoginDelays.h).
void LogIn(Session& session);
// Re-reads the user's rights when another session committed entries since.
void RefreshRights(Session& session);

// Byte B of the open: the security-dependent kinds when saved items wait
// for their security recheck, else 0. The open's completion ends the wait.
uint8_t PendingSecurityRecheck(Database& database);
void EndSecurityRecheck(Database& database);

// A removed field keeps no state in any group (ids may be used again).
void ForgetFieldRights(sql::Connection& connection, FieldId id);

// The groups (by slot - 1) that hide the field.
uint8_t GroupsHiding(Database& database, FieldId id);

}  // namespace eng
