// Test support: compiles script texts in memory and answers the pack as the
// reader would see it, after a trip through the file format.
#pragma once

#include "platform/kssclutl/TestDirectory.h"
#include "tools/rescomp/Compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Because CompileSources decodes into pack only when Finish succeeds, pack stays empty while ok is
// false. The messages are filled in either way.
struct cCompiled {
    bool ok = false;
    cResourcePack pack;
    std::vector<std::string> messages;

    std::string Messages() const
    {
        std::string all;
        for (const auto& m : messages)
            all += m + "\n";
        return all;
    }

    // A missing key records a test failure and answers no bytes, so the calling test runs on
    // instead of dereferencing end().
    std::vector<uint8_t> Resource(uint16_t type, uint16_t number) const
    {
        auto it = pack.resources.find({cResourceKey::Number(type), cResourceKey::Number(number)});
        EXPECT_NE(it, pack.resources.end()) << "no resource " << type << "/" << number;
        return it == pack.resources.end() ? std::vector<uint8_t>{} : it->second;
    }
};

inline cCompiled CompileSources(const std::vector<std::pair<std::string, std::string>>& files)
{
    cResourceCompiler compiler;
    for (const auto& [name, text] : files)
        compiler.AddText(name, text);
    cCompiled result;
    cResourcePack pack;
    result.ok = compiler.Finish(pack);
    result.messages = compiler.Diagnostics().Messages();
    if (result.ok) {
        std::string error;
        // EXPECT is needed here, since gtest's ASSERT macros return without a value and this
        // function answers one. If decoding fails, ok stays true and the recorded failure is what
        // marks the test.
        EXPECT_TRUE(DecodePack(EncodePack(pack), result.pack, error)) << error;
    }
    return result;
}

inline cCompiled CompileSource(const std::string& text)
{
    return CompileSources({{"t.rc", text}});
}

// Little-endian words, for writing expected bytes readably.
inline void AppendWords(std::vector<uint8_t>& out, std::initializer_list<int> words)
{
    // Just the low 16 bits of each int are written: 600 is 0x0258 and gives 0x58, 0x02, while -1
    // gives 0xFF, 0xFF.
    for (int w : words) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
}
