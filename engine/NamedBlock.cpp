// Named blocks and their entry tables.
#include "engine/NamedBlock.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <cstring>

namespace et = entrytable;

// The session is held by reference and has to outlive the block.
cNamedBlock::cNamedBlock(uint16_t blockId, cEngineSession& session)
    : blockId_(blockId), session_(session), contents_(et::kInitialContents)
{
}

// The selector is remembered only after a good read, and Write uses it together with the
// reference. The status goes back to the caller unchecked, whereas Write passes its own through
// CheckEngineStatus.
eng::Status cNamedBlock::Read(uint8_t selector)
{
    const eng::Status status =
        eng::EngReadNamedBlock(session_.GetSessionNumber(), contents_, blockId_, selector, reference_, readValue_);
    if (status == eng::status::kOk)
        selector_ = selector;
    return status;
}

eng::Status cNamedBlock::Write()
{
    return CheckEngineStatus(session_.GetSessionNumber(),
                             eng::EngWriteNamedBlock(session_.GetSessionNumber(), Contents(), reference_, selector_));
}

void cNamedBlock::Resize(uint32_t size)
{
    if (!contents_.Resize(size))
        CheckEngineStatus(session_.GetSessionNumber(), eng::status::kNoMemory);
}

namespace {

// The entry table over a block's contents, as far as the bytes hold it.
class EntryTable {
public:
    // A block too short for the header, or an entry size below the minimum, leaves the entry size
    // at 0, which means that there is no table. The stored count is cut to what the bytes can
    // hold: a count of 10 over room for 3 entries becomes 3.
    explicit EntryTable(cNamedBlock& block) : block_(block)
    {
        const std::span<const uint8_t> bytes = block.Contents();
        if (bytes.size() < et::kHeaderSize)
            return;
        entrySize_ = WordAt(bytes.data(), et::kEntrySize);
        if (entrySize_ < et::kMinEntrySize) {
            entrySize_ = 0;
            return;
        }
        const size_t fit = (bytes.size() - et::kHeaderSize) / entrySize_;
        count_ = uint16_t(std::min<size_t>(WordAt(bytes.data(), et::kCount), fit));
    }

    bool Exists() const { return entrySize_ != 0; }
    uint16_t EntrySize() const { return entrySize_; }
    uint16_t Count() const { return count_; }

    // The address is worked out anew on each call, because a resize may move the contents. Don't
    // keep the pointer across Append, Remove or Trim.
    uint8_t* Entry(size_t index) { return block_.Contents().data() + et::kHeaderSize + index * entrySize_; }

    // The key of an entry, never past the entry's end.
    std::string_view KeyOf(size_t index)
    {
        const char* key = reinterpret_cast<const char*>(Entry(index) + et::kKey);
        return {key, strnlen(key, entrySize_ - et::kKey)};
    }

    // The index of the first entry with the key, or Count().
    uint16_t Find(std::string_view key)
    {
        for (uint16_t index = 0; index < count_; ++index)
            if (SameNameIgnoringCase(KeyOf(index), key))
                return index;
        return count_;
    }

    // A new empty table in place of whatever the block held.
    void Create()
    {
        // Cut to the header and zeroed, so nothing of the old contents can be taken for an entry.
        block_.Resize(et::kHeaderSize);
        std::fill_n(block_.Contents().data(), et::kHeaderSize, 0);
        entrySize_ = et::kNewEntrySize;
        count_ = 0;
        PutWordAt(Header(), et::kUseCounter, 1);
        Store();
    }

    // Drops whatever follows the last entry that fits, so that the contents
    // end with the last entry.
    void Trim() { block_.Resize(uint32_t(et::kHeaderSize + size_t(count_) * entrySize_)); }

    // The new entry's bytes are not set here, so the caller has to fill them in full.
    uint16_t Append()
    {
        block_.Resize(uint32_t(et::kHeaderSize + size_t(count_ + 1) * entrySize_));
        ++count_;
        Store();
        return uint16_t(count_ - 1);
    }

    // The last entry moves into the freed slot.
    void Remove(uint16_t index)
    {
        // The order of entries is not kept. Removing index 1 of 5 copies entry 4 into slot 1 and
        // leaves 4, so indexes found earlier may no longer hold. The table must not be empty.
        --count_;
        if (index != count_)
            std::memcpy(Entry(index), Entry(count_), entrySize_);
        Trim();
        Store();
    }

    // The first word of an entry is its use stamp, and the smallest is the oldest. On a tie the
    // lower index wins.
    uint16_t LeastRecentlyUsed()
    {
        uint16_t oldest = 0;
        for (uint16_t index = 1; index < count_; ++index)
            if (WordAt(Entry(index), 0) < WordAt(Entry(oldest), 0))
                oldest = index;
        return oldest;
    }

