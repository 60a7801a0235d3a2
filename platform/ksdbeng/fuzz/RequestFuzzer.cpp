// Plain-English requests, read with the grammar of the program's resource
// library against the fuzz database. An input is a dialogue: its first line
// is the typed request, and each later line a reply, "#n" for answer code n
// (a choice, or a step such as -101, back) and any other text typed. Every
// text an answer points to is read, and a complete request is taken. The
// questions and refusals are the engine's to choose; the answer's texts
// must stay readable until the next step, and a complete request must fit
// the size the answer gave.
#include "platform/ksdbeng/fuzz/FuzzDatabase.h"
#include "platform/ksdbeng/language/Parser.h"
#include "platform/ksdbeng/language/Querent.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace eng;

// A dialogue is read again from its start at every step: a long one costs
// the square of its length, and finds nothing a shorter one does not.
constexpr size_t kMaxReplies = 12;

std::vector<uint8_t> Grammar()
{
    std::string error;
    std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    std::vector<uint8_t> grammar;
    fuzz::Require(library && library->FindData(300, 400, grammar), "the resource library holds the grammar");
    return grammar;
}

size_t Touch(const char* text)
{
    return text ? std::strlen(text) : 0;
}

// Reads every text the answer points to, so that a dangling one is found.
void ReadAnswer(const QueryAnswerRecord& answer, uint16_t result)
{
    size_t length = Touch(answer.question) + Touch(answer.alert) + Touch(answer.prompt) + Touch(answer.inputTemplate);
    if (result != queryresult::kComplete)
        for (uint16_t k = 0; k < answer.count; ++k)
            for (const char* const* texts : {answer.values, answer.descriptions, answer.scriptTexts})
                length += texts ? Touch(texts[k]) : 0;
    fuzz::Require(length < SIZE_MAX, "texts have an end");
}

// The reply a line stands for: its answer code and the text typed with it.
int16_t CodeOf(std::string_view line, std::string& typed)
{
    typed.clear();
    if (line.size() > 1 && line[0] == '#')
        return static_cast<int16_t>(std::strtol(std::string(line.substr(1)).c_str(), nullptr, 10));
    typed = line;
    return querycode::kTyped;
}

void TakeRequest(const QueryAnswerRecord& answer)
{
    std::vector<uint8_t> packed(answer.count + 16, 0xEE);
    if (EngQueryTakeRequest(0, {packed.data(), answer.count}) != 0)
        return;
    for (size_t at = answer.count; at < packed.size(); ++at)
        fuzz::Require(packed[at] == 0xEE, "a taken request stays within the size it gave");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzDatabase database("request-fuzz");
    static const std::vector<uint8_t> grammar = Grammar();
    QueryOpenRecord open;
    open.size = static_cast<uint16_t>(grammar.size());
    open.grammar = grammar.data();
    if (EngQueryOpen(database.Session(), open, 0, 0) != 0)
        return 0;
    QueryAnswerRecord answer;
    uint16_t result = EngQueryAnswer(0, answer, querycode::kStart, 0, "");
    ReadAnswer(answer, result);
    std::string_view input = fuzz::InputText(data, size);
    std::string typed;
    for (size_t at = 0, replies = 0; at <= input.size() && replies < kMaxReplies; ++replies) {
        size_t end = std::min(input.find('\n', at), input.size());
        int16_t code = CodeOf(input.substr(at, end - at), typed);
        at = end + 1;
        result = EngQueryAnswer(0, answer, code, 0, typed.c_str());
        ReadAnswer(answer, result);
        if (result == queryresult::kComplete || result == queryresult::kEnded)
            break;
    }
    if (result == queryresult::kComplete)
        TakeRequest(answer);
    EngQueryClose(0);
    return 0;
}
