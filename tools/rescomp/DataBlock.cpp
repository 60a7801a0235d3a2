// Parsing raw data blocks: typed lists, texts, byte tables and the
// vocabulary of words with its sorted index.
#include "tools/rescomp/DataBlock.h"

#include "platform/kssclutl/ResourcePack.h"
#include "tools/rescomp/Script.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

namespace {

// Turns the elements of one block into bytes, appended to the caller's vector in the order they
// are read. It keeps references to both the script and the vector, so both must outlive the
// reader.
class cDataReader {
public:
    cDataReader(cScript& s, std::vector<uint8_t>& out) : s_(s), w_(out) {}

    void Elements()
    {
        while (!s_.AtBlockEnd()) {
            Element();
            // The comma between elements is optional and one may also trail before END, so "OR"
            // BYTE 1, 0, "AND" and the same without the last comma give equal bytes.
            s_.AcceptPunct(",");
        }
    }

private:
    void Element()
    {
        if (s_.Peek().kind == cToken::Kind::String) {
            std::string text = s_.Next().text;
            w_.Bytes(text.data(), text.size());
        } else if (s_.AcceptKeyword("BYTE")) {
            List([this] { w_.U8(s_.Byte("a byte")); });
        } else if (s_.AcceptKeyword("WORD")) {
            List([this] { w_.U16(s_.Word("a word")); });
        } else if (s_.AcceptKeyword("DWORD")) {
            List([this] { w_.U32(s_.Long("a double word")); });
        } else if (s_.AcceptKeyword("CSTRING")) {
            Texts(false);
        } else if (s_.AcceptKeyword("PSTRING")) {
            Texts(true);
        } else if (s_.AcceptKeyword("TABLE")) {
            Table();
        } else if (s_.AcceptKeyword("VOCABULARY")) {
            Vocabulary();
        } else if (s_.StartsExpression()) {
            const cToken& at = s_.Peek();
            bool isLong = false;
            int64_t v = s_.Expression(&isLong);
            // Signed and unsigned readings are both accepted, so -1 and 65535 both become FF FF.
            // The check must come before the casts, which would cut the value silently: 70000 is
            // refused as a word, while 70000L is written as 70 11 01 00.
            if (v < (isLong ? -0x80000000LL : -32768) || v > (isLong ? 0xFFFFFFFFLL : 65535))
                s_.FailAt(at, std::to_string(v) + " does not fit in a " + (isLong ? "double word" : "word"));
            if (isLong)
                w_.U32(uint32_t(v));
            else
                w_.U16(uint16_t(v));
        } else {
            s_.Fail("expected data (a string, a number, BYTE, WORD, DWORD, CSTRING, PSTRING, TABLE or VOCABULARY)");
        }
    }

    // One value, then more after commas as long as they are values too.
    template <typename F>
    void List(F one)
    {
        one();
        // The comma is taken only when an expression follows it. In BYTE 1, 0, "AND" the second
        // comma is therefore left for Elements, which reads "AND" as a new element. A number after
        // a comma stays in the list, so BYTE 1, 300 is a byte out of range and not a byte followed
        // by a word.
        while (s_.Peek().IsPunct(",") && s_.StartsExpression(1)) {
            s_.Next();
            one();
        }
    }

    void Texts(bool prefixed)
    {
        for (;;) {
            const cToken& at = s_.Peek();
            std::string text = s_.ExpectString("a text");
            if (prefixed) {
                // The length is written as one byte, which sets the limit of 255. An empty text is
                // valid and writes a single 0, and a NUL inside is allowed because the length, not
                // a terminator, marks the end.
                if (text.size() > 255)
                    s_.FailAt(at, "a length-prefixed text holds at most 255 characters");
                w_.U8(uint8_t(text.size()));
                w_.Bytes(text.data(), text.size());
            } else {
                // A NUL inside would end the text early for whoever reads it back, so it is
                // refused here.
                if (text.find('\0') != std::string::npos)
                    s_.FailAt(at, "a NUL-terminated text cannot hold a NUL");
                w_.Text(text);
            }
            if (!s_.Peek().IsPunct(",") || s_.Peek(1).kind != cToken::Kind::String)
                return;
            s_.Next();
        }
    }

