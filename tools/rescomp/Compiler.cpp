// The statements of a resource script and the checks across all of them.
#include "tools/rescomp/Compiler.h"

#include "tools/rescomp/DataBlock.h"
#include "tools/rescomp/Dialog.h"
#include "tools/rescomp/Layouts.h"
#include "tools/rescomp/Script.h"

namespace {

// Reads each source's tokens statement by statement and gathers resources and strings in two maps
// shared by all sources. The keyword after a resource's name picks the parser for its body; the
// bytes go through `AddResource`, while string tables fill their map directly. A thrown
// cCompileError ends its source and is kept as a diagnostic, whereas a duplicate is only recorded
// and reading goes on. `Finish` comes after all sources, since the sum check needs every string.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE", "IMPURE"};

// Accepted for the scripts' sake; memory options mean nothing here.
void SkipMemoryOptions(cScript& s)
{
    // Passes repeat until one accepts nothing, so options may come in any order and number. A pass
    // takes at most one: for MOVEABLE PURE the first takes MOVEABLE, the second PURE, and the
    // third ends the loop.
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (const char* option : kMemoryOptions)
            skipped = skipped || s.AcceptKeyword(option);
    }
}

cResourceKey ResourceName(cScript& s)
{
    // A word that is a known Windows constant counts as its number; any other word is a name. Only
    // whether the constant exists matters here, as `Ranged` reads the value itself.
    const cToken& t = s.Peek();
    int64_t unused;
    if (t.kind == cToken::Kind::Identifier && !FindWindowsConstant(t.text, unused))
        return cResourceKey::Name(s.Next().text);
    return cResourceKey::Number(uint16_t(s.Ranged(1, 65535, "the resource number")));
}

std::string PairText(int16_t group, uint16_t number)
{
    return "(" + std::to_string(group) + ", " + std::to_string(number) + ")";
}

struct cLayoutStatement {
    const char* keyword;
    uint16_t type;
    std::vector<uint8_t> (*parse)(cScript&);
};

// The first row whose keyword matches is used. A parser gets the script only, so BITMAP and
// CURSOR, which read files through the lexer, are handled in `Statement` instead.
const cLayoutStatement kLayoutStatements[] = {
    {"DIALOG", ResourceType::kDialog, ParseDialog},
    {"COMMANDMENU", ResourceType::kCommandMenu, ParseCommandMenu},
    {"TOOLLAYOUT", ResourceType::kToolLayout, ParseToolLayout},
    {"DEFAULTS", ResourceType::kDefaults, ParseDefaults},
    {"COLOURLIST", ResourceType::kColourList, ParseColourList},
    {"PATTERNLIST", ResourceType::kPatternList, ParsePatternList},
    {"NAMELIST", ResourceType::kNameList, ParseNameList},
    {"ACCELERATORS", ResourceType::kAccelerators, ParseAccelerators},
    {"RCDATA", ResourceType::kRcData, ParseDataBlock},
};

}  // namespace

cResourceCompiler::cResourceCompiler(std::vector<std::string> includeDirs) : lexer_(std::move(includeDirs)) {}

void cResourceCompiler::AddFile(const std::string& path)
{
    try {
        // Reading the file is inside the try as well, so its compile errors become diagnostics
        // too. Statements read before an error stay in the maps, but `Finish` then refuses the
        // pack.
        Compile(lexer_.ReadFile(path));
    } catch (const cCompileError& error) {
        diagnostics_.Add(error);
    }
}

void cResourceCompiler::AddText(const std::string& name, const std::string& text)
{
    try {
        Compile(lexer_.ReadText(name, text));
    } catch (const cCompileError& error) {
        diagnostics_.Add(error);
    }
}

void cResourceCompiler::Compile(std::vector<cToken> tokens)
{
    cScript script(std::move(tokens));
    while (!script.AtEnd())
        Statement(script);
}

void cResourceCompiler::Statement(cScript& s)
{
    // Tried before a name is read, because a string table has none and its keyword would otherwise
    // be taken for one.
    if (s.AcceptKeyword("STRINGTABLE")) {
        StringTable(s);
        return;
    }
    // These references are used after reading has moved on, so they rely on the script leaving its
    // tokens in place.
    const cToken& start = s.Peek();
    cResourceKey name = ResourceName(s);
    const cToken& typeToken = s.Peek();
    if (s.AcceptKeyword("BITMAP")) {
        SkipMemoryOptions(s);
        const cToken& file = s.Peek();
        const std::string fileName = s.ExpectString("the picture's file name");
        AddResource({cResourceKey::Number(ResourceType::kBitmap), name}, lexer_.ReadNamedFile(file.where, fileName),
                    start.where);
        return;
    }
    if (s.AcceptKeyword("CURSOR")) {
        SkipMemoryOptions(s);
        const cToken& file = s.Peek();
        const std::string fileName = s.ExpectString("the cursor's file name");
        s.ExpectKeyword("HOTSPOT");
        // The hot spot must be written ahead of the picture: two words, four bytes in all, and
        // then the file's bytes unchanged.
        std::vector<uint8_t> bytes;
        cByteWriter w(bytes);
        w.U16(uint16_t(s.Ranged(0, 255, "the hot spot's x")));
        s.ExpectPunct(",");
        w.U16(uint16_t(s.Ranged(0, 255, "the hot spot's y")));
        const std::vector<uint8_t> picture = lexer_.ReadNamedFile(file.where, fileName);
        w.Bytes(picture.data(), picture.size());
        AddResource({cResourceKey::Number(ResourceType::kCursor), name}, std::move(bytes), start.where);
        return;
    }
    for (const auto& statement : kLayoutStatements) {
        if (!s.AcceptKeyword(statement.keyword))
            continue;
        if (statement.type == ResourceType::kDialog && name.IsNamed())
            s.FailAt(start, "a dialog template is found by its number; give it one");
        SkipMemoryOptions(s);
        AddResource({cResourceKey::Number(statement.type), name}, statement.parse(s), start.where);
        return;
    }
    cResourceKey type;
    // The type is missing here. Without this check BEGIN, being a word, would pass for the name of
    // a custom type.
    if (typeToken.IsKeyword("BEGIN") || typeToken.IsPunct("{") || typeToken.kind == cToken::Kind::String)
        s.FailAt(typeToken, "expected a resource type after the name " + name.Text());
    if (typeToken.kind == cToken::Kind::Identifier && !s.StartsExpression()) {
        type = cResourceKey::Name(s.Next().text);
    } else {
        type = cResourceKey::Number(uint16_t(s.Ranged(1, 65535, "the resource type")));
        // These two types have their own statements. Raw data under their numbers would get past
        // the dialog parser, or past the string map and its checks.
        if (type.number == ResourceType::kDialog)
            s.FailAt(typeToken, "dialog templates are written as DIALOG statements");
        if (type.number == ResourceType::kStringTable)
            s.FailAt(typeToken, "type 6 holds the string table; write strings in a STRINGTABLE");
    }
    SkipMemoryOptions(s);
    AddResource({type, name}, ParseDataBlock(s), start.where);
}

