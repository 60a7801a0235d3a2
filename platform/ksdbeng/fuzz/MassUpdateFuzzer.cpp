// The mass update held alone against the same update shared. Each input
// makes a few records and an update spec of one to three programs, read
// from its bytes; both databases get the records and run the spec, the one
// held alone in one SQL statement where it can be, the shared one record by
// record. A record left differently by the two, or a crash, a hang or a
// sanitizer report, is a fault.
#include "platform/ksdbeng/programs/MassUpdateTesting.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sample {
    eng::updates::Column column;
    std::vector<const char*> values;  // as a user types them
};

// The fields, and the values their records take: empty ones, the limits
// of each type, numbers of 15 digits and money near its limit.
const std::vector<Sample>& Samples()
{
    using namespace eng::fieldtype;
    static const std::vector<Sample> samples = {
        {{"Amount", kNumber}, {"", "0", "1", "-1", "7919", "2.5", "0.1", "123456789012345", "-0.0001", "1e10"}},
        {{"Fixed", kNumber, 2}, {"", "0", "-2", "0.125", "99999999999999", "1.005", "7919"}},
        {{"Price", kMoney}, {"", "0", "2", "1000", "1500.55", "-3.25", "0.0001", "99999999999999", "-0.005"}},
        {{"Cost", kMoney}, {"", "1", "12345678901.2345", "-7"}},
        {{"Hired", kDate}, {"", "3/5/1994", "12/31/9999", "2/29/2000", "1/1/1600"}},
        {{"Start", kTime}, {"", "0:00", "9:30", "23:59:59", "12:00 PM", "0:00:01"}},
        {{"Active", kYesNo}, {"", "yes", "no"}},
        {{"Note", kText}, {"", "abc", "5", "1.5", "yes", "3/5/1994", "9:30", "-12", "65", "$1,234.50", " 0.1"}},
    };
    return samples;
}

const char* const kLiterals[] = {"0",   "1",   "5",    "65",    ".1",   "1.1",  "0.5",    "40000196935577",
                                 "123456789012345", "0.0001", "100000000000000", "3", "1440", "86400",
                                 "727992", "\"\"", "\"x\"", "\"12\"", "\"yes\"", "\"3/5/94\"", "\"9:30\"",
                                 "@D(\"3/5/1994\")", "@T(\"9:30\")"};