    // The two vectors keep the same length, one slot per entry. Just values reaches the output;
    // given serves the checks of a COMPLETE table.
    struct cTable {
        std::vector<uint8_t> values;
        std::vector<int> given;  // how often each entry was assigned
        bool complete = false;
    };

    void Table()
    {
        cTable t;
        size_t size = size_t(s_.Ranged(1, 65536, "the table size"));
        t.values.assign(size, 0);
        t.given.assign(size, 0);
        const cToken& modeToken = s_.Peek();
        // IDENTITY and COMPLETE exclude each other, as the second word is looked for only when the
        // first is absent. The mode must be known before the block is read, because Set consults
        // it for each entry.
        if (s_.AcceptKeyword("IDENTITY")) {
            // Entry 256 would need the value 256, which no byte can hold.
            if (size > 256)
                s_.FailAt(modeToken, "an IDENTITY table has at most 256 entries");
            std::iota(t.values.begin(), t.values.end(), 0);
        } else {
            t.complete = s_.AcceptKeyword("COMPLETE");
        }
        const cToken& open = s_.Peek();
        s_.BeginBlock();
        while (!s_.AtBlockEnd()) {
            if (s_.AcceptKeyword("SEQUENCE"))
                Sequence(t);
            else
                Assignment(t);
            s_.AcceptPunct(",");
        }
        if (t.complete) {
            std::string missing;
            int count = 0;
            // The counter rises for each missing entry, but just the first eight are named. With
            // 12 entries and 0..1 given, count ends at 10 and the text lists 2 to 9 followed by
            // dots.
            for (size_t i = 0; i < size; ++i)
                if (!t.given[i] && ++count <= 8)
                    missing += (missing.empty() ? "" : ", ") + std::to_string(i);
            if (count)
                s_.FailAt(open, "the COMPLETE table lacks " + std::to_string(count) + " entries: " + missing +
                                    (count > 8 ? ", ..." : ""));
        }
        w_.Bytes(t.values.data(), t.values.size());
    }

    // lo [.. hi] of the table's entries.
    std::pair<size_t, size_t> Range(const cTable& t)
    {
        int64_t last = int64_t(t.values.size()) - 1;
        const cToken& at = s_.Peek();
        size_t lo = size_t(s_.Ranged(0, last, "the entry"));
        size_t hi = lo;
        if (s_.AcceptPunct(".."))
            hi = size_t(s_.Ranged(0, last, "the entry"));
        if (hi < lo)
            s_.FailAt(at, "the range runs backwards");
        return {lo, hi};
    }

    void Set(cTable& t, size_t entry, int64_t value, const cToken& at)
    {
        // Only Sequence can reach this limit, by counting past 255; Assignment has both ends of
        // its values checked already. SEQUENCE 254 over entries 0..3 fails at entry 2.
        if (value > 255)
            s_.FailAt(at, "the value " + std::to_string(value) + " does not fit in a byte");
        if (t.complete && t.given[entry])
            s_.FailAt(at, "entry " + std::to_string(entry) + " of the COMPLETE table is given twice");
        t.values[entry] = uint8_t(value);
        ++t.given[entry];
    }

    void Assignment(cTable& t)
    {
        const cToken& at = s_.Peek();
        auto [lo, hi] = Range(t);
        s_.ExpectPunct("=");
        int64_t first = s_.Ranged(0, 255, "the value");
        // With step 0 one value fills the whole range, as in 0x80..0x82 = 7. A range on the right
        // sets step 1, so 'a'..'z' = 'A'..'Z' gives entry 98 the value 65 + 1 = 66.
        int64_t step = 0;
        if (s_.AcceptPunct("..")) {
            int64_t last = s_.Ranged(0, 255, "the value");
            // A right-hand range that runs backwards makes this difference negative, so it is
            // refused here as well.
            if (last - first != int64_t(hi - lo))
                s_.FailAt(at, "the two ranges differ in length");
            step = 1;
        }
        for (size_t i = lo; i <= hi; ++i)
            Set(t, i, first + step * int64_t(i - lo), at);
    }

