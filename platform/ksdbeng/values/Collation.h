// Text order under a database's collating sequence, and the sound-alike code.
//
// A collating sequence is one of the engine's ten collating triples. Stored
// text is the program's Windows-1252 text; each character is first mapped to
// the code page the triple was made for (850 for triples 8 and 9, else 437)
// and then weighed by the triple's sort map. A character that code page
// cannot show weighs 0x100 + its code point, so it sorts after every other.
// Attribute escapes (the byte 0xFF and the byte after it) weigh nothing, and
// blanks at the end of a text do not count. Two texts are equal when their
// weights are; case and accents fall out through the sort map.
//
// The database word (its collating sequence) is a place in the list of
// sequence names; each name goes with the triple whose tables do what the
// name says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Weights that stand in a pattern for the two wildcards.
inline constexpr uint16_t kAnyOne = 0xFFFE;
inline constexpr uint16_t kAnyRun = 0xFFFF;

class Collation {
public:
    // Sequence = the database word, a place in the name list.
    explicit Collation(uint16_t sequence = 1);
    void Select(uint16_t sequence);
    uint16_t Sequence() const { return sequence_; }

    uint16_t Weight(uint8_t c) const { return weights_[c]; }
    // < 0, 0 or > 0.
    int Compare(std::string_view a, std::string_view b) const;
    // The weights of a text, escapes and trailing blanks left out.
    std::vector<uint16_t> Weights(std::string_view text) const;
    // Whether a text matches a pattern of weights with kAnyOne / kAnyRun.
    bool Matches(std::string_view text, const std::vector<uint16_t>& pattern) const;
    // The weight of the first character that counts; 0 for none.
    uint16_t FirstWeight(std::string_view text) const;

    // How many sequences the name list offers.
    static uint16_t SequenceCount();

private:
    uint16_t sequence_ = 1;
    std::array<uint16_t, 256> weights_{};
};

// The sound-alike code of a text: its first letter, then the group letter
// of each following consonant, a group equal to the one before left out
// (H and W do not part two groups, vowels and Y do), at most 4 characters.
// Empty when the text has no letter.
std::string SoundCode(std::string_view text);

}  // namespace eng