    // When the counter wraps from 65535 to 0, each stamp is divided by 4 and raised by 1, so 65535
    // becomes 16384. The rough order survives, though close stamps may become equal. The restart
    // value has to lie above 16384 for new stamps to count as newest.
    uint16_t NextStamp()
    {
        uint16_t counter = uint16_t(WordAt(Header(), et::kUseCounter) + 1);
        if (counter == 0) {
            for (uint16_t index = 0; index < count_; ++index)
                PutWordAt(Entry(index), 0, uint16_t(WordAt(Entry(index), 0) / 4 + 1));
            counter = et::kRestartedCounter;
        }
        PutWordAt(Header(), et::kUseCounter, counter);
        return counter;
    }

private:
    uint8_t* Header() { return block_.Contents().data(); }

    void Store()
    {
        PutWordAt(Header(), et::kCount, count_);
        PutWordAt(Header(), et::kEntrySize, entrySize_);
    }

    cNamedBlock& block_;
    uint16_t entrySize_ = 0;
    uint16_t count_ = 0;
};

// A key fits an entry when its terminator does too.
void RequireKeyFits(std::string_view key, size_t entrySize, const cNamedBlock& block)
{
    // A key of 5 characters needs 6 bytes behind the key offset.
    if (key.size() + 1 > entrySize - et::kKey)
        CheckEngineStatus(block.GetSession().GetSessionNumber(), eng::status::kNoMemory);
}

std::string_view KeyOfEntry(std::span<const uint8_t> entry, size_t entrySize)
{
    if (entry.size() <= et::kKey)
        return {};
    const char* key = reinterpret_cast<const char*>(entry.data() + et::kKey);
    return {key, strnlen(key, std::min(entry.size(), entrySize) - et::kKey)};
}

}  // namespace

// An unknown key gives a zeroed entry with the key filled in, which the caller can complete and
// pass to WriteNamedBlockEntry.
std::vector<uint8_t> ReadNamedBlockEntry(std::string_view key, uint8_t selector, cNamedBlock& block)
{
    block.Read(selector);
    EntryTable table(block);
    const size_t entrySize = table.Exists() ? table.EntrySize() : et::kNewEntrySize;
    RequireKeyFits(key, entrySize, block);
    // A table with smaller entries still yields a full new-size entry, with zeros at the end.
    std::vector<uint8_t> entry(std::max<size_t>(entrySize, et::kNewEntrySize), 0);
    const uint16_t found = table.Find(key);
    if (found < table.Count())
        std::memcpy(entry.data(), table.Entry(found), entrySize);
    else
        key.copy(reinterpret_cast<char*>(entry.data() + et::kKey), key.size());
    return entry;
}

// Replaces the entry with the same key or adds one, then writes the whole block back under the
// reference and selector of its last good read.
eng::Status WriteNamedBlockEntry(std::span<const uint8_t> entry, cNamedBlock& block)
{
    EntryTable table(block);
    if (!table.Exists())
        table.Create();
    // Needed before Append, so that the new entry comes directly behind the last one and not
    // behind stray bytes.
    table.Trim();
    const size_t entrySize = table.EntrySize();
    const std::string_view key = KeyOfEntry(entry, entrySize);
    RequireKeyFits(key, entrySize, block);
    uint16_t slot = table.Find(key);
    if (slot == table.Count()) {
        // If not even one entry fits, removing others cannot help, and the loop below would go on
        // to an empty table.
        if (et::kHeaderSize + entrySize > eng::kMaxNamedBlockSize)
            CheckEngineStatus(block.GetSession().GetSessionNumber(), eng::status::kCannotWrite);
        while (et::kHeaderSize + (size_t(table.Count()) + 1) * entrySize > eng::kMaxNamedBlockSize)
            table.Remove(table.LeastRecentlyUsed());
        slot = table.Append();
    }
    uint8_t* target = table.Entry(slot);
    const size_t given = std::min(entry.size(), entrySize);
    // A longer entry is cut to the table's size and a shorter one filled with zeros, so no bytes
    // of the slot's former content remain.
    std::memcpy(target, entry.data(), given);
    std::fill(target + given, target + entrySize, 0);
    // Replaces whatever stamp the caller's entry carried. The new stamp is worked out before it is
    // stored, so a rescaling in NextStamp cannot alter it.
    PutWordAt(table.Entry(slot), 0, table.NextStamp());
    return block.Write();
}