    // Hands out rising values to the entries listed. SEQUENCE 10 with 3 (1, 5..6) 0..1 7 gives
    // entry 3 the value 10, entries 1, 5 and 6 the value 11, entry 0 gets 12, entry 1 gets 13 in
    // place of 11, and entry 7 gets 14.
    void Sequence(cTable& t)
    {
        int64_t value = s_.Ranged(0, 255, "the first value");
        s_.BeginBlock();
        while (!s_.AtBlockEnd()) {
            const cToken& at = s_.Peek();
            if (s_.AcceptPunct("(")) {
                while (!s_.AcceptPunct(")")) {
                    auto [lo, hi] = Range(t);
                    for (size_t i = lo; i <= hi; ++i)
                        Set(t, i, value, at);
                    s_.AcceptPunct(",");
                }
                // The value moves on once for the whole group, whatever its size; even an empty
                // group uses up one value.
                ++value;
            } else {
                auto [lo, hi] = Range(t);
                for (size_t i = lo; i <= hi; ++i)
                    Set(t, i, value++, at);
            }
            s_.AcceptPunct(",");
        }
    }

    void Vocabulary()
    {
        std::vector<std::string> words;
        std::map<std::string, size_t> numbers;
        s_.BeginBlock();
        while (!s_.AtBlockEnd()) {
            const cToken& at = s_.Peek();
            std::string word = s_.ExpectString("a word");
            if (word.empty() || word.find('\0') != std::string::npos)
                s_.FailAt(at, "a word must be non-empty and hold no NUL");
            // The map stores the word's position, counted from 0, so this must run before the
            // push_back below. When the insertion fails the map still holds the first position,
            // which the message quotes.
            if (!numbers.emplace(word, words.size()).second)
                s_.FailAt(at, "the word \"" + word + "\" is listed twice (as number " +
                                  std::to_string(numbers[word]) + ")");
            words.push_back(word);
            s_.AcceptPunct(",");
        }
        // The leading 0 byte means that no word has offset 0; the first word starts at 1.
        std::vector<uint8_t> block{0};
        // A writer of its own on a separate vector makes the offsets count from the start of the
        // block, not from whatever the resource already holds.
        cByteWriter b(block);
        std::vector<uint16_t> offsets;
        for (const auto& word : words) {
            offsets.push_back(uint16_t(block.size()));
            b.Text(word);
        }
        // Offsets were cut to 16 bits above, and this check keeps a cut one from being written: if
        // the block fits in 65535 bytes, so does each offset. The word count fits too, as each
        // word takes at least two bytes.
        if (block.size() > 0xFFFF)
            s_.Fail("the vocabulary's word block exceeds 65535 bytes");
        w_.U16(uint16_t(block.size()));
        w_.U16(uint16_t(words.size()));
        w_.Bytes(block.data(), block.size());
        for (const auto& [word, number] : numbers) {  // std::map orders by the words' bytes
            w_.U16(offsets[number]);
            w_.U16(uint16_t(number));
        }
    }

    cScript& s_;
    cByteWriter w_;
};

}  // namespace

std::vector<uint8_t> ParseDataBlock(cScript& s)
{
    std::vector<uint8_t> out;
    const cToken& sizeToken = s.Peek();
    // -1 stands for no SIZE given, which keeps SIZE 0 usable as a real limit that admits only an
    // empty block.
    int64_t size = -1;
    if (s.AcceptKeyword("SIZE"))
        size = s.Ranged(0, 0xFFFFFF, "the size");
    s.BeginBlock();
    cDataReader(s, out).Elements();
    if (size >= 0) {
        // This must come before the resize, which would otherwise cut surplus bytes without a
        // message.
        if (out.size() > size_t(size))
            s.FailAt(sizeToken, "the data takes " + std::to_string(out.size()) + " bytes, more than its SIZE of " +
                                    std::to_string(size));
        out.resize(size_t(size), 0);
    }
    return out;
}
