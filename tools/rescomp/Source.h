// Source positions and compile errors of the resource compiler. Every
// message names the file and line it is about, as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct cSourceLocation {
    std::string file;
    int line = 0;

    std::string Text() const { return file + ":" + std::to_string(line); }
};

// Thrown for an error that ends the reading of a source file.
class cCompileError : public std::runtime_error {
public:
    cCompileError(const cSourceLocation& where, const std::string& message)
        : std::runtime_error(where.Text() + ": " + message), where_(where)
    {
    }
    const cSourceLocation& where() const { return where_; }

private:
    cSourceLocation where_;
};

// The messages of one compilation, in the order they were found.
class cDiagnostics {
public:
    void Error(const cSourceLocation& where, const std::string& message)
    {
        messages_.push_back(where.Text() + ": " + message);
    }
    void Add(const cCompileError& error) { messages_.push_back(error.what()); }
    bool HasErrors() const { return !messages_.empty(); }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};
