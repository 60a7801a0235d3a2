// Test support of the DOS database translators: database files written
// block by block as the DOS program wrote them, small enough to state in a
// test.
#pragma once

#include "merge/DosTranslator.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace dostest {

using Version = cDosTranslator::Version;

// Low byte first: 0x1234 becomes the bytes 34 12.
inline std::string Word(uint16_t value)
{
    return {char(value & 0xFF), char(value >> 8)};
}

inline std::string Long(uint32_t value)
{
    return Word(uint16_t(value)) + Word(uint16_t(value >> 16));
}

// Items in the record-like layout: the form, the offsets, the texts.
inline std::string Items(uint8_t form, const std::vector<std::string>& texts)
{
    // There is one offset more than there are texts, the last marking the end, and all count from
    // the form byte. For "ab" and "c" the texts start at 1 + 2 * 3 = 7, so the offsets are 7, 9
    // and 10.
    std::string offsets, body;
    size_t at = 1 + 2 * (texts.size() + 1);
    offsets += Word(uint16_t(at));
    for (const std::string& text : texts) {
        body += text;
        at += text.size();
        offsets += Word(uint16_t(at));
    }
    return std::string(1, char(form)) + offsets + body;
}

// Pads with zeros or cuts to the size, then inverts each byte that is not zero: 'A' (0x41) becomes
// 0xBE, while the padding stays zero.
inline std::string Complemented(std::string text, size_t size)
{
    text.resize(size, '\0');
    for (char& c : text)
        if (c)
            c = char(~uint8_t(c));
    return text;
}

// A field as its descriptor has it.
struct cField {
    uint16_t id;
    uint8_t flags;
    uint8_t format;
    std::string name;
    uint16_t access = 0;
    std::string pattern;  // the template (4.0)
    bool offered = true;
    uint16_t length = 0;  // 3.0
};

inline cField Field(uint16_t id, uint8_t flags, uint8_t format, std::string name, uint16_t access = 0,
             std::string pattern = {}, bool offered = true, uint16_t length = 0)
{
    return {id, flags, format, std::move(name), access, std::move(pattern), offered, length};
}

// A database file as the DOS program wrote it.
class cDosFile {
public:
    explicit cDosFile(Version version) : version_(version) {}

    // The block's number; records have their number as identifier.
    uint32_t Add(uint8_t kind, const std::string& contents, bool deleted = false)
    {
        // The number is the count after adding, so the first block is 1 and 0 can stand for no
        // block.
        blocks_.push_back({kind, contents, deleted});
        return uint32_t(blocks_.size());
    }
    uint32_t Record(uint8_t form, const std::vector<std::string>& texts, bool deleted = false)
    {
        return Add(1, Items(form, texts), deleted);
    }
    void Fields(const std::vector<cField>& fields)
    {
        const bool four = version_ == Version::k4;
        std::string descriptors;
        std::vector<std::string> names, patterns;
        for (const cField& f : fields) {
            // Bytes 28 to 31 exist only in the 4.0 descriptor, so they are set only there. Version
            // 3.0 takes the length, but neither names nor patterns are written for it here.
            std::string d(four ? 32 : 30, '\0');
            d.replace(0, 2, Word(f.id));
            d[3] = char(f.flags);
            d.replace(4, 2, Word(f.length));
            d[27] = char(f.format);
            if (four) {
                d[28] = f.offered ? 0 : 2;
                d[29] = f.pattern.empty() ? 0 : 1;
                d.replace(30, 2, Word(f.access));
            }
            descriptors += d;
            names.push_back(f.name);
            patterns.push_back(f.pattern);
        }
        header_[70] = Add(2, descriptors);
        if (four) {
            header_[142] = Add(2, Items(1, names));
            header_[122] = Add(2, Items(1, patterns));
        }
        fields_ = uint16_t(fields.size());
    }
    void Forms(const std::vector<std::pair<uint8_t, std::vector<uint16_t>>>& forms)
    {
        std::string table;
        for (const auto& [id, map] : forms) {
            std::string mapBytes;
            for (uint16_t field : map)
                mapBytes += Word(field);
            std::string entry(13, '\0');
            // The field map becomes a block of its own first, because the 13-byte entry needs its
            // number; the entry then holds the count of fields at 8 and the form's id at 12.
            entry.replace(0, 4, Long(Add(2, mapBytes)));
            entry.replace(8, 2, Word(uint16_t(map.size())));
            entry[12] = char(id);
            table += entry;
        }
        header_[66] = Add(2, table);
        forms_ = uint16_t(forms.size());
    }
    // Version 3.0: one form page of labels and field items.
    void Page(const std::string& items)
    {
        // The inner Add stores the page and gives its number to the one-entry page table around
        // it. The entry also holds the field count, so Fields must be called before Page.
        header_[50] = Add(2, Long(Add(2, std::string(26, '\0') + items)) + Word(fields_));
        pages_ = 1;
    }
    void Access(const std::vector<std::tuple<std::string, std::string, uint16_t>>& members, bool on = true)
    {
        const bool four = version_ == Version::k4;
        // The lead is a 2-byte count and 260 zeros in 4.0, a 1-byte count and 5 zeros in 3.0.
        // Entries take 36 bytes in 4.0 and 33 in 3.0, where the rights are not written.
        std::string list = four ? Word(uint16_t(members.size())) + std::string(260, '\0')
                                : std::string(1, char(members.size())) + std::string(5, '\0');
        for (const auto& [user, password, rights] : members) {
            std::string entry = Complemented(user, 21) + Complemented(password, 11);
            entry += four ? Word(rights) + Word(0) : std::string(1, '\0');
            list += entry;
        }
        header_[98] = Add(2, list);
        accessOn_ = on;
    }
    void SetOpen() { open_ = true; }

