// The worksheet writers of the worksheet export filter: Lotus WKS (format
// 10) and WK3 (11), Excel BIFF2 (12), BIFF3 (13) and BIFF4 (14), each
// writing its exact record sequence: the header records, one cell per
// field of each record, the end record.
//
// A writer holds at most 256 columns; the filter gives it no more. Texts
// are cut to 255 characters. Dates are worksheet day serials.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace expwks {

constexpr size_t kMaxColumns = 256;
constexpr size_t kMaxText = 255;

// A record body as it is built, little-endian.
struct Body {
    std::vector<uint8_t> bytes;
    Body& B(uint8_t v);
    Body& W(uint16_t v);
    Body& D(uint32_t v);
    Body& F(double v);
    Body& S(const std::string& text);
};

class cSheetWriter {
public:
    // Null for a format no writer writes.
    static std::unique_ptr<cSheetWriter> Make(uint16_t format);
    virtual ~cSheetWriter();

    bool Create(const std::filesystem::path& path);
    bool Failed() const { return failed_; }

    // The header records, for the fields' engine types and the record count.
    virtual void Header(const std::vector<uint16_t>& types, uint32_t count) = 0;
    // A label cell; false when a character of it became '?' in a format
    // that keeps its texts in the DOS page.
    virtual bool Text(std::string text) = 0;
    // A number cell of a field of the type.
    virtual void Number(double value, uint16_t type) = 0;
    virtual void Date(int64_t serial) = 0;
    virtual void End() = 0;

    void NextField() { ++column_; }
    void NextRecord()
    {
        column_ = 0;
        ++row_;
    }

protected:
    void Put(uint16_t opcode, const Body& body);
    uint16_t column_ = 0;
    uint16_t row_ = 0;

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace expwks