const char* const kOperators[] = {" + ", " - ", " * ", " / "};
const char* const kComparisons[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
const char* const kFunctions[] = {"@ROUND(", "@INT(", "@ABS(", "@SGN(", "@STR(", "@TONUMBER(", "@TOMONEY(",
                                  "@TODATE(", "@TOTIME(", "@TOYESNO(", "@LEN(", "@NUM(", "@SQRT("};

// Reads the input's bytes in turn; past the end every byte is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    bool Left() const { return at_ < size_; }
    template <size_t n>
    const char* Pick(const char* const (&choices)[n])
    {
        return choices[Next() % n];
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::string FieldOf(Bytes& bytes)
{
    return "[" + Samples()[bytes.Next() % Samples().size()].column.name + "]";
}

// A number of up to 15 digits with a point somewhere.
std::string NumberOf(Bytes& bytes)
{
    std::string digits;
    for (int count = 1 + bytes.Next() % 15; count > 0; --count)
        digits.push_back(char('0' + bytes.Next() % 10));
    size_t point = bytes.Next() % (digits.size() + 1);
    return point == digits.size() ? digits : digits.insert(point, ".");
}

std::string Expression(Bytes& bytes, int depth)
{
    uint8_t choice = bytes.Left() && depth < 6 ? bytes.Next() % 10 : bytes.Next() % 3;
    switch (choice) {
    case 0:
        return FieldOf(bytes);
    case 1:
        return bytes.Pick(kLiterals);
    case 2:
        return NumberOf(bytes);
    case 3:
    case 4:
    case 5:
        return "(" + Expression(bytes, depth + 1) + bytes.Pick(kOperators) + Expression(bytes, depth + 1) + ")";
    case 6:
        return "-" + Expression(bytes, depth + 1);
    case 7: {
        std::string call = bytes.Pick(kFunctions) + Expression(bytes, depth + 1);
        std::string name = call.substr(0, call.find('('));
        if (name == "@ROUND" || name == "@STR")
            call += ", " + std::to_string(bytes.Next() % 6);
        return call + ")";
    }
    case 8:
        return "(" + Expression(bytes, depth + 1) + bytes.Pick(kComparisons) + Expression(bytes, depth + 1) + ")";
    default:
        return FieldOf(bytes) + bytes.Pick(kOperators) + Expression(bytes, depth + 1);
    }
}

// A value for the program's own field, a condition choosing it, or an
// assignment to its own or another field.
std::string Program(Bytes& bytes)
{
    switch (bytes.Next() % 5) {
    case 0:
        return "IF " + Expression(bytes, 1) + " THEN " + Expression(bytes, 1);
    case 1:
        return "IF " + Expression(bytes, 1) + " THEN " + Expression(bytes, 1) + " ELSE " + Expression(bytes, 1);
    case 2:
        return FieldOf(bytes) + " = " + Expression(bytes, 1);
    default:
        return Expression(bytes, 0);
    }
}

struct Run {
    fs::path directory;
    std::unique_ptr<eng::updates::Twins> twins;
    size_t compared = 0;      // updates the whole-spec check let run, both ways
    size_t oneStatement = 0;  // of them, held alone in one statement
};

Run& State()
{
    static Run run;
    return run;
}

void Report(const std::vector<std::vector<std::string>>& records,
            const std::vector<std::pair<size_t, std::string>>& programs, const eng::updates::Outcome& held,
            const eng::updates::Outcome& shared)
{
    std::cerr << "Held alone and shared, the update left different records.\n";
    for (const auto& [field, text] : programs)
        std::cerr << "program of " << Samples()[field].column.name << ": " << text << "\n";
    for (const auto& record : records) {
        std::cerr << "record:";
        for (const std::string& typed : record)
            std::cerr << " '" << typed << "'";
        std::cerr << "\n";
    }
    std::cerr << "held alone: ";
    PrintTo(held, &std::cerr);
    std::cerr << "\nshared: ";
    PrintTo(shared, &std::cerr);
    std::cerr << "\n";
}

void End()
{
    std::cerr << State().compared << " updates compared, " << State().oneStatement
              << " of them one statement held alone\n";
    State().twins.reset();
    std::error_code ignored;
    fs::remove_all(State().directory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/kestrel-massupdate-XXXXXX";
    if (!::mkdtemp(pattern) || eng::EngStartup() != 0)
        std::abort();
    State().directory = pattern;
    std::vector<eng::updates::Column> columns;
    for (const Sample& sample : Samples())
        columns.push_back(sample.column);
    State().twins = std::make_unique<eng::updates::Twins>(State().directory.string(), columns);
    if (!State().twins->Ready())
        std::abort();
    std::atexit(End);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes bytes(data, size);
    std::vector<std::vector<std::string>> records(1 + bytes.Next() % 4);
    for (auto& record : records)
        for (const Sample& sample : Samples())
            record.push_back(sample.values[bytes.Next() % sample.values.size()]);
    std::vector<std::pair<size_t, std::string>> programs;
    for (int count = 1 + bytes.Next() % 3; count > 0; --count) {
        size_t field = bytes.Next() % Samples().size();
        std::string text = Program(bytes);
        bool taken = false;
        for (const auto& program : programs)
            taken = taken || program.first == field;
        if (!taken)
            programs.emplace_back(field, text);
    }
    eng::updates::Twins& twins = *State().twins;
    if (twins.Fill(records) != 0)
        std::abort();
    auto [held, shared] = twins.Run(programs);
    if (held.check == 0) {
        ++State().compared;
        State().oneStatement += !twins.HeldWalked();
    }
    if (!(held == shared)) {
        Report(records, programs, held, shared);
        std::abort();
    }
    return 0;
}
