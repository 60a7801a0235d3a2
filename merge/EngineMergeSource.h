// The merge source over our own databases: the word processor merges its
// letters with the records of one of our databases through this. It opens
// the database through the engine with the database's own logins and
// rights, offers the fields the logged-in user may see, lets the user
// choose records and their order (the retrieve and sort dialogs), and hands
// out one record at a time as the texts of the fields the letter asks for,
// plain fields and programmed ones (formulas the engine evaluates; the
// engine gives a merge's formulas no look-ups into other files).
//
// One connection at a time: the engine's callbacks reach the source that
// is connected.
//
//   not connected --Connect--> connected --Disconnect--> not connected
//   connected --Retrieve--> merging --NextRecord at the end, RetrieveDone--> not connected
//
// Invariants:
//   1. A login that fails gets nothing: no field names, no records.
//   2. A field hidden from the user is never offered, never merged (its
//      slot says it cannot be resolved) and cannot be restricted or sorted by.
//   3. The pair that logged in is kept in memory for the session only
//      (cMergeSourceInfo) and tried once at the next connect; it is wiped
//      when the info goes. Typed pairs are handed to the engine and wiped.
#pragma once

#include "merge/SourceSpecs.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mergesource {

// What the word processor keeps of one merge source between calls.
class cMergeSourceInfo {
public:
    ~cMergeSourceInfo() { Forget(); }

    std::string path;

    // Whether a pair that logged in is kept.
    bool HasPair() const { return valid_; }
    void Forget();

private:
    friend class cEngineMergeSource;
    // A typed pair, handed to the engine; kept when it logs in.
    void Keep(const char* user, const char* password);

    std::string user_, password_;
    bool valid_ = false;  // a pair that logged in once
    bool tried_ = false;  // handed to the engine in this connection
};

// The engine's check of a programmed field: 0 when it is understood, else
// the 1-based place of the fault in the whole formula.
using FormulaCheck = std::function<uint16_t(const std::string&)>;

// What the source asks of the person merging.
class cMergeSourceUser {
public:
    virtual ~cMergeSourceUser() = default;
    // The Program Helper: the user writes a programmed field from the
    // fields offered and the formula words; `check` judges it. False for
    // Cancel; otherwise `formula` is the text confirmed.
    virtual bool EditProgrammedField(const std::vector<std::string>& fields, std::string& formula,
                                     const FormulaCheck& check) = 0;
    // The login dialog; false for Cancel.
    virtual bool AskLogin(std::string& user, std::string& password) = 0;
    // The retrieve dialog (with its sort dialog) over the merge's spec
    // records; false for Cancel.
    virtual bool ChooseRecords(cSourceSpecs& specs) = 0;
    // The progress dialog while the engine retrieves; false when it cannot
    // be shown (the merge does not run).
    virtual bool BeginProgress() = 0;
    virtual void ShowProgress(const std::string& phase, int percent) = 0;
    virtual bool Cancelled() const = 0;
    virtual void EndProgress() = 0;
};

namespace requestflag {
inline constexpr uint8_t kWanted = 0x01;
inline constexpr uint8_t kProgrammed = 0x04;
inline constexpr uint8_t kUnresolved = 0x08;
}  // namespace requestflag

// One field the letter asks for: a field's name, or with kProgrammed a
// formula. From the first programmed entry on, every entry is a formula.
struct cMergeRequest {
    uint8_t flags = requestflag::kWanted;
    std::string text;
};

struct cMergeSlot {
    std::string text;
    uint16_t type = 0;
    eng::FieldId field = 0;
    uint8_t flags = 0;
};

// What the word processor asks of a merge source first: three numbers
// whose meaning is the word processor's (1, 100 and 7). False, writing
// nothing, without the first or the second place; a missing third is left
// out.
bool GetMergeInfo(uint16_t* first, uint16_t* second, uint16_t* third);

class cEngineMergeSource {
public:
    explicit cEngineMergeSource(cMergeSourceUser& user);
    ~cEngineMergeSource();
    cEngineMergeSource(const cEngineMergeSource&) = delete;
    cEngineMergeSource& operator=(const cEngineMergeSource&) = delete;

    // Opens the database of the path, asking for a login when it has
    // members; answers the engine session, 0 after a failure (shown as a
    // message unless probing). `info` is the source the pair comes from.
    eng::SessionNumber Connect(cMergeSourceInfo* info, const std::string& path, const std::string& application = {});
    void Disconnect();
    bool IsConnected() const { return session_ != 0; }

    // Whether the file is one of our databases, without a login or a
    // message: also one that is protected, held by another user or was not
    // closed properly.
    bool IsDatabase(const std::string& path);

    // The names of the fields the user may see, pictures left out.
    bool FieldNames(cMergeSourceInfo& info, std::vector<std::string>& names);

    // Connects, builds the slots of the request, lets the user choose the
    // records and runs the retrieve with progress; stays connected on
    // success until the records are all out or RetrieveDone.
    bool Retrieve(cMergeSourceInfo& info, const std::vector<cMergeRequest>& request,
                  const std::string& application = {});
    // The next record's slots; null at the end (having said so when no
    // record matched), where the merge is done.
    const std::vector<cMergeSlot>* NextRecord();
    void RetrieveDone();
    uint32_t RecordCount() const { return count_; }

    // A programmed field's check: 0 when the engine understands the part
    // the statement rule picks, else the 1-based place of the fault in the
    // whole formula.
    uint16_t CheckProgrammedField(cMergeSourceInfo& info, const std::string& formula);
    // Connects and lets the user write a programmed field in the Program
    // Helper (starting from `formula`), checked by the engine; true with
    // the confirmed text.
    bool EditProgrammedField(cMergeSourceInfo& info, std::string& formula);

    // The engine's callbacks.
    uint16_t OnGetPassword(char* user, char* password, uint16_t retry);
    uint16_t OnProgress(uint16_t phase, int16_t percent);
    uint16_t OnCheckAbort() const;

private:
    void ReportOpenFailure(eng::Status status, const std::string& path);
    void BuildSlots(const std::vector<cMergeRequest>& request);
    bool RunRetrieve();
    void Message(const std::string& text);
    uint16_t CheckConnected(const std::string& formula);

    cMergeSourceUser& user_;
    eng::SessionNumber session_ = 0;
    cMergeSourceInfo* info_ = nullptr;
    bool probing_ = false;
    bool loginCancelled_ = false;
    eng::Status lastOpenStatus_ = 0;
    bool progressShown_ = false;

    eng::SetHandle set_ = 0;
    std::vector<cMergeSlot> slots_;
    uint32_t count_ = 0, delivered_ = 0;
    bool derived_ = false;
};

}  // namespace mergesource
