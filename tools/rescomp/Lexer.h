// Turns resource source files into tokens, doing the small part of the C
// preprocessor that resource scripts use: // and /* */ comments, #include
// of further source files and object-like #define / #undef.
//
// String literals become Windows-1252 bytes here: the source is UTF-8, and
// \\ \" \n \r \t \0 \xHH and "" (a quote, as resource scripts write it) are
// the escapes. Character literals stand for their ASCII code; non-ASCII
// characters have no code of their own outside a code page, so they are
// refused there and must be written as numbers.
#pragma once

#include "tools/rescomp/Source.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct cToken {
    enum class Kind { End, Identifier, Number, String, Punct };

    Kind kind = Kind::End;
    std::string text;  // identifier, punctuation, or the string's bytes
    int64_t value = 0;
    bool isLong = false;  // a number written with an L suffix
    cSourceLocation where;

    bool Is(Kind k, const char* t) const { return kind == k && text == t; }
    bool IsPunct(const char* p) const { return Is(Kind::Punct, p); }
    // Keywords are matched without regard to case, as resource scripts do.
    bool IsKeyword(const char* word) const;
};

class cLexer {
public:
    explicit cLexer(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

    // Tokens of a file and of everything it includes, ended by an End token.
    // Throws cCompileError at the first error.
    std::vector<cToken> ReadFile(const std::string& path);
    // The same for text already in memory; `name` is used in messages.
    std::vector<cToken> ReadText(const std::string& name, const std::string& text);
    // The bytes of a file that a statement names (a picture), found as an
    // included file is: beside the file of `where`, then in the include
    // directories. Throws cCompileError when it cannot be found or read.
    std::vector<uint8_t> ReadNamedFile(const cSourceLocation& where, const std::string& name);
    // Every file read so far, for the build's dependency list.
    const std::set<std::string>& FilesRead() const { return filesRead_; }

private:
    struct cState;
    void Scan(cState& s, std::vector<cToken>& out);
    void Directive(cState& s, std::vector<cToken>& out);
    void Include(cState& s, const std::string& name, std::vector<cToken>& out);
    void Emit(const cToken& token, std::vector<cToken>& out, std::set<std::string>& expanding) const;
    std::string FindInclude(const std::string& from, const std::string& name, const cSourceLocation& where,
                            const char* what = "included file") const;

    std::vector<std::string> includeDirs_;
    std::map<std::string, std::vector<cToken>> macros_;
    std::set<std::string> filesRead_;
    int depth_ = 0;
};
