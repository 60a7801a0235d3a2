// The entry request record and the database object's entry operations.
#include "engine/EntryRequest.h"

#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <array>
#include <cstring>

std::string_view EntryRequest::Text(size_t at, size_t size) const
{
    return FieldText(reinterpret_cast<const char*>(bytes_.data() + at), size);
}

bool EntryRequest::SetText(size_t at, size_t size, std::string_view text)
{
    if (text.size() >= size || text.find('\0') != std::string_view::npos)
        return false;
    std::fill_n(bytes_.data() + at, size, 0);
    std::copy(text.begin(), text.end(), bytes_.data() + at);
    return true;
}

eng::Status SendEntryRequest(eng::SessionNumber sn, EntryRequest& request)
{
    static_assert(eng::EntryRequest::kSize == EntryRequest::kSize);
    // The engine's record is the same bytes under its own class.
    eng::EntryRequest engine;
    std::memcpy(engine.Bytes(), request.Bytes(), EntryRequest::kSize);
    const eng::Status status = eng::EngRequestEntry(sn, &engine);
    std::memcpy(request.Bytes(), engine.Bytes(), EntryRequest::kSize);
    return status;
}

namespace {

constexpr uint8_t kFirstSlot = 1;
constexpr uint8_t kLastSlot = 8;

// Sends a request whose names all fit; one that does not fit never reaches
// the engine and answers kNoMemory.
eng::Status Send(eng::SessionNumber sn, EntryRequest& request, bool fits = true)
{
    return fits ? SendEntryRequest(sn, request) : eng::status::kNoMemory;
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

bool Selected(uint16_t selector, std::span<const uint8_t, EntryRequest::kDataSize> data)
{
    const bool flagged = data[EntryRequest::kDataFlagA] != 0 || data[EntryRequest::kDataFlagB] != 0;
    switch (selector) {
    case cEngineDatabase::kAllEntries:
        return true;
    case cEngineDatabase::kFlaggedEntries:
        return flagged;
    case cEngineDatabase::kPlainEntries:
        return !flagged && data[EntryRequest::kDataType] == 0;
    default:
        return selector == data[EntryRequest::kDataType];
    }
}

}  // namespace

eng::Status cEngineDatabase::BeginEntryRequests()
{
    EntryRequest request(EntryRequest::kBeginGroup);
    const eng::Status status = Send(Number(), request);
    if (status == eng::status::kOk)
        entryGroupOpen_ = true;
    return status;
}

eng::Status cEngineDatabase::EndEntryRequests()
{
    EntryRequest request(EntryRequest::kEndGroup);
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

eng::Status cEngineDatabase::GetEntryData(std::string_view name, std::span<uint8_t, EntryRequest::kDataSize> data)
{
    EntryRequest request(EntryRequest::kReadData);
    const eng::Status status = Send(Number(), request, request.SetName(name));
    std::copy(request.Data().begin(), request.Data().end(), data.begin());
    return status;
}

namespace {

eng::Status StoreEntryData(eng::SessionNumber sn, uint16_t operation, std::span<const uint8_t, EntryRequest::kDataSize> data,
                           std::string_view name)
{
    EntryRequest request(operation);
    std::copy(data.begin(), data.end(), request.Data().begin());
    return CheckEngineStatus(sn, Send(sn, request, request.SetName(name)));
}

}  // namespace

eng::Status cEngineDatabase::SetEntryData2(std::span<const uint8_t, EntryRequest::kDataSize> data, std::string_view name)
{
    return StoreEntryData(Number(), EntryRequest::kStoreData2, data, name);
}

eng::Status cEngineDatabase::SetEntryData4(std::span<const uint8_t, EntryRequest::kDataSize> data, std::string_view name)
{
    return StoreEntryData(Number(), EntryRequest::kStoreData4, data, name);
}

eng::Status cEngineDatabase::EntryRequestOp3(std::string_view name)
{
    EntryRequest request(EntryRequest::kOperation3);
    return CheckEngineStatus(Number(), Send(Number(), request, request.SetName(name)));
}

eng::Status cEngineDatabase::EntryRequestOp5(std::string_view name, std::string_view secondName)
{
    EntryRequest request(EntryRequest::kOperation5);
    const bool fits = request.SetName(name) && request.SetSecondName(secondName);
    return CheckEngineStatus(Number(), Send(Number(), request, fits));
}

cString& cEngineDatabase::GetEntryNameAt(uint8_t slot, cString& name)
{
    EntryRequest request(EntryRequest::kNameInSlot);
    request.SetSlot(slot);
    CheckEngineStatus(Number(), Send(Number(), request));
    const std::string_view text = request.GroupName();
    return name.Assign(text.data(), int32_t(text.size()));
}

eng::Status cEngineDatabase::EntryRequestOp8(std::string_view name)
{
    EntryRequest request(EntryRequest::kOperation8);
    return Send(Number(), request, request.SetGroupName(name));
}

eng::Status cEngineDatabase::EntryRequestOp9(uint8_t value)
{
    EntryRequest request(EntryRequest::kOperation9);
    request.SetSlot(value);
    return Send(Number(), request);
}

eng::Status cEngineDatabase::EntryRequestSetByte(std::string_view name, uint8_t value)
{
    EntryRequest request(EntryRequest::kSetByte);
    request.SetSlot(value);
    return Send(Number(), request, request.SetGroupName(name));
}

eng::Status cEngineDatabase::EntryRequestOp12(uint8_t value, uint16_t word)
{
    EntryRequest request(EntryRequest::kOperation12);
    request.SetSlot(value);
    request.SetWordArgument(word);
    return CheckEngineStatus(Number(), Send(Number(), request));
}

eng::Status cEngineDatabase::EntryRequestOp13(uint8_t value, uint16_t word, uint8_t second)
{
    EntryRequest request(EntryRequest::kOperation13);
    request.SetSlot(value);
    request.SetWordArgument(word);
    request.SetByteArgument(second);
    return CheckEngineStatus(Number(), Send(Number(), request));
}

uint16_t cEngineDatabase::ClassifyEntryData(std::span<const uint8_t, EntryRequest::kDataSize> data)
{
    if (data[EntryRequest::kDataFlagA] != 0 || data[EntryRequest::kDataFlagB] != 0)
        return kFlaggedEntries;
    return data[EntryRequest::kDataType] != 0 ? data[EntryRequest::kDataType] : kPlainEntries;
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
        std::array<uint8_t, EntryRequest::kDataSize> data{};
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
        EntryRequest request(EntryRequest::kNameInSlot);
        request.SetSlot(slot);
        Send(Number(), request);
        if (SameNameIgnoringCase(request.GroupName(), name))
            return slot;
    }
    return 0;
}
