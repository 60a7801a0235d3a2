// rescomp: compiles resource scripts into one resource pack.
//
//   rescomp -o <pack> [-d <depfile>] [-I <dir>]... <source>...
//
// Errors go to standard error as "file:line: message", and the exit status
// is 1; no pack is left behind then, so the build cannot use a stale one.
#include "tools/rescomp/Compiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Reads the command line into an output, an optional dependency file, include folders and sources,
// hands every source to one compiler, and writes the pack once Finish succeeds. A failed compile
// or a failed write of the pack removes the output. The dependency file comes after the pack,
// built from the files the compiler reports as read. The exit status is 2 for a bad command line,
// 1 for a failure and 0 for success.
int Usage()
{
    std::cerr << "usage: rescomp -o <pack> [-d <depfile>] [-I <dir>]... <source>...\n";
    return 2;
}

std::string Escaped(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Writes beside the target and renames over it, so a failed write does not touch the file at path.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, which flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string output, depfile;
    std::vector<std::string> includeDirs, sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without a value, fails this test and falls to the next branch, so
        // "rescomp -o" ends in the usage text.
        if ((arg == "-o" || arg == "-d" || arg == "-I") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "-o")
                output = value;
            else if (arg == "-d")
                depfile = value;
            else
                includeDirs.push_back(value);
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            sources.push_back(arg);
        }
    }
    if (output.empty() || sources.empty())
        return Usage();

    cResourceCompiler compiler(includeDirs);
    for (const auto& source : sources)
        compiler.AddFile(source);
    cResourcePack pack;
    std::error_code ec;
    if (!compiler.Finish(pack)) {
        for (const auto& message : compiler.Diagnostics().Messages())
            std::cerr << message << "\n";
        // With an error_code the removal does not throw, and an output that was never there is no
        // trouble.
        fs::remove(output, ec);
        return 1;
    }
    if (!WriteFile(output, EncodePack(pack))) {
        std::cerr << output << ": cannot be written\n";
        fs::remove(output, ec);
        return 1;
    }
    if (!depfile.empty()) {
        std::ofstream deps(depfile, std::ios::trunc);
        deps << Escaped(fs::absolute(output).lexically_normal().string()) << ":";
        for (const auto& file : compiler.FilesRead())
            deps << " \\\n  " << Escaped(file);
        deps << "\n";
        if (!deps) {
            std::cerr << depfile << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
