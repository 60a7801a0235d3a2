// The layout clipboard format: the bytes of one object reference to a
// graphic list with its body, as the object stream writes it.
//
// Any program can put bytes under the format's name, so reading them is
// bounded: a size limit, only the classes a layout is made of, groups
// nested no deeper than the designers make them, every byte read and the
// list's end word in place. Bytes that fail any of these are refused as a
// whole; reading them never ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cGraphicList;

// Layout clipboard data larger than this is refused unread.
constexpr size_t kMostLayoutClipBytes = 16u << 20;
// Groups in pasted layouts nest at most this deep.
constexpr uint16_t kMostPastedGroupNesting = 15;

std::vector<uint8_t> WriteLayoutClip(const cGraphicList& layout);
// The layout the bytes hold, or none when they are refused.
std::unique_ptr<cGraphicList> ReadLayoutClip(const uint8_t* data, size_t size);
