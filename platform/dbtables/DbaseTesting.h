// Test support for code that reads or writes dBASE and Paradox tables:
// the fixtures that other programs wrote, and a table as python3-dbfread
// or pxlib, readers nobody here wrote, read it.
#pragma once

#include "platform/dbtables/Tables.h"
#include "platform/ksutil/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace dbtables::test {

using Rows = std::vector<std::vector<std::string>>;

inline const std::filesystem::path kFixtures = KESTREL_DBTABLES_FIXTURES;

// A text of the program's character set in UTF-8, as the outside reader prints it.
inline std::string Utf8(const std::string& ansi)
{
    std::string out;
    for (char c : ansi) {
        char32_t u = UtilAnsiToUnicode(uint8_t(c));
        if (u < 0x80) {
            out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | u >> 6));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else {
            out.push_back(char(0xE0 | u >> 12));
            out.push_back(char(0x80 | (u >> 6 & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

// The field names, then each record that is not deleted, as texts in
// UTF-8 (dates YYYY-MM-DD, numbers as Python prints them, logicals True
// or False, empty values empty).
inline Rows RowsOf(const std::string& command);

inline Rows TheirRows(const std::filesystem::path& path)
{
    return RowsOf("/usr/bin/python3 '" + (kFixtures / "dbfread-rows.py").string() + "' '" + path.string() + "'");
}

// A Paradox table as pxlib reads it (numbers printed with %.15g), by the
// helper program the tests' build makes beside them.
inline Rows TheirParadoxRows(const std::filesystem::path& path)
{
    return RowsOf("'" + (std::filesystem::current_path() / "pxread-rows").string() + "' '" + path.string() + "'");
}

// The rows a program prints, cells ended by 0x1F and rows by 0x1E.
inline Rows RowsOf(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_TRUE(pipe);
    std::string out;
    char buffer[4096];
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    Rows rows;
    size_t start = 0;
    for (size_t end; (end = out.find('\x1e', start)) != std::string::npos; start = end + 1) {
        rows.emplace_back();
        std::string line = out.substr(start, end - start);
        size_t from = 0;
        for (size_t cut; (cut = line.find('\x1f', from)) != std::string::npos; from = cut + 1)
            rows.back().push_back(line.substr(from, cut - from));
        rows.back().push_back(line.substr(from));
    }
    return rows;
}

// A table a reader must refuse: its bytes, the fault and words of the problem.
struct Refusal {
    const char* what;
    std::string bytes;
    Fault fault;
    const char* words;
};

// Opening each one's bytes as the table at `path` fails with its fault,
// and the problem names the file and says its words.
template <typename Table>
void ExpectRefused(const std::filesystem::path& path, const std::vector<Refusal>& refusals)
{
    for (const Refusal& r : refusals) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << r.bytes;
        Problem problem;
        EXPECT_FALSE(Table::Open(path, problem)) << r.what;
        EXPECT_EQ(problem.fault, r.fault) << r.what << ": " << problem.text;
        EXPECT_NE(problem.text.find(path.string()), std::string::npos) << problem.text;
        EXPECT_NE(problem.text.find(r.words), std::string::npos) << problem.text;
    }
}

// A dBASE III table made here, for what no writer makes on purpose.
struct Made {
    uint8_t version = 0x03;
    uint8_t driver = 0x01;
    uint8_t encrypted = 0;
    std::vector<std::tuple<std::string, char, uint8_t>> fields;
    std::vector<std::string> records;  // each with its deletion flag
    int32_t countOverride = -1;
    int recordSizeChange = 0;

    std::string Bytes() const
    {
        std::string header(32, '\0');
        size_t size = 1;
        for (const auto& f : fields)
            size += std::get<2>(f);
        size = size_t(int(size) + recordSizeChange);
        uint32_t count = countOverride >= 0 ? uint32_t(countOverride) : uint32_t(records.size());
        uint16_t headerSize = uint16_t(32 + 32 * fields.size() + 1);
        header[0] = char(version);
        for (int i = 0; i < 4; ++i)
            header[4 + i] = char(count >> (8 * i));
        header[8] = char(headerSize), header[9] = char(headerSize >> 8);
        header[10] = char(size), header[11] = char(size >> 8);
        header[15] = char(encrypted);
        header[29] = char(driver);
        for (const auto& [name, type, length] : fields) {
            std::string d(32, '\0');
            name.copy(d.data(), std::min<size_t>(name.size(), 11));
            d[11] = type;
            d[16] = char(length);
            header += d;
        }
        header.push_back('\x0D');
        for (const std::string& r : records)
            header += r;
        return header;
    }
};

}  // namespace dbtables::test
