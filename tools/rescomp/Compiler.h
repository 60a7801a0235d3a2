// cResourceCompiler: reads resource scripts into one resource pack.
//
// A script is a sequence of statements:
//   STRINGTABLE [GROUP g] [EXACT] BEGIN number "text" ... END
//   name DIALOG x, y, cx, cy  [STYLE/CAPTION/FONT]  BEGIN controls END
//   name COMMANDMENU | TOOLLAYOUT | DEFAULTS | COLOURLIST | PATTERNLIST | NAMELIST
//        | ACCELERATORS  BEGIN ... END
//   name RCDATA [SIZE n] BEGIN data END
//   name BITMAP "file"      the file's bytes (a PNG or BMP picture) as type 2,
//                           found beside the script or in an include directory
//   name CURSOR "file" HOTSPOT x, y          type 1: the hot spot (two words),
//                           then the picture's bytes (PNG), found as bitmaps are
//   name type [SIZE n] BEGIN data END        (a numeric or named custom type)
// (the statements' bodies are described where they are parsed: Dialog.h,
// Layouts.h, DataBlock.h). A name is a number from 1 to 65535 or a word.
//
// Strings are keyed by (group, number); a table without GROUP holds plain
// identifiers, group -1. A plain lookup of n that finds no plain string
// takes the pair whose group and number add up to n, so two pairs with the
// same sum, or a pair whose sum is a plain identifier, are refused, unless
// the pair's table is EXACT: its strings are then reached by their pair only.
//
// Errors are collected per file: a syntax error ends the reading of its
// file; the checks across files (duplicate resources and strings, strings
// whose group and number add up to the same identifier) run in `Finish`.
#pragma once

#include "platform/kssclutl/ResourcePack.h"
#include "tools/rescomp/Lexer.h"
#include "tools/rescomp/Source.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class cScript;

class cResourceCompiler {
public:
    explicit cResourceCompiler(std::vector<std::string> includeDirs = {});

    void AddFile(const std::string& path);
    void AddText(const std::string& name, const std::string& text);
    // Runs the checks across all sources and, when nothing failed, fills
    // `pack`; answers whether the compilation succeeded.
    bool Finish(cResourcePack& pack);

    const cDiagnostics& Diagnostics() const { return diagnostics_; }
    const std::set<std::string>& FilesRead() const { return lexer_.FilesRead(); }

private:
    struct cPlacedString {
        cPackString string;
        cSourceLocation where;
    };
    struct cPlacedResource {
        std::vector<uint8_t> bytes;
        cSourceLocation where;
    };

    void Compile(std::vector<cToken> tokens);
    void Statement(cScript& script);
    void StringTable(cScript& script);
    void AddResource(const cResourceId& id, std::vector<uint8_t> bytes, const cSourceLocation& where);
    void CheckSums();

    cLexer lexer_;
    cDiagnostics diagnostics_;
    std::map<cResourceId, cPlacedResource> resources_;
    std::map<std::pair<int16_t, uint16_t>, cPlacedString> strings_;
};
