// IMPWKS, the worksheet import filter: Lotus 1-2-3 release 2 (format 10,
// WKS and WK1, and the WKS of the works-type packages), release 3 (11, WK3)
// and Excel 2.1, 3 and 4 (12 to 14) worksheets through the filter protocol.
// The header row names the used range's columns by their letters ("A" ...
// "IV"), each a text column; row n is the sheet's row n - 1, its fields the
// row's cells from the range's first column on, a cell missing before a
// later one a single space, nothing after the row's last cell. The rows end
// with the last one holding a cell that is not blank.
//
// Numbers come as their shortest decimal text, dates as yyyy/mm/dd and
// times as hh:mm:ss, by each cell's number format. The sheet is read whole
// when it opens, so any row is reached at once.
//
// State: one open sheet at a time (the library's), from IMOPENIMPFILE to
// IMCLOSEIMPFILE.
#include "dbfilters/IMPWKS/SheetReader.h"
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/ksimpexp/FilterExports.h"

#include <array>
#include <memory>

KS_IMPORT_FILTER_EXPORTS

namespace {

using namespace impexp;

const std::array<FormatInfo, 5> kFormats = {{
    {"Lotus123 2.1  (*.wks)", format::kWks, 1, false, {"WKS", "WK1"}},
    {"Lotus123 3.x  (*.wk3)", format::kWk3, 1, false, {"WK3"}},
    {"Excel 2.1  (*.xls)", format::kExcel2, 1, false, {"XLS"}},
    {"Excel 3    (*.xls)", format::kExcel3, 1, false, {"XLS"}},
    {"Excel 4    (*.xls)", format::kExcel4, 1, false, {"XLS"}},
}};

std::unique_ptr<impwks::Sheet> open;

std::unique_ptr<impwks::Sheet> ReadAs(ImportContext& context)
{
    if (!filterkit::Serves(kFormats, context.format)) {
        context.problem = Problem(context.source, "format " + std::to_string(context.format) + " is not read here");
        return nullptr;
    }
    auto sheet = std::make_unique<impwks::Sheet>();
    return impwks::ReadSheet(context.source, context.format, *sheet, context.problem) ? std::move(sheet) : nullptr;
}

// Column 0 is "A", 25 "Z", 26 "AA", 255 "IV".
std::string ColumnName(uint32_t column)
{
    std::string name;
    if (column / 26 != 0)
        name.push_back(char('A' + (column / 26 - 1) % 26));
    name.push_back(char('A' + column % 26));
    return name;
}

int16_t HeaderRow(ImportContext& context)
{
    context.row.clear();
    context.types.clear();
    if (open->passwordProtected) {
        context.problem = Problem(context.source, "is protected by a password");
        return result::kPasswordProtected;
    }
    for (int32_t c = std::max(open->firstColumn, 0); c <= open->lastColumn; ++c)
        context.row.push_back(ColumnName(uint32_t(c)));
    if (context.row.empty())
        context.row.push_back("empty");
    context.types.assign(context.row.size(), column::kText);
    return result::kOk;
}

int16_t Row(ImportContext& context)
{
    context.row.clear();
    context.types.clear();
    if (context.wantedRow > open->RowCount()) {
        context.knownRows = open->RowCount();
        return result::kEndOfData;
    }
    context.currentRow = context.wantedRow;
    auto cells = open->cells.find(context.wantedRow - 1);
    if (cells == open->cells.end())
        return result::kOk;
    uint32_t next = uint32_t(std::max(open->firstColumn, 0));
    for (const auto& [column, text] : cells->second) {
        for (; next < column; ++next)
            context.row.push_back(" ");
        context.row.push_back(text);
        next = std::max(next, column + 1);
    }
    return result::kOk;
}

}  // namespace

KS_SILENT_FILTER_EXPORTS(kFormats, ImportContext, 1)

int16_t IMHANDLESOURCEFILE(ImportContext* context)
{
    return ReadAs(*context) ? 1 : 0;
}

int16_t IMOPENIMPFILE(ImportContext* context)
{
    open = ReadAs(*context);
    if (!open)
        return result::kBadFile;
    context->knownRows = open->RowCount();
    return result::kOk;
}

int16_t IMFILTERFILE(ImportContext* context)
{
    if (!open)
        return result::kBadFile;
    if (context->firstCall) {
        context->wantedRow = 0;
        context->currentRow = 0;
        return HeaderRow(*context);
    }
    return Row(*context);
}

KS_IMPORT_FILTER_CLOSING(open)
