// Feeds arbitrary bytes to the stored report reader as the blocks of an
// older report: the stored-reports table, the options record, the derived
// record, and the column specification and heading texts of five fields.
// Refusing a block is the reader's right; a crash, a read past a block, a
// leak or an exception is a fault, and so is a refusal that names no block.
//
// Input: four parts, each a 16-bit length and its bytes (table, options,
// derived, heading texts), then the column specification texts; texts are
// separated by NUL bytes. An empty table part stands for a table of one
// report "R" whose links name the other parts.
#include "reports/StoredReportFixture.h"

#include <cstdlib>
#include <string>

namespace {

using namespace storedfixture;

constexpr uint32_t kHeadings = 5, kSpecs = 10, kDerived = 20, kOptions = 30;

struct Input {
    const uint8_t* data;
    size_t size;

    Bytes Part()
    {
        if (size < 2)
            return TakeRest();
        const size_t length = std::min<size_t>(data[0] | data[1] << 8, size - 2);
        Bytes part(data + 2, data + 2 + length);
        data += 2 + length;
        size -= 2 + length;
        return part;
    }
    Bytes TakeRest()
    {
        Bytes rest(data, data + size);
        size = 0;
        return rest;
    }
};

std::vector<std::string> Texts(const Bytes& bytes, size_t count)
{
    std::vector<std::string> texts(count);
    size_t i = 0;
    for (const uint8_t byte : bytes) {
        if (byte == 0) {
            if (++i == count)
                break;
        } else {
            texts[i].push_back(char(byte));
        }
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input{data, size};
    cMemorySource source;
    source.fields = {{1, "Name"}, {2, "Company"}, {3, "City"}, {4, "State"}, {5, "Salary"}};
    Bytes table = input.Part();
    source.table = table.empty() ? Table(kHeadings, {{"R", 0, kSpecs, kDerived, kOptions}}) : table;
    source.blocks[kOptions] = input.Part();
    source.blocks[kDerived] = input.Part();
    source.fieldTexts[kHeadings] = Texts(input.Part(), source.fields.size());
    source.fieldTexts[kSpecs] = Texts(input.TakeRest(), source.fields.size());

    ParseTolva reader(source);
    std::vector<std::string> names = reader.ReportNames(1);
    names.push_back("R");
    for (const std::string& name : names) {
        const eng::Status status = reader.ReadStoredReport(name);
        if (status == storedreport::kStoredReportDamaged && reader.Problem() == StoredReportProblem::None)
            std::abort();
        for (const cStoredColumn& column : reader.Columns())
            if (!column.IsDerived() && (column.fieldId < 1 || column.fieldId > 5))
                std::abort();
    }
    return 0;
}
