// Metafile bits from records.
#include "platform/testkit/MetafileBuilder.h"

namespace testkit {

namespace {

// Assembles Windows metafiles and 24-bit bitmaps in memory. The drawing and create calls turn
// their arguments into 16-bit words and pass them to Record, which appends them to words_ and
// updates the largest record size and the created-object count. Build reads that shared state
// without changing it, so it can be called again after more records. Sizes inside the metafile
// count 16-bit words, not bytes, and multi-byte values are stored low byte first.
void Put32(std::vector<uint8_t>& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

// The first row sets the width for the whole picture, so the rows must be equally long.
std::vector<uint8_t> PackedDib(const std::vector<std::vector<uint32_t>>& rows)
{
    const uint32_t h = uint32_t(rows.size()), w = uint32_t(rows.empty() ? 0 : rows[0].size());
    // Bitmap rows end on a four-byte boundary: a width of 2 gives 6 colour bytes and a stride of
    // 8.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    std::vector<uint8_t> dib;
    Put32(dib, 40);
    Put32(dib, w);
    Put32(dib, h);
    Put32(dib, 1 | 24u << 16);  // planes, bits per pixel
    // Six zero fields bring the header to the 40 bytes it declares; zero compression means plain
    // pixels.
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    // The test runs before the decrement, so the unsigned index goes from the last row to 0 and an
    // empty picture is skipped.
    for (size_t row = rows.size(); row-- > 0;) {
        for (uint32_t color : rows[row]) {
            dib.push_back(uint8_t(color >> 16));  // blue, green, red
            dib.push_back(uint8_t(color >> 8));
            dib.push_back(uint8_t(color));
        }
        dib.resize(dib.size() + (stride - w * 3), 0);
    }
    return dib;
}

std::vector<uint8_t> BitmapFile(const std::vector<std::vector<uint32_t>>& rows)
{
    const std::vector<uint8_t> dib = PackedDib(rows);
    std::vector<uint8_t> file = {'B', 'M'};
    Put32(file, uint32_t(14 + dib.size()));
    Put32(file, 0);
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte bitmap header.
    Put32(file, 14 + 40);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

MetafileBuilder& MetafileBuilder::Record(uint16_t function, std::vector<uint16_t> words)
{
    // The three extra words are the two size words and the function, so two parameters give size
    // 5.
    const uint32_t size = uint32_t(words.size()) + 3;
    largest_ = std::max(largest_, size);
    words_.push_back(uint16_t(size));
    words_.push_back(uint16_t(size >> 16));
    words_.push_back(function);
    words_.insert(words_.end(), words.begin(), words.end());
    const uint8_t kind = uint8_t(function & 0xFF);
    // A create record with another low byte is not counted; Build then needs an explicit object
    // count.
    if (kind == 0xFA || kind == 0xFB || kind == 0xFC || kind == 0xF7 || kind == 0xFF)
        ++created_;  // the create records
    return *this;
}

MetafileBuilder& MetafileBuilder::Point(uint16_t function, int16_t x, int16_t y)
{
    return Record(function, {uint16_t(y), uint16_t(x)});
}

MetafileBuilder& MetafileBuilder::Box(uint16_t function, int16_t l, int16_t t, int16_t r, int16_t b)
{
    return Record(function, {uint16_t(b), uint16_t(r), uint16_t(t), uint16_t(l)});
}

MetafileBuilder& MetafileBuilder::CreatePen(uint16_t style, int16_t width, uint32_t color)
{
    // The pen width is stored as a point, so a zero y follows it.
    return Record(MetaRecord::kCreatePenIndirect,
                  {style, uint16_t(width), 0, uint16_t(color), uint16_t(color >> 16)});
}

MetafileBuilder& MetafileBuilder::CreateBrush(uint16_t style, uint32_t color, uint16_t hatch)
{
    return Record(MetaRecord::kCreateBrushIndirect, {style, uint16_t(color), uint16_t(color >> 16), hatch});
}

MetafileBuilder& MetafileBuilder::CreateFont(int16_t height, const char* face, int16_t weight)
{
    std::vector<uint16_t> words = {uint16_t(height), 0, 0, 0, uint16_t(weight), 0, 0, 0, 0};
    std::string name(face);
    // The face field is fixed at 32 bytes: shorter names are zero-filled, longer ones cut.
    name.resize(32, '\0');
    for (size_t i = 0; i < name.size(); i += 2)
        words.push_back(uint16_t(uint8_t(name[i]) | uint8_t(name[i + 1]) << 8));
    return Record(MetaRecord::kCreateFontIndirect, words);
}

MetafileBuilder& MetafileBuilder::CreatePalette(const std::vector<uint32_t>& colors)
{
    std::vector<uint16_t> words = {0x0300, uint16_t(colors.size())};
    for (uint32_t color : colors) {
        words.push_back(uint16_t(color));
        words.push_back(uint16_t(color >> 16));
    }
    return Record(MetaRecord::kCreatePalette, words);
}

MetafileBuilder& MetafileBuilder::TextOut(int16_t x, int16_t y, const std::string& text)
{
    // The count is the unpadded length: "abc" stores 3, then two words of text.
    std::vector<uint16_t> words = {uint16_t(text.size())};
    std::string padded = text;
    if (padded.size() % 2)
        padded.push_back('\0');
    for (size_t i = 0; i < padded.size(); i += 2)
        words.push_back(uint16_t(uint8_t(padded[i]) | uint8_t(padded[i + 1]) << 8));
    words.push_back(uint16_t(y));
    words.push_back(uint16_t(x));
    return Record(MetaRecord::kTextOut, words);
}

MetafileBuilder& MetafileBuilder::Polygon(const std::vector<std::pair<int16_t, int16_t>>& points)
{
    std::vector<uint16_t> words = {uint16_t(points.size())};
    // Points keep x before y here, unlike the parameters written by Point.
    for (const auto& [x, y] : points) {
        words.push_back(uint16_t(x));
        words.push_back(uint16_t(y));
    }
    return Record(MetaRecord::kPolygon, words);
}

MetafileBuilder& MetafileBuilder::StretchDib(int16_t x, int16_t y, int16_t width, int16_t height,
                                             const std::vector<std::vector<uint32_t>>& rows)
{
    const uint16_t h = uint16_t(rows.size()), w = uint16_t(rows.empty() ? 0 : rows[0].size());
    const std::vector<uint8_t> dib = PackedDib(rows);
    // The first two words are SRCCOPY, low word first; source and destination sizes both go height
    // before width.
    std::vector<uint16_t> words = {0x0020, 0x00CC, 0, h, w, 0, 0, uint16_t(height), uint16_t(width),
                                   uint16_t(y), uint16_t(x)};
    for (size_t i = 0; i < dib.size(); i += 2)
        words.push_back(uint16_t(dib[i] | (i + 1 < dib.size() ? dib[i + 1] : 0) << 8));
    return Record(MetaRecord::kStretchDib, words);
}

cMetafile MetafileBuilder::Build(int objects) const
{
    std::vector<uint16_t> all = {1, 9, 0x0300};
    // Nine header words and the three-word end record are added, so an empty metafile has 12
    // words.
    const uint32_t total = uint32_t(words_.size()) + 9 + 3;
    all.push_back(uint16_t(total));
    all.push_back(uint16_t(total >> 16));
    all.push_back(uint16_t(objects < 0 ? created_ : objects));
    // largest_ starts at 3, the size of the end record, so it holds even without other records.
    all.push_back(uint16_t(largest_));
    all.push_back(uint16_t(largest_ >> 16));
    all.push_back(0);
    all.insert(all.end(), words_.begin(), words_.end());
    all.insert(all.end(), {3, 0, MetaRecord::kEof});
    std::vector<uint8_t> bits;
    for (uint16_t word : all) {
        bits.push_back(uint8_t(word));
        bits.push_back(uint8_t(word >> 8));
    }
    return cMetafile(bits);
}

}  // namespace testkit
