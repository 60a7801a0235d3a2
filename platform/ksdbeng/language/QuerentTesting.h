// Test support for the plain-English requests: a dialogue driven through
// the engine's query calls with the grammar of the program's resource
// library, a strict reading of packed requests into one line of text, and
// the grammar data read for tests of its words.
//
// The line names every section in tag order:
//   K<kind>
//   R<options>{Field=entry|...}     retrieve, entries in the block's order
//   F{Field:codes|...}              fields; a derived column shows its formula
//   S{Field:letters|...}            sort
//   U<options>{Field=text|...}      update, or N<number> for record action 6
//   H{Field:heading|...}
//   W<form>                         form (catalog id and name)
//   T                               this record
//   A<code>,<flag>,<name>           action
// The reading fails the test when the block is malformed: a section table
// entry past the block, a tag byte that does not match, a section that does
// not end where the next begins, a spec text without its ending.
#pragma once

#include "platform/ksdbeng/language/Parser.h"
#include "platform/ksdbeng/language/Querent.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/kssclutl/ResourceLibrary.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng::test {

// Stores a saved item of a catalog kind under a name, with a body of no
// meaning to the requests.
inline void SaveItem(SessionNumber sn, uint16_t kind, const char* itemName)
{
    TransferBlock block;
    std::string body = "body";
    block.totalSize = static_cast<uint32_t>(body.size());
    ASSERT_EQ(EngBeginWriteEntry(sn, kind, block), 0);
    block.chunkLength = static_cast<uint32_t>(body.size());
    std::memcpy(block.chunkBuffer, body.data(), body.size());
    ASSERT_EQ(EngWriteEntryChunk(sn, block), 0);
    block.chunkLength = 0;
    ASSERT_EQ(EngWriteEntryChunk(sn, block), 0);
    CatalogEntry entry;
    entry.SetKind(kind);
    std::strncpy(entry.Name(), itemName, CatalogEntry::kNameSize - 1);
    ASSERT_EQ(EngStoreCatalogEntry(sn, entry, block.storedSize, 1), 0);
}

class QuerentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string error;
        auto library = cResourceLibrary::Load("KSWinRes.dll", error);
        ASSERT_TRUE(library) << error;
        ASSERT_TRUE(library->FindData(300, 400, grammar)) << "no grammar data in the resource library";
    }

    void TearDown() override
    {
        EngQueryClose(0);
        EngineTest::TearDown();
    }

    // Opens the query and starts a request; the start's result.
    uint16_t Open(SessionNumber sn, uint16_t flag = 0)
    {
        QueryOpenRecord record;
        record.size = static_cast<uint16_t>(grammar.size());
        record.grammar = grammar.data();
        EXPECT_EQ(EngQueryOpen(sn, record, 0, flag), 0);
        return Answer(querycode::kStart);
    }

    uint16_t Answer(int16_t code, const std::string& text = {})
    {
        result = EngQueryAnswer(0, answer, code, 0, text.c_str());
        return result;
    }

    uint16_t Type(const std::string& text) { return Answer(querycode::kTyped, text); }

    // Takes the choice whose script text is `script`.
    uint16_t Choose(const std::string& script)
    {
        for (uint16_t k = 0; k < answer.count && answer.scriptTexts; ++k)
            if (script == answer.scriptTexts[k])
                return Answer(static_cast<int16_t>(k + 1));
        ADD_FAILURE() << "no choice " << script << " for: " << Question();
        return 0;
    }

    std::string Question() const { return answer.question ? answer.question : ""; }
    std::string Prompt() const { return answer.prompt ? answer.prompt : ""; }
    std::vector<std::string> Choices() const
    {
        std::vector<std::string> choices;
        for (uint16_t k = 0; k < answer.count && answer.values && result != queryresult::kComplete; ++k)
            choices.emplace_back(answer.values[k]);
        return choices;
    }

    // The packed request of a complete dialogue, and the status of taking it.
    std::vector<uint8_t> Take(Status& status)
    {
        std::vector<uint8_t> packed(answer.count);
        status = EngQueryTakeRequest(0, packed);
        return packed;
    }

    // One request typed and answered by script texts: its reading, or the
    // question it stops at, or "refused: ..." / "not accepted" / "ended".
    std::string Ask(SessionNumber sn, const std::string& request, const std::vector<std::string>& replies = {},
                    Status* taken = nullptr)
    {
        Open(sn);
        Type(request);
        for (const std::string& reply : replies) {
            if (answer.count && result != queryresult::kComplete && result < queryresult::kTypeValue)
                Choose(reply);
            else
                Type(reply);
        }
        said = Prompt();
        std::string outcome = Outcome(sn, taken);
        EngQueryClose(0);
        return outcome;
    }

    std::string Outcome(SessionNumber sn, Status* taken = nullptr)
    {
        switch (result) {
        case queryresult::kComplete: {
            Status status = 0;
            std::vector<uint8_t> packed = Take(status);
            if (taken)
                *taken = status;
            return Describe(sn, packed);
        }
        case queryresult::kNotAccepted: return "not accepted";
        case queryresult::kEnded: return "ended";
        case queryresult::kTypeRequest:
            if (answer.discarded)
                return "refused: " + Question();
            [[fallthrough]];
        default:
            return "? " + Question();
        }
    }

    static std::string FieldName(SessionNumber sn, int16_t id)
    {
        char name[80] = {};
        if (EngGetFieldName(sn, id, name) != 0)
            return "#" + std::to_string(id);
        return name;
    }

    // The strict reading of a packed request.
    static std::string Describe(SessionNumber sn, const std::vector<uint8_t>& block)
    {
        auto word = [&](size_t at) { return static_cast<uint16_t>(block.at(at) | block.at(at + 1) << 8); };
        auto text = [&](size_t& at) {
            std::string t;
            while (block.at(at) != 0)
                t.push_back(static_cast<char>(block[at++]));
            ++at;
            return t;
        };
        if (block.size() < 24) {
            ADD_FAILURE() << "a packed request is at least 24 bytes";
            return {};
        }
        std::string line = "K" + std::to_string(word(22));
        // A change of many records carries programs; of this record, values.
        bool updatePrograms = word(22) == requestkind::kUpdate && word(2 * 7) == 0;
        size_t expected = 24;
        for (uint8_t tag = 1; tag <= 11; ++tag) {
            uint16_t entry = word(2 * (tag - 1));
            if (!entry)
                continue;
            size_t at = entry - 1;
            EXPECT_EQ(at, expected) << "section " << int(tag) << " does not follow the one before";
            EXPECT_LT(at, block.size());
            if (at >= block.size() || block[at] != tag) {
                ADD_FAILURE() << "section " << int(tag) << " has the wrong tag";
                return line;
            }
            ++at;
            line += " ";
            switch (tag) {
            case 1:
            case 4: {
                if (tag == 4 && block.at(at) >= '0' && block.at(at) <= '9') {
                    line += "N" + text(at);
                    break;
                }
                line += (tag == 1 ? "R" : "U") + std::to_string(block.at(at++)) + "{";
                bool first = true;
                while (block.at(at) != 0) {
                    EXPECT_EQ(block.at(at), 0xFF);
                    EXPECT_EQ(block.at(at + 1), 0xFD);
                    int id = (word(at + 2) - 257) / 2;
                    at += 4;
                    std::string entry = text(at);
                    line += (first ? "" : "|") + FieldName(sn, static_cast<int16_t>(id)) + "=" + entry;
                    first = false;
                    // Every condition and every update program read is one
                    // the engine can carry out.
                    uint16_t position = 0;
                    if (tag == 1) {
                        EXPECT_EQ(EngCheckRetrieveEntry(sn, static_cast<FieldId>(id), entry.c_str(), position), 0);
                        EXPECT_EQ(position, 0) << "the engine cannot read the entry " << entry;
                    } else if (updatePrograms) {
                        EXPECT_EQ(EngCheckFormula(sn, entry.c_str(), checkmode::kUpdate, position), 0);
                        EXPECT_EQ(position, 0) << "the engine cannot read the program " << entry;
                    }
                }
                EXPECT_EQ(block.at(at + 1), 0) << "a spec text ends in its pad byte";
                at += 2;
                line += "}";
                break;
            }
            case 2:
            case 3:
            case 5: {
                line += (tag == 2 ? "F{" : tag == 3 ? "S{" : "H{");
                bool first = true;
                while (word(at) != 0) {
                    auto id = static_cast<int16_t>(word(at));
                    at += 2;
                    std::string display = text(at);
                    std::string name = tag == 2 && id < 0 ? display : FieldName(sn, id);
                    if (tag == 2 && id > 0) {
                        EXPECT_EQ(display, name) << "a field's display string is its name";
                    }
                    if (tag == 2 && id < 0) {
                        uint16_t position = 0;
                        EXPECT_EQ(EngCheckFormula(sn, display.c_str(), checkmode::kReportOrMerge, position), 0);
                        EXPECT_EQ(position, 0) << "the engine cannot compute the column " << display;
                    }
                    line += (first ? "" : "|") + name + ":" + (tag == 2 ? text(at) : display);
                    first = false;
                }
                at += 2;
                line += "}";
                break;
            }
            case 7:
                at += 2;
                line += "W" + text(at);
                break;
            case 8:
                line += "T";
                break;
            case 9: {
                int code = static_cast<int8_t>(block.at(at));
                int flag = block.at(at + 1);
                at += 2;
                line += "A" + std::to_string(code) + "," + std::to_string(flag) + "," + text(at);
                break;
            }
            default:
                ADD_FAILURE() << "an unexpected section " << int(tag);
            }
            expected = at;
        }
        EXPECT_EQ(expected, block.size()) << "the block ends with its last section";
        return line;
    }

    std::vector<uint8_t> grammar;
    std::string said;  // the prompt the last Ask ended with
    QueryAnswerRecord answer;
    uint16_t result = 0;
};

// Tests of the grammar's words: the grammar data read.
class GrammarTest : public QuerentTest {
protected:
    void SetUp() override
    {
        QuerentTest::SetUp();
        std::optional<QueryGrammar> read = QueryGrammar::Read(grammar);
        ASSERT_TRUE(read);
        queryGrammar = std::move(*read);
    }

    QueryGrammar queryGrammar;
};

}  // namespace eng::test
