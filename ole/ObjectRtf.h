// A frame in RTF: one group that carries the frame's settings and the
// object's stream in hexadecimal,
//
//   {\*\koobject [\kobgcolorN [\kopatternN \kopatcolorN]]
//     [\kobrdrcolorN (\kobox | \kobrdrt \kobrdrl \kobrdrr \kobrdrb...) \<style> \<location>]
//     \komarglN \komargtN \komargrN \komargbN \kowidthN \koheightN [\kofit0]
//     {\*\koclass name}{\*\kodesc description}hex}
//
// The control words are our own; each has the number the word processor's
// RTF reader knows it by, so that the reader's tokens and ours agree. Every
// style and location has a word of its own, so each survives a round trip.
// In the names "{", "\", ";" and "}" are written with a backslash.
//
// Reading is bounded: the names keep at most 299 characters, the data at
// most the object library's limit, and anything in the data but hex digits
// and line breaks refuses the group. Groups announced with "\*" whose word
// we do not know are skipped whole.
#pragma once

#include "ole/FrameRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The control word of a number, or none.
const char* ObjectRtfWord(uint16_t number);
// The number of a control word, or 0.
uint16_t ObjectRtfNumber(std::string_view word);

// The group of the frame and the object's stream bytes.
std::string WriteObjectRtf(const cOleFrameRecord& record, const std::vector<uint8_t>& stream);

// Reads the group that begins at `position` (its "{"), into a record that
// holds a new frame's defaults; `position` moves past the group. True when
// the group held data and both names.
bool ReadObjectRtf(std::string_view text, size_t& position, cOleFrameRecord& record, std::vector<uint8_t>& stream);
