// The database object's entry requests: each operation fills one
// eng::EntryRequest with the fields its eng::entryop code reads and hands it
// to the engine; and the lists and look-ups built from them.
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <array>

namespace {

using eng::EntryRequest;
namespace entries = eng::entries;
namespace entryop = eng::entryop;

constexpr uint8_t kFirstSlot = 1;
constexpr uint8_t kLastSlot = entries::kGroups;

// Sends a request whose names all fit; one that does not fit never reaches
// the engine and answers kNoMemory.
eng::Status Send(eng::SessionNumber sn, EntryRequest& request, bool fits = true)
{
    return fits ? eng::EngRequestEntry(sn, &request) : eng::status::kNoMemory;
}

// A group that a helper opens for itself when none is open, and ends again.
class OwnGroup {
public:
    explicit OwnGroup(cEngineDatabase& database)
        : database_(database), opened_(!database.IsEntryGroupOpen() && database.BeginEntryRequests() == 0)
    {
    }
    ~OwnGroup()
    {
        if (!opened_)
            return;
        try {
            database_.EndEntryRequests();
        } catch (const cMessageException&) {
            // Leaving on another exception: that one is what the caller sees.
        }
    }
    void End()
    {
        if (opened_) {
            opened_ = false;
            database_.EndEntryRequests();
        }
    }
    OwnGroup(const OwnGroup&) = delete;
    OwnGroup& operator=(const OwnGroup&) = delete;

private:
    cEngineDatabase& database_;
    bool opened_;
};

bool IsAdministrator(cEngineDatabase::ConstEntryData data)
{
    return data[entries::kMembersFlag] != 0 || data[entries::kStructureFlag] != 0;
}

bool Selected(uint16_t selector, cEngineDatabase::ConstEntryData data)
{
    switch (selector) {
    case cEngineDatabase::kAllEntries:
        return true;
    case cEngineDatabase::kAdministratorEntries:
        return IsAdministrator(data);
    case cEngineDatabase::kUngroupedEntries:
        return !IsAdministrator(data) && data[entries::kGroupByte] == 0;
    default:
        return selector == data[entries::kGroupByte];
    }
}

eng::Status StoreEntryData(eng::SessionNumber sn, uint16_t operation, cEngineDatabase::ConstEntryData data,
                           std::string_view name)
{
    EntryRequest request(operation);
    std::copy(data.begin(), data.end(), request.Data());
    return CheckEngineStatus(sn, Send(sn, request, request.SetName(name)));
}

EntryRequest SlotRequest(uint16_t operation, uint8_t slot)
{
    EntryRequest request(operation);
    request.SetSlot(slot);
    return request;
}

}  // namespace

eng::Status cEngineDatabase::BeginEntryRequests()
{
    EntryRequest request(entryop::kBegin);
    const eng::Status status = Send(Number(), request);
    if (status == eng::status::kOk)
        entryGroupOpen_ = true;
    return status;
}

eng::Status cEngineDatabase::EndEntryRequests()
{
    EntryRequest request(entryop::kEnd);
    CheckEngineStatus(Number(), Send(Number(), request));
    entryGroupOpen_ = false;
    return 0;
}

eng::Status cEngineDatabase::CommitEntryRequests()
{
    CheckEngineStatus(Number(), session_.CommitEntryRequests());
    entryGroupOpen_ = false;
    return 0;
}

eng::Status cEngineDatabase::GetEntryData(std::string_view name, EntryData data)
{
    EntryRequest request(entryop::kRead);
    const eng::Status status = Send(Number(), request, request.SetName(name));
    std::copy_n(request.Data(), data.size(), data.begin());
    return status;
}

eng::Status cEngineDatabase::SetEntryData2(ConstEntryData data, std::string_view name)
{
    return StoreEntryData(Number(), entryop::kCreate, data, name);
}

eng::Status cEngineDatabase::SetEntryData4(ConstEntryData data, std::string_view name)
{
    return StoreEntryData(Number(), entryop::kRewrite, data, name);
}

eng::Status cEngineDatabase::EntryRequestOp3(std::string_view name)
{
    EntryRequest request(entryop::kDelete);
    return CheckEngineStatus(Number(), Send(Number(), request, request.SetName(name)));
}

