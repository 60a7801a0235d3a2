// The memo file of an exported dBASE table.
#include "dbfilters/EXPDBF/MemoWriter.h"

namespace expdbf {

namespace {
constexpr size_t kBlock = 512;
constexpr size_t kDbase4Head = 8;
constexpr size_t kBlockSizeAt = 20;

// The lowest byte comes first: 520, which is 0x208, gives 08 02 00 00.
std::string Little32(uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
}  // namespace

std::filesystem::path cMemoWriter::PathBeside(const std::filesystem::path& table)
{
    const std::string extension = table.extension().string();
    // Only the extension's first letter decides the case, so T.Dbf gives T.DBT; a name without an
    // extension gets .dbt.
    const bool upper = extension.size() > 1 && extension[1] >= 'A' && extension[1] <= 'Z';
    return std::filesystem::path(table).replace_extension(upper ? ".DBT" : ".dbt");
}

bool cMemoWriter::Open(const std::filesystem::path& path, bool dbase4)
{
    dbase4_ = dbase4;
    // Block 0 is the header, which leaves 0 free as the failure answer of Add.
    next_ = 1;
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_)
        return false;
    std::string header(kBlock, '\0');
    if (dbase4_) {
        header[kBlockSizeAt] = char(kBlock & 0xFF);
        header[kBlockSizeAt + 1] = char(kBlock >> 8);
    }
    return std::fwrite(header.data(), 1, header.size(), file_.get()) == header.size();
}

uint32_t cMemoWriter::Add(const std::string& text)
{
    // The stored length counts the 8 leading bytes, so "abc" stores 11.
    std::string bytes = dbase4_ ? std::string("\xFF\xFF\x08\x00", 4) + Little32(uint32_t(text.size() + kDbase4Head)) + text +
                                      std::string(kDbase4Head, '\0')
                                : text + "\x1A\x1A";
    // Rounds up to whole blocks: 512 bytes stay one block, 513 become 1024.
    bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
        return 0;
    // next_ moves on only after a full write: a text of two blocks put at 5 leaves 7 as the next.
    const uint32_t block = next_;
    next_ += uint32_t(bytes.size() / kBlock);
    return block;
}

bool cMemoWriter::Finish()
{
    const std::string next = Little32(next_);
    const bool written = std::fseek(file_.get(), 0, SEEK_SET) == 0 &&
                         std::fwrite(next.data(), 1, next.size(), file_.get()) == next.size();
    // fclose stands first so that the file is closed even when the header write failed.
    return std::fclose(file_.release()) == 0 && written;
}

}  // namespace expdbf
