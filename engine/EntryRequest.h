// The entry request record: the one block through which the program reads
// and changes the named entries the engine keeps with a database (members
// and up to eight numbered groups). Byte for byte as the engine reads it:
//
//   offset size  field
//        0   21  entry name, zero-terminated
//       21   20  entry data (bytes 12 and 13 and the type byte 19 are read here)
//       40    1  slot number or value byte (shares its place with data byte 19)
//       41    2  operation code
//       43    2  word argument
//       45    1  byte argument
//       46   21  second name, zero-terminated
//       67   35  name given to or returned by the group operations
//
// Every name goes in whole with its terminator or not at all: a setter
// answers false, changing nothing, when the name does not fit its field.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class EntryRequest {
public:
    static constexpr size_t kSize = 102;
    static constexpr size_t kNameSize = 21;
    static constexpr size_t kDataSize = 20;
    static constexpr size_t kGroupNameSize = 35;

    // Operation codes.
    enum : uint16_t {
        kBeginGroup = 0,
        kReadData = 1,
        kStoreData2 = 2,
        kOperation3 = 3,
        kStoreData4 = 4,
        kOperation5 = 5,
        kNameInSlot = 7,
        kOperation8 = 8,
        kOperation9 = 9,
        kSetByte = 10,
        kOperation12 = 12,
        kOperation13 = 13,
        kEndGroup = 14,
        kCommit = 15,
    };

    // Data bytes the program reads.
    static constexpr size_t kDataFlagA = 12;
    static constexpr size_t kDataFlagB = 13;
    static constexpr size_t kDataType = 19;

    explicit EntryRequest(uint16_t operation = kBeginGroup) { SetOperation(operation); }

    std::string_view Name() const { return Text(kNameAt, kNameSize); }
    [[nodiscard]] bool SetName(std::string_view name) { return SetText(kNameAt, kNameSize, name); }
    std::string_view SecondName() const { return Text(kSecondNameAt, kNameSize); }
    [[nodiscard]] bool SetSecondName(std::string_view name) { return SetText(kSecondNameAt, kNameSize, name); }
    std::string_view GroupName() const { return Text(kGroupNameAt, kGroupNameSize); }
    [[nodiscard]] bool SetGroupName(std::string_view name) { return SetText(kGroupNameAt, kGroupNameSize, name); }

    std::span<uint8_t, kDataSize> Data() { return std::span<uint8_t, kDataSize>(bytes_.data() + kDataAt, kDataSize); }
    std::span<const uint8_t, kDataSize> Data() const
    {
        return std::span<const uint8_t, kDataSize>(bytes_.data() + kDataAt, kDataSize);
    }

    uint8_t Slot() const { return bytes_[kSlotAt]; }
    void SetSlot(uint8_t value) { bytes_[kSlotAt] = value; }
    uint16_t Operation() const { return Word(kOperationAt); }
    void SetOperation(uint16_t value) { SetWord(kOperationAt, value); }
    uint16_t WordArgument() const { return Word(kWordAt); }
    void SetWordArgument(uint16_t value) { SetWord(kWordAt, value); }
    uint8_t ByteArgument() const { return bytes_[kByteAt]; }
    void SetByteArgument(uint8_t value) { bytes_[kByteAt] = value; }

    uint8_t* Bytes() { return bytes_.data(); }
    const uint8_t* Bytes() const { return bytes_.data(); }

private:
    static constexpr size_t kNameAt = 0;
    static constexpr size_t kDataAt = 21;
    static constexpr size_t kSlotAt = 40;
    static constexpr size_t kOperationAt = 41;
    static constexpr size_t kWordAt = 43;
    static constexpr size_t kByteAt = 45;
    static constexpr size_t kSecondNameAt = 46;
    static constexpr size_t kGroupNameAt = 67;

    std::string_view Text(size_t at, size_t size) const;
    bool SetText(size_t at, size_t size, std::string_view text);
    uint16_t Word(size_t at) const { return uint16_t(bytes_[at] | bytes_[at + 1] << 8); }
    void SetWord(size_t at, uint16_t value)
    {
        bytes_[at] = uint8_t(value);
        bytes_[at + 1] = uint8_t(value >> 8);
    }

    std::array<uint8_t, kSize> bytes_{};
};
static_assert(sizeof(EntryRequest) == EntryRequest::kSize);

// Hands the request to the engine and takes back what the engine wrote into
// it; the engine's status, unchecked.
eng::Status SendEntryRequest(eng::SessionNumber sn, EntryRequest& request);