eng::Status cEngineDatabase::EntryRequestOp5(std::string_view name, std::string_view secondName)
{
    EntryRequest request(entryop::kRename);
    const bool fits = request.SetName(name) && request.SetSecondName(secondName);
    return CheckEngineStatus(Number(), Send(Number(), request, fits));
}

cString& cEngineDatabase::GetEntryNameAt(uint8_t slot, cString& name)
{
    EntryRequest request = SlotRequest(entryop::kGroupName, slot);
    CheckEngineStatus(Number(), Send(Number(), request));
    const std::string_view text = request.GroupNameText();
    return name.Assign(text.data(), int32_t(text.size()));
}

eng::Status cEngineDatabase::EntryRequestOp8(std::string_view name)
{
    EntryRequest request(entryop::kCreateGroup);
    return Send(Number(), request, request.SetGroupName(name));
}

eng::Status cEngineDatabase::EntryRequestOp9(uint8_t slot)
{
    EntryRequest request = SlotRequest(entryop::kDeleteGroup, slot);
    return Send(Number(), request);
}

eng::Status cEngineDatabase::EntryRequestSetByte(std::string_view name, uint8_t slot)
{
    EntryRequest request = SlotRequest(entryop::kRenameGroup, slot);
    return Send(Number(), request, request.SetGroupName(name));
}

eng::Status cEngineDatabase::EntryRequestOp12(uint8_t slot, uint16_t field)
{
    EntryRequest request = SlotRequest(entryop::kFieldState, slot);
    request.SetArgument(field);
    return CheckEngineStatus(Number(), Send(Number(), request));
}

uint8_t cEngineDatabase::ReadFieldState(uint8_t slot, uint16_t field)
{
    EntryRequest request = SlotRequest(entryop::kFieldState, slot);
    request.SetArgument(field);
    CheckEngineStatus(Number(), Send(Number(), request));
    return request.Value();
}

eng::Status cEngineDatabase::EntryRequestOp13(uint8_t slot, uint16_t field, uint8_t state)
{
    EntryRequest request = SlotRequest(entryop::kSetFieldState, slot);
    request.SetArgument(field);
    request.SetValue(state);
    return CheckEngineStatus(Number(), Send(Number(), request));
}

uint16_t cEngineDatabase::ClassifyEntryData(ConstEntryData data)
{
    if (IsAdministrator(data))
        return kAdministratorEntries;
    return data[entries::kGroupByte] != 0 ? data[entries::kGroupByte] : kUngroupedEntries;
}

std::unique_ptr<cStringList> cEngineDatabase::ListEntryNames(uint16_t selector)
{
    OwnGroup group(*this);
    eng::Buffer block(kListBuffer);
    uint16_t first = 0;
    uint16_t second = 0;
    CheckEngineStatus(Number(), eng::EngListEntryNames(Number(), block, first, second));
    auto names = std::make_unique<cStringList>();
    for (std::string_view name : TextsOf({block.Data(), block.Size()})) {
        if (name.empty())
            break;
        std::array<uint8_t, entries::kDataSize> data{};
        GetEntryData(name, data);
        if (Selected(selector, data))
            names->AddText(name);
    }
    group.End();
    return names;
}

std::unique_ptr<cStringList> cEngineDatabase::ListIndexedEntryNames()
{
    OwnGroup group(*this);
    auto names = std::make_unique<cStringList>();
    for (uint8_t slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        cString name;
        if (!GetEntryNameAt(slot, name).IsEmpty())
            names->AddText(name.Bytes());
    }
    group.End();
    return names;
}

uint16_t cEngineDatabase::HasEntries()
{
    return uint16_t(ListIndexedEntryNames()->Count());
}

uint8_t cEngineDatabase::FindEntryIndex(std::string_view name)
{
    // An unused slot has an empty name; an empty name names no group.
    if (name.empty())
        return 0;
    for (uint8_t slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        EntryRequest request = SlotRequest(entryop::kGroupName, slot);
        Send(Number(), request);
        if (SameNameIgnoringCase(request.GroupNameText(), name))
            return slot;
    }
    return 0;
}