    // Adds one more block, the second header, and then lays out all blocks, so everything else
    // must have been added before this call.
    std::filesystem::path Write(const std::filesystem::path& path)
    {
        const bool four = version_ == Version::k4;
        std::string second(four ? 245 : 117, '\0');
        uint32_t records = 0;
        // Counts live records only: blocks of kind 1 not marked deleted.
        for (const auto& block : blocks_)
            records += block.kind == 1 && !block.deleted;
        second.replace(0, 4, Long(records));
        second.replace(12, 2, Word(fields_));
        second.replace(26, 2, Word(pages_));
        second.replace(30, 2, Word(forms_));
        second[32] = 1;
        if (four && accessOn_)
            second[37] = 4;
        header_[58] = Add(2, second);
        // The first 3584 bytes are kept free, so block 1 starts there; the header fills the first
        // 512 at the end.
        std::string file(3584, '\0');
        std::vector<uint32_t> index(blocks_.size() + 1, 0);
        for (size_t n = 0; n < blocks_.size(); ++n) {
            const Block& block = blocks_[n];
            const size_t used = 11 + block.contents.size();
            // Rounds up to whole 64-byte units: 60 bytes of contents and the 11-byte block head
            // make 71, so the slot is 128. The last slot is stretched to a 512-byte boundary: at
            // file size 3712 a slot of 64 grows to 384 and ends at 4096.
            size_t slot = (used + 63) / 64 * 64;
            // The last slot reaches the block index.
            if (n + 1 == blocks_.size())
                slot = (file.size() + slot + 511) / 512 * 512 - file.size();
            // Positions are in 64-byte units, so block 1 at 3584 is entry 56 (0x38), or 0x40000038
            // when deleted. Entry 0 stays zero, as no block has that number.
            index[n + 1] = uint32_t(file.size() / 64) | (block.deleted ? 0x40000000u : 0u);
            std::string bytes = Long(uint32_t(n + 1)) + Word(uint16_t(slot)) + Word(uint16_t(used)) +
                                std::string(2, '\0') + std::string(1, char(block.kind)) + block.contents;
            bytes.resize(slot, '\0');
            file += bytes;
        }
        // Counted in 512-byte units; the stretched last slot makes the division exact.
        const uint32_t indexAt = uint32_t(file.size() / 512);
        for (uint32_t entry : index)
            file += Long(entry);
        std::string header(512, '\0');
        // The text's 27 characters and its zero fill exactly the 28 bytes replaced; another length
        // would shift every later header offset.
        header.replace(0, 28, std::string("CORVANTA QUILLDESK DATABASE") + '\0');
        for (const auto& [offset, value] : header_)
            header.replace(offset, 4, Long(value));
        header.replace(166, 4, Long(indexAt));
        header[178] = char(version_);
        header[179] = open_ ? 1 : 0;
        file.replace(0, 512, header);
        std::ofstream(path, std::ios::binary) << file;
        return path;
    }

private:
    struct Block {
        uint8_t kind;
        std::string contents;
        bool deleted;
    };
    Version version_;
    std::vector<Block> blocks_;
    // Header offset to the block number written there. Setting an offset again replaces the
    // number, and offsets not set stay zero in the file.
    std::map<size_t, uint32_t> header_;
    uint16_t fields_ = 0, forms_ = 0, pages_ = 0;
    bool accessOn_ = false, open_ = false;
};

}  // namespace dostest
