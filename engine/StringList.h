// The texts the engine hands back as program objects: the sorted string
// lists made from the names and values it lists end to end in a block, and
// the small text rules the wrappers share (names compared without the case
// of A to Z, texts read out of fixed-size fields).
#pragma once

#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// A sorted collection of strings that owns them (initial room 10).
class cStringList : public cSortedCollection<cString> {
public:
    cStringList() = default;
    // A list that keeps its texts in the order they are added.
    static std::unique_ptr<cStringList> InAddedOrder()
    {
        return std::unique_ptr<cStringList>(new cStringList([](const cString&, const cString&) -> int16_t { return 0; }));
    }
    ~cStringList() override { DeleteAll(); }
    cStringList(const cStringList&) = delete;
    cStringList& operator=(const cStringList&) = delete;

    void AddText(std::string_view text);

private:
    explicit cStringList(Order order) : cSortedCollection(order) {}
};

// The first `count` zero-terminated texts that follow one another in the
// block. A text cut by the end of the block is taken up to there; nothing
// beyond the block is read.
std::vector<std::string_view> TextsOf(std::span<const uint8_t> block, size_t count = SIZE_MAX);
void AddTexts(cStringList& list, std::span<const uint8_t> block, size_t count);

// The zero-terminated text at the start of a fixed field, or the whole field
// when it holds no terminator.
std::string_view FieldText(const char* field, size_t size);

// Names are the same when they differ at most in the case of A to Z.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
