// The scanner and preprocessor of resource sources. Each top-level file
// starts with no macros; an included file shares the macros of its includer.
#include "tools/rescomp/Lexer.h"

#include "tools/rescomp/Codepage.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 16;
// Tried in order, first match wins, so a longer sign must stand before one that is its beginning.
// A single "." is not a token.
const char* const kPuncts[] = {"..", ",", "|", "&", "+", "-", "*", "/", "(", ")", "{", "}", "=", "~"};

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Gives -1 for other characters, including the '\0' that Peek returns past the end, so digit loops
// stop there by themselves.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool LoadText(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are, which ReadNamedFile needs. A carriage return left
    // in a source is skipped as white space.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

// The word must be given in upper case, as only the token's text is converted. Both must end
// together: "KEYS" does not match KEY.
bool cToken::IsKeyword(const char* word) const
{
    if (kind != Kind::Identifier)
        return false;
    size_t i = 0;
    for (; word[i] && i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return word[i] == 0 && i == text.size();
}

// The position within one text. It refers to that text without copying it, so the string must
// outlive the state. lineStart stays true through white space and comments, which lets a directive
// be indented.
struct cLexer::cState {
    std::string name;
    const std::string& text;
    size_t pos = 0;
    int line = 1;
    bool lineStart = true;

    cSourceLocation Where() const { return {name, line}; }
    bool AtEnd() const { return pos >= text.size(); }
    // Past the end this gives '\0', so looking ahead needs no bounds check. A NUL in the source
    // looks the same, so loops that must stop at the end ask AtEnd.
    char Peek(size_t ahead = 0) const { return pos + ahead < text.size() ? text[pos + ahead] : '\0'; }
    [[noreturn]] void Fail(const std::string& message) const { throw cCompileError(Where(), message); }

    // One character of a quoted literal, escapes and UTF-8 resolved.
    void LiteralChar(char quote, std::string& out, bool asciiOnly)
    {
        char c = Peek();
        // A literal cannot run over the end of its line.
        if (c == '\n' || AtEnd())
            Fail(quote == '"' ? "unterminated string" : "unterminated character literal");
        if (c == '\\') {
            char e = Peek(1);
            // Skips the backslash and the letter before the switch, so that the \x case finds its
            // digits at the current position.
            pos += 2;
            switch (e) {
            case '\\': out += '\\'; return;
            case '"': out += '"'; return;
            case '\'': out += '\''; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case '0': out += '\0'; return;
            case 'x': {
                int hi = HexValue(Peek()), lo = HexValue(Peek(1));
                // Exactly two digits are read, so \xE9f is the byte E9 followed by "f".
                if (hi < 0 || lo < 0)
                    Fail("\\x takes exactly two hexadecimal digits");
                pos += 2;
                out += char(hi * 16 + lo);
                return;
            }
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
        char32_t cp = 0;
        if (!DecodeUtf8(text, pos, cp))
            Fail("the source is not valid UTF-8");
        // Applies to characters written directly; an escape such as '\xE9' has returned above and
        // is accepted.
        if (asciiOnly && cp >= 0x80)
            Fail("a non-ASCII character has no code outside a code page; write its code as a number");
        if (!AppendWindows1252(cp, out))
            Fail("the character U+" + [cp] {
                std::ostringstream hex;
                hex << std::hex << std::uppercase << uint32_t(cp);
                return hex.str();
            }() + " has no Windows-1252 code");
    }
};

std::vector<cToken> cLexer::ReadFile(const std::string& path)
{
    std::string text;
    if (!LoadText(path, text))
        throw cCompileError({path, 0}, "cannot read the file");
    // The absolute, normalised form gives "a/../b.rc" and "b.rc" the same entry.
    filesRead_.insert(fs::absolute(path).lexically_normal().string());
    return ReadText(path, text);
}

std::vector<cToken> cLexer::ReadText(const std::string& name, const std::string& text)
{
    macros_.clear();
    std::vector<cToken> out;
    cState s{name, text};
    Scan(s, out);
    // Closes the list with a default token at the last line, so that an error about a missing END
    // has a place to point to. Included files and macro bodies go through Scan directly and add
    // none.
    cToken end;
    end.where = s.Where();
    out.push_back(end);
    return out;
}

void cLexer::Scan(cState& s, std::vector<cToken>& out)
{
    std::set<std::string> expanding;
    while (!s.AtEnd()) {
        char c = s.Peek();
        // Must come before the white-space test, which would also match a newline and lose the
        // line count.
        if (c == '\n') {
            ++s.line;
            ++s.pos;
            s.lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++s.pos;
            continue;
        }
        if (c == '/' && s.Peek(1) == '/') {
            while (!s.AtEnd() && s.Peek() != '\n')
                ++s.pos;
            continue;
        }
        if (c == '/' && s.Peek(1) == '*') {
            cSourceLocation start = s.Where();
            s.pos += 2;
            while (!(s.Peek() == '*' && s.Peek(1) == '/')) {
                if (s.AtEnd())
                    throw cCompileError(start, "unterminated comment");
                if (s.Peek() == '\n')
                    ++s.line;
                ++s.pos;
            }
            s.pos += 2;
            continue;
        }
        // A "#" after a token on the same line is not a directive and ends up as an unexpected
        // character.
        if (c == '#' && s.lineStart) {
            Directive(s, out);
            continue;
        }
        s.lineStart = false;

        cToken t;
        t.where = s.Where();
        if (IsIdentStart(c)) {
            size_t start = s.pos;
            while (IsIdentChar(s.Peek()))
                ++s.pos;
            t.kind = cToken::Kind::Identifier;
            t.text = s.text.substr(start, s.pos - start);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            t.kind = cToken::Kind::Number;
            int base = 10;
            if (c == '0' && (s.Peek(1) == 'x' || s.Peek(1) == 'X')) {
                base = 16;
                s.pos += 2;
            }
            size_t digits = 0;
            // Stops at the first character that is no digit of the base; a leading 0 does not mean
            // octal, so 010 is 10. Checking the limit after each digit keeps the value from
            // growing beyond one digit over 32 bits.
            for (int d; (d = HexValue(s.Peek())) >= 0 && d < base; ++s.pos, ++digits) {
                t.value = t.value * base + d;
                if (t.value > 0xFFFFFFFFLL)
                    s.Fail("the number is too large");
            }
            // Can happen only after 0x, since a decimal number is entered on a digit.
            if (digits == 0)
                s.Fail("a hexadecimal number needs digits after 0x");
            if (s.Peek() == 'L' || s.Peek() == 'l') {
                t.isLong = true;
                ++s.pos;
            }
            // Refuses "12abc" instead of splitting it into a number and a name.
            if (IsIdentChar(s.Peek()))
                s.Fail("unexpected character '" + std::string(1, s.Peek()) + "' in a number");
        } else if (c == '"') {
            t.kind = cToken::Kind::String;
            ++s.pos;
            for (;;) {
                // Must be tested before the closing quote: a doubled quote inside a string stands
                // for one quote, so "a""b" is one string and not two.
                if (s.Peek() == '"' && s.Peek(1) == '"') {
                    t.text += '"';
                    s.pos += 2;
                } else if (s.Peek() == '"') {
                    ++s.pos;
                    break;
                } else {
                    s.LiteralChar('"', t.text, false);
                }
            }
        } else if (c == '\'') {
            ++s.pos;
            std::string ch;
            s.LiteralChar('\'', ch, true);
            if (s.Peek() != '\'')
                s.Fail("a character literal holds one character");
            ++s.pos;
            t.kind = cToken::Kind::Number;
            // Without the cast, '\xE9' could become negative instead of 233.
            t.value = static_cast<unsigned char>(ch[0]);
        } else {
            for (const char* p : kPuncts) {
                if (s.text.compare(s.pos, std::char_traits<char>::length(p), p) == 0) {
                    t.kind = cToken::Kind::Punct;
                    t.text = p;
                    break;
                }
            }
            if (t.kind != cToken::Kind::Punct)
                s.Fail("unexpected character '" + std::string(1, c) + "'");
            s.pos += t.text.size();
        }
        Emit(t, out, expanding);
    }
}

void cLexer::Emit(const cToken& token, std::vector<cToken>& out, std::set<std::string>& expanding) const
{
    auto macro = token.kind == cToken::Kind::Identifier ? macros_.find(token.text) : macros_.end();
    // A name being expanded is passed on as it stands, which ends recursion: after "#define A A" a
    // use of A yields one A.
    if (macro == macros_.end() || expanding.count(token.text)) {
        out.push_back(token);
        return;
    }
    expanding.insert(token.text);
    for (cToken t : macro->second) {
        t.where = token.where;  // messages point at the use, not the definition
        Emit(t, out, expanding);
    }
    // Taken out again so that a later use of the same name is expanded too.
    expanding.erase(token.text);
}

void cLexer::Directive(cState& s, std::vector<cToken>& out)
{
    cSourceLocation where = s.Where();
    size_t end = s.text.find('\n', s.pos);
    if (end == std::string::npos)
        end = s.text.size();
    std::string line = s.text.substr(s.pos + 1, end - s.pos - 1);
    // Stops at the newline without taking it, so that Scan counts the line and sets lineStart
    // again.
    s.pos = end;

    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
    };
    auto word = [&] {
        skipSpace();
        size_t start = i;
        while (i < line.size() && IsIdentChar(line[i]))
            ++i;
        return line.substr(start, i - start);
    };
    std::string directive = word();
    if (directive == "include") {
        skipSpace();
        char close = i < line.size() && line[i] == '<' ? '>' : '"';
        size_t stop = i < line.size() ? line.find(close, i + 1) : std::string::npos;
        if (i >= line.size() || (line[i] != '"' && line[i] != '<') || stop == std::string::npos)
            throw cCompileError(where, "#include needs a file name in quotes");
        Include(s, line.substr(i + 1, stop - i - 1), out);
    } else if (directive == "define") {
        std::string name = word();
        if (name.empty() || !IsIdentStart(name[0]))
            throw cCompileError(where, "#define needs a name");
        // Concerns a "(" directly after the name; in "#define A (1)" the space makes it part of
        // the body.
        if (i < line.size() && line[i] == '(')
            throw cCompileError(where, "macros with parameters are not supported");
        std::string rest = line.substr(i);
        cState body{s.name, rest};
        body.line = where.line;
        // Keeps a "#" in the body from being taken as a directive.
        body.lineStart = false;
        std::vector<cToken> tokens;
        // Scanning the body already expands macros known at this point: after "#define A 1" and
        // "#define B A", a new A leaves B at 1. A name not yet defined is kept and expanded at the
        // use of B. An empty body makes the name vanish where it is used.
        Scan(body, tokens);
        macros_[name] = std::move(tokens);
    } else if (directive == "undef") {
        macros_.erase(word());
    } else if (directive == "pragma") {
        // nothing of ours; kept so that shared headers may carry one
    } else {
        throw cCompileError(where, "unsupported directive #" + directive);
    }
}

void cLexer::Include(cState& s, const std::string& name, std::vector<cToken>& out)
{
    cSourceLocation where = s.Where();
    // The top file is at depth 0, so 16 nested includes pass and the next is refused.
    if (depth_ >= kMaxIncludeDepth)
        throw cCompileError(where, "includes nest too deeply (an include cycle?)");
    std::string path = FindInclude(s.name, name, where);
    std::string text;
    if (!LoadText(path, text))
        throw cCompileError(where, "cannot read the included file " + path);
    filesRead_.insert(fs::absolute(path).lexically_normal().string());
    // Lowers the depth in its destructor, so the count is right again even when the scan below
    // throws.
    struct cDepth {
        int& depth;
        explicit cDepth(int& d) : depth(d) { ++depth; }
        ~cDepth() { --depth; }
    } nested(depth_);
    cState inner{path, text};
    Scan(inner, out);
}

std::vector<uint8_t> cLexer::ReadNamedFile(const cSourceLocation& where, const std::string& name)
{
    const std::string path = FindInclude(where.file, name, where, "file");
    std::string bytes;
    if (!LoadText(path, bytes))
        throw cCompileError(where, "cannot read the file " + path);
    filesRead_.insert(fs::absolute(path).lexically_normal().string());
    // The bytes are passed on unscanned and unconverted, but the file is recorded like the
    // sources.
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string cLexer::FindInclude(const std::string& from, const std::string& name, const cSourceLocation& where,
                                const char* what) const
{
    // The directory of the including file comes first, then the include directories in their given
    // order; the first match wins.
    std::vector<fs::path> dirs{fs::path(from).parent_path()};
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    for (const auto& dir : dirs) {
        std::error_code ec;
        // An absolute name replaces the directory when joined, so it is found as given.
        fs::path candidate = dir / name;
        // With the error code, a directory that cannot be examined counts as "not found" instead
        // of throwing, and the search goes on.
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    throw cCompileError(where, std::string("cannot find the ") + what + " \"" + name + "\"");
}