void cResourceCompiler::StringTable(cScript& s)
{
    // -1 marks plain strings. GROUP, EXACT and memory options may be mixed in any order, and the
    // last GROUP counts.
    int16_t group = -1;
    bool exact = false;
    for (;;) {
        SkipMemoryOptions(s);
        if (s.AcceptKeyword("GROUP"))
            group = s.SignedWord("the group");
        else if (s.AcceptKeyword("EXACT"))
            exact = true;
        else
            break;
    }
    s.BeginBlock();
    while (!s.AtBlockEnd()) {
        const cToken& at = s.Peek();
        // Unlike a resource number, a string number may be 0.
        uint16_t number = uint16_t(s.Ranged(0, 65535, "the string number"));
        s.AcceptPunct(",");
        const cToken& textToken = s.Peek();
        std::string text = s.ExpectString("the string");
        if (text.size() > 0xFFFF)
            s.FailAt(textToken, "a string holds at most 65535 characters");
        // EXACT without a group has no effect, as a plain string has no pair to be reached by.
        cPlacedString placed{{group, number, exact && group != -1, text}, at.where};
        // `emplace` keeps the first string and answers its place, so the message can name where
        // that one stands.
        auto [it, added] = strings_.emplace(std::make_pair(group, number), placed);
        if (!added)
            diagnostics_.Error(at.where, "string " + PairText(group, number) + " is defined twice; first at " +
                                             it->second.where.Text());
    }
}

void cResourceCompiler::AddResource(const cResourceId& id, std::vector<uint8_t> bytes, const cSourceLocation& where)
{
    // The key is type and name together, so a bitmap and a dialog may share a number.
    auto [it, added] = resources_.emplace(id, cPlacedResource{std::move(bytes), where});
    if (!added)
        diagnostics_.Error(where, "resource " + id.name.Text() + " of type " + id.type.Text() +
                                      " is defined twice; first at " + it->second.where.Text());
}

// A plain lookup of n falls back to the pair whose group and number add up
// to n, so every such sum must name one string only.
void cResourceCompiler::CheckSums()
{
    std::map<int, const cPlacedString*> bySum;
    for (const auto& [key, placed] : strings_) {
        const cPackString& s = placed.string;
        // Added as int because the sum can leave 16 bits: group 32767 and number 65535 make 98302.
        // A sum outside 0 to 65535 is no identifier a plain lookup could ask for, so it cannot
        // clash.
        int sum = s.group + int(s.number);
        if (s.group == -1 || s.exact || sum < 0 || sum > 0xFFFF)
            continue;
        // For example, number 5 in group 100 clashes with plain string 105: a plain lookup of 105
        // finds the plain string and never falls back to the pair.
        auto plain = strings_.find({int16_t(-1), uint16_t(sum)});
        if (plain != strings_.end())
            diagnostics_.Error(placed.where, "string " + PairText(s.group, s.number) + " adds up to " +
                                                 std::to_string(sum) + ", which is also the plain string at " +
                                                 plain->second.where.Text() +
                                                 " (mark the table EXACT if the pair is only ever read as a pair)");
        // The pairs (90, 15) and (100, 5) both give 105. The map is walked by group and then
        // number, so (90, 15) is kept and (100, 5) is reported, whichever came first in the
        // scripts. The pointers stay valid because `strings_` does not change during the walk.
        auto [it, added] = bySum.emplace(sum, &placed);
        if (!added)
            diagnostics_.Error(placed.where, "strings " + PairText(it->second->string.group, it->second->string.number) +
                                                 " at " + it->second->where.Text() + " and " +
                                                 PairText(s.group, s.number) + " both add up to " +
                                                 std::to_string(sum) +
                                                 " (mark a table EXACT if its pairs are only ever read as pairs)");
    }
}

bool cResourceCompiler::Finish(cResourcePack& pack)
{
    // Has to run before the test for errors, since it adds its own.
    CheckSums();
    // Emptied before the test as well, so a failed compilation leaves an empty pack and not the
    // caller's old content.
    pack = {};
    if (diagnostics_.HasErrors())
        return false;
    for (const auto& [id, placed] : resources_)
        pack.resources[id] = placed.bytes;
    // Strings leave in map order, by group and then number, so the order of the sources does not
    // show in the pack.
    for (const auto& [key, placed] : strings_)
        pack.strings.push_back(placed.string);
    return true;
}
