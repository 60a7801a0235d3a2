// Makes the label-type file that ships with the program from its readable
// table (resources/label-types.txt), through the program's own writer of
// that file. Usage: kestrel-labeltypes <table> <label-type file>
// A line that cannot be read, or a sheet whose labels do not fit its paper,
// stops the build naming the line.
#include "labels/Constants.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a label-type file from a text table with one type per line and ten cells parted by '|'.
// For each line main calls Split for the cells, then TypeOf, which reads them through PaperOf,
// Pair and Number, works out the right and bottom margins in inches and checks the fit. A type
// that passes is stored under the name in the first cell. The first line that fails ends the run
// with exit status 1 and a message giving the table, the line number and the reason.
struct Sheet {
    double width, height;  // inches
};

// The carriage return is dropped from the end, so the last cell of a line ended CR LF still
// compares equal to "oval". Text of blanks and tabs alone gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    // An empty cell between two separators is kept, but nothing follows a closing one: "a||b"
    // gives three parts and "a|b|" gives two.
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(Trimmed(part));
    return parts;
}

// "2-5/8", "5/6", "63.5".
std::optional<double> Number(const std::string& text)
{
    double whole = 0, numerator = 0, denominator = 1;
    char dash = 0, slash = 0;
    std::istringstream in(text);
    if (text.find('/') == std::string::npos) {
        // Asking for the end after trailing blanks refuses "5 mm" instead of reading it as 5.
        if (!(in >> whole) || !(in >> std::ws).eof())
            return std::nullopt;
        return whole;
    }
    // In "2-5/8" this takes the 2 and the dash, and the next read takes 5, '/' and 8, giving
    // 2.625. Without a dash the whole part stays 0.
    if (text.find('-') != std::string::npos && !(in >> whole >> dash))
        return std::nullopt;
    if (!(in >> numerator >> slash >> denominator) || slash != '/' || denominator == 0 || !(in >> std::ws).eof())
        return std::nullopt;
    return whole + numerator / denominator;
}

// "3 x 10", "2-5/8 x 1".
std::optional<std::pair<double, double>> Pair(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, 'x');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> a = Number(parts[0]), b = Number(parts[1]);
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(*a, *b);
}

std::optional<Sheet> PaperOf(const std::string& name)
{
    if (name == "letter")
        return Sheet{8.5, 11.0};
    if (name == "a4")
        return Sheet{210.0 / 25.4, 297.0 / 25.4};
    return std::nullopt;
}

// The type of a table line, or a reason why not.
std::optional<cLabelInfo> TypeOf(const std::vector<std::string>& cells, std::string& why)
{
    // Cells are read by position, so the caller must have checked that there are ten. Cell 0, the
    // name, is left to main.
    const std::optional<Sheet> paper = PaperOf(cells[1]);
    // Zero marks a unit that is neither "in" nor "mm"; the check below refuses it.
    const double unit = cells[2] == "in" ? 1.0 : cells[2] == "mm" ? 1.0 / 25.4 : 0.0;
    const auto count = Pair(cells[3]);
    const auto size = Pair(cells[4]);
    const std::optional<double> left = Number(cells[5]), top = Number(cells[6]), gapAcross = Number(cells[7]),
                                gapDown = Number(cells[8]);
    const bool oval = cells[9] == "oval";
    if (!paper || unit == 0.0 || !count || !size || !left || !top || !gapAcross || !gapDown ||
        (!oval && cells[9] != "rectangle")) {
        why = "a cell cannot be read";
        return std::nullopt;
    }
    // There is one gap fewer than labels. On letter paper, 3 labels of 2.625 inches with a left
    // margin of 0.1875 and gaps of 0.125 leave 8.5 - (0.1875 + 7.875 + 0.25) = 0.1875.
    const double right = paper->width - unit * (*left + count->first * size->first + (count->first - 1) * *gapAcross);
    const double bottom = paper->height - unit * (*top + count->second * size->second + (count->second - 1) * *gapDown);
    // Measures are given to a hundredth of a millimetre.
    if (right < -0.0005 || bottom < -0.0005) {
        why = "the labels do not fit the paper";
        return std::nullopt;
    }
    cLabelInfo type;
    // The order must be that of cLabelInfo::Member, because the loop below uses the index as the
    // member. A margin negative within the tolerance is stored as zero.
    const double inches[cLabelInfo::kMemberCount] = {
        unit * size->first, unit * size->second, unit * *left, std::max(right, 0.0), unit * *top,
        std::max(bottom, 0.0), paper->width, paper->height, unit * *gapDown, unit * *gapAcross};
    for (uint16_t m = 0; m < cLabelInfo::kMemberCount; ++m)
        type.lengths[m] = cLength(inches[m], cLabelInfo::AxisOf(cLabelInfo::Member(m)));
    type.shape = oval ? kLabelShapeOval : kLabelShapeRectangle;
    return type;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrel-labeltypes <table> <label-type file>\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "kestrel-labeltypes: cannot read %s\n", argv[1]);
        return 1;
    }
    // Removed only once the table is open, so an unreadable table leaves the old file in place,
    // and no type of an earlier run stays in the new one.
    std::remove(argv[2]);
    cLabelTypeFile file(argv[2]);
    int number = 0;
    for (std::string line; std::getline(table, line);) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // table.
        ++number;
        if (Trimmed(line).empty() || Trimmed(line)[0] == '#')
            continue;
        const std::vector<std::string> cells = Split(line, '|');
        // This reason stands when neither branch below runs; TypeOf sets its own when it fails.
        std::string why = "it has not ten cells";
        std::optional<cLabelInfo> type;
        if (cells.size() == 10 && cells[0].size() <= kLabelTypeNameMaxLength)
            type = TypeOf(cells, why);
        else if (cells.size() == 10)
            why = "the name is longer than a label type's name may be";
        // Store runs only for a type that was read, so a type present in the message below means
        // that storing failed.
        if (!type || !file.Store(cString(cells[0].c_str()), *type, false)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, type ? "the type cannot be stored" : why.c_str());
            return 1;
        }
    }
    return 0;
}
