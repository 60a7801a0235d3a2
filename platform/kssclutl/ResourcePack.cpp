// Writing and checking resource pack files (layout in ResourcePack.h).
// Decoding trusts nothing: every count, offset and length is checked against
// the bytes actually there before it is used, so a damaged file is refused
// with a reason and never read out of bounds.
#include "platform/kssclutl/ResourcePack.h"

#include <array>
#include <cstring>
#include <set>

namespace {

// The array holds exactly eight characters with no terminating NUL, so sizeof gives the eight
// bytes that are written and compared.
constexpr char kMagic[8] = {'K', 'S', 'R', 'E', 'S', 'P', 'A', 'K'};
constexpr uint32_t kVersion = 1;
// The three sizes are sums of the fields the encoders write: 8 + 4 * 4 = 24 for the file header, 2
// * 2 + 4 * 4 = 20 for a directory entry, 4 + 6 * 2 + 2 * 4 = 24 for a template header. The
// decoders compute positions from them, so a new field must change its constant too.
constexpr size_t kHeaderSize = 24;
constexpr size_t kEntrySize = 20;
constexpr size_t kTemplateHeaderSize = 24;
constexpr uint16_t kStringTableName = 1;
constexpr uint8_t kExactFlag = 1;

// Table-driven CRC-32, taking one byte per step with the low bit first. An empty range gives 0,
// because the starting value and the final inversion cancel out.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    // Built by the first call and kept for all later ones; C++ makes the initialisation of a local
    // static thread-safe.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Eight steps, one for each bit of the index byte.
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Reads from a bounded range; any read past its end sets the failure flag
// and answers zeros, so callers check `ok()` once after a group of reads.
class cReader {
public:
    cReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    // Since pos_ never exceeds size_, the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n. The flag is not set back: after one failure even a read that would fit is refused,
    // so a late ok() still reports an early failure.
    bool Need(size_t n)
    {
        if (n > size_ - pos_)
            ok_ = false;
        return ok_;
    }
    uint8_t U8() { return Need(1) ? data_[pos_++] : 0; }
    uint16_t U16()
    {
        if (!Need(2))
            return 0;
        uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    uint32_t U32()
    {
        // The low half is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation.
        uint32_t lo = U16();
        return lo | uint32_t(U16()) << 16;
    }
    std::string Bytes(size_t n)
    {
        if (!Need(n))
            return {};
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    // A NUL-terminated text at an offset of the range.
    bool TextAt(size_t offset, std::string& text) const
    {
        if (offset >= size_)
            return false;
        auto start = data_ + offset;
        auto end = static_cast<const uint8_t*>(std::memchr(start, 0, size_ - offset));
        if (!end)
            return false;
        text.assign(reinterpret_cast<const char*>(start), size_t(end - start));
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Each string takes 9 bytes plus its text, in the order of the vector. A pack without strings
// still gets the 4-byte count, so the entry is present for DecodePack, which insists on it.
std::vector<uint8_t> EncodeStrings(const std::vector<cPackString>& strings)
{
    std::vector<uint8_t> out;
    cByteWriter w(out);
    w.U32(uint32_t(strings.size()));
    for (const auto& s : strings) {
        w.U16(uint16_t(s.group));
        w.U16(s.number);
        w.U8(s.exact ? kExactFlag : 0);
        w.U16(uint16_t(s.text.size()));
        w.Bytes(s.text.data(), s.text.size());
    }
    return out;
}

// Appends to `strings` as it goes and leaves the strings read so far there on failure; DecodePack
// then empties the whole pack.
bool DecodeStrings(const std::vector<uint8_t>& bytes, std::vector<cPackString>& strings, std::string& error)
{
    cReader r(bytes.data(), bytes.size());
    uint32_t count = r.U32();
    std::set<std::pair<int16_t, uint16_t>> seen;
    // Testing ok() in the loop condition ends a false count at the first read that fails, instead
    // of running up to four billion rounds.
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        cPackString s;
        s.group = int16_t(r.U16());
        s.number = r.U16();
        s.exact = (r.U8() & kExactFlag) != 0;
        s.text = r.Bytes(r.U16());
        // A string from a failed read holds zeros, so it is kept out of the duplicate test;
        // otherwise damage could be reported as a string that appears twice.
        if (r.ok() && !seen.insert({s.group, s.number}).second) {
            error = "string (" + std::to_string(s.group) + ", " + std::to_string(s.number) + ") appears twice";
            return false;
        }
        strings.push_back(std::move(s));
    }
    // The table must use up its bytes exactly: bytes left over mean damage just as a short read
    // does.
    if (!r.ok() || r.position() != bytes.size()) {
        error = "the string table is damaged";
        return false;
    }
    return true;
}

}  // namespace

cResourceKey cResourceKey::Name(const std::string& name)
{
    cResourceKey key;
    key.name = name;
    // Only a to z are changed, independent of the locale; bytes above 0x7F stay as they are.
    for (auto& c : key.name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return key;
}

std::string cResourceKey::Text() const
{
    return IsNamed() ? name : std::to_string(number);
}

// Reserves the directory, then appends each entry's names and data while filling its directory
// slot, and last patches the size and checksum into the header. The map supplies the sorted order.
// As keys compare by number before name, a key made by cResourceKey::Name, whose number is 0,
// comes before the keys with a higher number.
std::vector<uint8_t> EncodePack(const cResourcePack& pack)
{
    // A copy, so that the string table can join the sorted entries without changing the caller's
    // pack. An entry already stored under the string table's key is replaced by the encoded
    // strings.
    std::map<cResourceId, std::vector<uint8_t>> entries = pack.resources;
    entries[{cResourceKey::Number(ResourceType::kStringTable), cResourceKey::Number(kStringTableName)}] =
        EncodeStrings(pack.strings);

    std::vector<uint8_t> out;
    cByteWriter w(out);
    w.Bytes(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.U32(uint32_t(entries.size()));
    w.U32(0);  // file size, patched below
    w.U32(0);  // checksum, patched below
    size_t directory = out.size();
    // The directory's size must be settled before anything follows it, as the offsets stored in it
    // are absolute. With two entries it covers bytes 24 to 63, and the first name or data begins
    // at 64.
    out.resize(directory + entries.size() * kEntrySize);

    // Offset 0 can stand for "no name" because the magic lies there, so no name can be placed at
    // it.
    auto placeName = [&](const cResourceKey& key) -> uint32_t {
        if (!key.IsNamed())
            return 0;
        uint32_t at = uint32_t(out.size());
        w.Text(key.name);
        return at;
    };
    size_t slot = directory;
    for (const auto& [id, data] : entries) {
        uint32_t typeName = placeName(id.type);
        uint32_t name = placeName(id.name);
        // Taken after both names are placed, since they move the end of the file to where the data
        // will start.
        uint32_t offset = uint32_t(out.size());
        w.Bytes(data.data(), data.size());
        std::vector<uint8_t> entry;
        cByteWriter e(entry);
        e.U16(id.type.number);
        e.U16(id.name.number);
        e.U32(typeName);
        e.U32(name);
        e.U32(offset);
        e.U32(uint32_t(data.size()));
        // The slot is an index and out.data() is fetched anew here, because the appends above may
        // have moved the vector's memory.
        std::memcpy(out.data() + slot, entry.data(), kEntrySize);
        slot += kEntrySize;
    }
    // Both patches wait until the last byte is appended. The checksum starts after the header, so
    // writing the size and the checksum itself does not change it.
    w.Put32(16, uint32_t(out.size()));
    w.Put32(20, Crc32(out.data() + kHeaderSize, out.size() - kHeaderSize));
    return out;
}

bool DecodePack(const std::vector<uint8_t>& bytes, cResourcePack& pack, std::string& error)
{
    // Old contents go first, and `fail` clears again because entries may already have been stored
    // when a later one is refused.
    pack = {};
    auto fail = [&](const std::string& why) {
        pack = {};
        error = why;
        return false;
    };
    // The size test comes first, so the comparison and the header reads below have their 24 bytes.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a resource pack");
    cReader header(bytes.data(), bytes.size());
    header.Bytes(sizeof kMagic);
    uint32_t version = header.U32();
    uint32_t count = header.U32();
    uint32_t size = header.U32();
    uint32_t crc = header.U32();
    if (version != kVersion)
        return fail("resource pack format " + std::to_string(version) + " is not supported");
    if (size != bytes.size())
        return fail("the file is truncated or has bytes beyond its end (" + std::to_string(bytes.size()) +
                    " bytes where the header says " + std::to_string(size) + ")");
    if (Crc32(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize) != crc)
        return fail("the checksum does not match: the file is damaged");
    // Dividing avoids a product that might overflow. A 64-byte file has room for (64 - 24) / 20 =
    // 2 entries. This also guarantees that the directory reads below stay in range, which is why
    // dir.ok() is not tested.
    if (count > (bytes.size() - kHeaderSize) / kEntrySize)
        return fail("the directory is damaged");

    // Two views of the same bytes: `file` resolves name offsets, which count from the start of the
    // file, while `dir` walks the entries in order.
    cReader file(bytes.data(), bytes.size());
    cReader dir(bytes.data() + kHeaderSize, count * kEntrySize);
    bool haveStrings = false;
    for (uint32_t i = 0; i < count; ++i) {
        cResourceId id;
        id.type.number = dir.U16();
        id.name.number = dir.U16();
        uint32_t typeName = dir.U32();
        uint32_t name = dir.U32();
        uint32_t offset = dir.U32();
        uint32_t length = dir.U32();
        // A name field that is not 0 but leads to an empty text is refused, because a key with an
        // empty name would pass for a number.
        if ((typeName && !file.TextAt(typeName, id.type.name)) || (name && !file.TextAt(name, id.name.name)) ||
            (typeName && id.type.name.empty()) || (name && id.name.name.empty()))
            return fail("entry " + std::to_string(i) + " has a damaged name");
        // The offset is tested first so that the subtraction cannot wrap. In a 100-byte file,
        // offset 90 with length 20 fails because 20 > 10; offset 100 with length 0 passes as an
        // empty resource.
        if (offset > bytes.size() || length > bytes.size() - offset)
            return fail("entry " + std::to_string(i) + " lies outside the file");
        std::vector<uint8_t> data(bytes.begin() + offset, bytes.begin() + offset + length);
        std::string why;
        // The string table goes to pack.strings and not to pack.resources, which mirrors how
        // EncodePack adds it.
        if (id == cResourceId{cResourceKey::Number(ResourceType::kStringTable), cResourceKey::Number(kStringTableName)}) {
            if (!DecodeStrings(data, pack.strings, why))
                return fail(why);
            haveStrings = true;
            continue;
        }
        // The template is decoded only to check it; the pack keeps the raw bytes, and the decoded
        // dialog is dropped.
        if (!id.type.IsNamed() && id.type.number == ResourceType::kDialog) {
            cDialogTemplate dialog;
            if (!DecodeTemplate(data, dialog, why))
                return fail("dialog template " + id.name.Text() + ": " + why);
        }
        if (!pack.resources.emplace(id, std::move(data)).second)
            return fail("resource " + id.type.Text() + "/" + id.name.Text() + " appears twice");
    }
    if (!haveStrings)
        return fail("the string table is missing");
    return true;
}

// Same plan as EncodePack: header and item records get their room first, the texts are appended
// behind them, and their offsets are patched in. With two items the records end at 24 + 2 * 80 =
// 184, which is the caption's offset.
std::vector<uint8_t> EncodeTemplate(const cDialogTemplate& dialog)
{
    std::vector<uint8_t> out;
    cByteWriter w(out);
    w.U32(dialog.style);
    w.U16(uint16_t(dialog.x));
    w.U16(uint16_t(dialog.y));
    w.U16(uint16_t(dialog.cx));
    w.U16(uint16_t(dialog.cy));
    w.U16(dialog.fontSize);
    w.U16(uint16_t(dialog.items.size()));
    w.U32(0);  // caption, patched below
    w.U32(0);  // font name, patched below
    size_t records = out.size();
    out.resize(records + dialog.items.size() * cTemplateItem::kRecordSize);

    auto placeText = [&](const std::string& text) {
        uint32_t at = uint32_t(out.size());
        w.Text(text);
        return at;
    };
    w.Put32(16, placeText(dialog.caption));
    w.Put32(20, placeText(dialog.fontName));
    size_t at = records;
    for (const auto& item : dialog.items) {
        // Starts as zeros, so bytes 22 to 37, between the fields in `head` and the extra words,
        // are written as 0 whatever item.record holds there.
        std::array<uint8_t, cTemplateItem::kRecordSize> record{};
        std::copy(item.record.begin() + TemplateItemOffset::kFirstExtra, item.record.end(),
                  record.begin() + TemplateItemOffset::kFirstExtra);
        std::vector<uint8_t> head;
        cByteWriter h(head);
        h.U16(uint16_t(item.x));
        h.U16(uint16_t(item.y));
        h.U16(uint16_t(item.cx));
        h.U16(uint16_t(item.cy));
        h.U16(item.id);
        h.U32(item.style);
        h.U32(placeText(item.className));
        h.U32(placeText(item.text));
        std::copy(head.begin(), head.end(), record.begin());
        // out.begin() is taken only now, after placeText has appended; growth would have
        // invalidated an earlier iterator.
        std::copy(record.begin(), record.end(), out.begin() + at);
        at += cTemplateItem::kRecordSize;
    }
    return out;
}

// On failure `dialog` may be partly filled, so callers should use it only when the answer is true.
bool DecodeTemplate(const std::vector<uint8_t>& bytes, cDialogTemplate& dialog, std::string& error)
{
    cReader r(bytes.data(), bytes.size());
    dialog.style = r.U32();
    dialog.x = int16_t(r.U16());
    dialog.y = int16_t(r.U16());
    dialog.cx = int16_t(r.U16());
    dialog.cy = int16_t(r.U16());
    dialog.fontSize = r.U16();
    uint16_t count = r.U16();
    uint32_t caption = r.U32();
    uint32_t fontName = r.U32();
    // The order matters: ok() proves that the 24 header bytes exist before they are subtracted
    // from the size, which would otherwise wrap and let a false count through.
    if (!r.ok() || !r.TextAt(caption, dialog.caption) || !r.TextAt(fontName, dialog.fontName) ||
        count > (bytes.size() - kTemplateHeaderSize) / cTemplateItem::kRecordSize) {
        error = "the template header is damaged";
        return false;
    }
    dialog.items.clear();
    for (uint16_t i = 0; i < count; ++i) {
        cTemplateItem item;
        size_t at = kTemplateHeaderSize + size_t(i) * cTemplateItem::kRecordSize;
        // The whole record is kept, not just the fields decoded below, so the extra words reach
        // the factories and survive a later EncodeTemplate.
        std::copy(bytes.begin() + at, bytes.begin() + at + cTemplateItem::kRecordSize, item.record.begin());
        // Needs no ok() test, as the fields take 22 bytes of a record of fixed size. The text
        // offsets are looked up through `r`, because they count from the start of the template.
        cReader f(item.record.data(), item.record.size());
        item.x = int16_t(f.U16());
        item.y = int16_t(f.U16());
        item.cx = int16_t(f.U16());
        item.cy = int16_t(f.U16());
        item.id = f.U16();
        item.style = f.U32();
        uint32_t className = f.U32();
        uint32_t text = f.U32();
        if (!r.TextAt(className, item.className) || !r.TextAt(text, item.text)) {
            error = "item " + std::to_string(i) + " has a damaged text";
            return false;
        }
        dialog.items.push_back(std::move(item));
    }
    return true;
}
