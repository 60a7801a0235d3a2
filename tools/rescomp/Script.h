// cScript: the reading position in a token list, with the pieces every
// statement of a resource script shares: blocks (BEGIN/END or braces),
// integer expressions over numbers and the Windows style constants, and
// checked conversions to the sizes the binary layouts hold. Every failure
// throws cCompileError at the token where it was found.
#pragma once

#include "tools/rescomp/Lexer.h"

#include <cstdint>
#include <string>
#include <vector>

class cScript {
public:
    explicit cScript(std::vector<cToken> tokens) : tokens_(std::move(tokens)) {}

    const cToken& Peek(size_t ahead = 0) const;
    const cToken& Next();
    bool AtEnd() const { return Peek().kind == cToken::Kind::End; }
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(const cToken& token, const std::string& message) const;

    bool AcceptPunct(const char* punct);
    void ExpectPunct(const char* punct);
    bool AcceptKeyword(const char* word);
    void ExpectKeyword(const char* word);
    std::string ExpectString(const char* what);
    std::string ExpectIdentifier(const char* what);

    // BEGIN or "{"; then `AtBlockEnd` consumes END or "}" when it is next.
    void BeginBlock();
    bool AtBlockEnd();

    // Whether the token `ahead` of the next can start an expression: a
    // number, "(", "-", "~" or a known constant.
    bool StartsExpression(size_t ahead = 0) const;
    // An expression with C's operators * / + - & | ~ and parentheses; sets
    // `isLong` when an operand was written with an L suffix.
    int64_t Expression(bool* isLong = nullptr);
    // A style: terms joined by "|", where "NOT term" clears bits of `base`.
    uint32_t Style(uint32_t base);

    // Expressions checked into the range of a field; `what` names the field
    // in the message.
    int64_t Ranged(int64_t low, int64_t high, const char* what);
    uint8_t Byte(const char* what);        // -128 to 255
    uint16_t Word(const char* what);       // -32768 to 65535
    int16_t SignedWord(const char* what);  // -32768 to 32767
    uint32_t Long(const char* what);       // -2^31 to 2^32 - 1

private:
    int64_t BitOr(bool& isLong);
    int64_t BitAnd(bool& isLong);
    int64_t Additive(bool& isLong);
    int64_t Multiplicative(bool& isLong);
    int64_t Unary(bool& isLong);

    std::vector<cToken> tokens_;
    size_t pos_ = 0;
};

// The value of a Windows constant a script may name (WS_CHILD, BS_PUSHBUTTON,
// IDOK, ...); false when there is no such constant.
bool FindWindowsConstant(const std::string& name, int64_t& value);
