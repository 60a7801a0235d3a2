// The DOS database translators on small files written here block by block:
// field names from the names block (4.0) or the form's labels (3.0), the
// kinds and texts of the fields, records of older forms and deleted ones,
// case options and templates, the access list and access levels, and the
// files refused before anything is asked.
#include "merge/DosTranslator.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using Version = cDosTranslator::Version;

std::string Word(uint16_t value)
{
    return {char(value & 0xFF), char(value >> 8)};
}

std::string Long(uint32_t value)
{
    return Word(uint16_t(value)) + Word(uint16_t(value >> 16));
}

// Items in the record-like layout: the form, the offsets, the texts.
std::string Items(uint8_t form, const std::vector<std::string>& texts)
{
    std::string offsets, body;
    size_t at = 1 + 2 * (texts.size() + 1);
    offsets += Word(uint16_t(at));
    for (const std::string& text : texts) {
        body += text;
        at += text.size();
        offsets += Word(uint16_t(at));
    }
    return std::string(1, char(form)) + offsets + body;
}

std::string Complemented(std::string text, size_t size)
{
    text.resize(size, '\0');
    for (char& c : text)
        if (c)
            c = char(~uint8_t(c));
    return text;
}

// A field as its descriptor has it.
struct cField {
    uint16_t id;
    uint8_t flags;
    uint8_t format;
    std::string name;
    uint16_t access = 0;
    std::string pattern;  // the template (4.0)
    bool offered = true;
    uint16_t length = 0;  // 3.0
};

cField Field(uint16_t id, uint8_t flags, uint8_t format, std::string name, uint16_t access = 0,
             std::string pattern = {}, bool offered = true, uint16_t length = 0)
{
    return {id, flags, format, std::move(name), access, std::move(pattern), offered, length};
}

// A database file as the DOS program wrote it.
class cDosFile {
public:
    explicit cDosFile(Version version) : version_(version) {}

    // The block's number; records have their number as identifier.
    uint32_t Add(uint8_t kind, const std::string& contents, bool deleted = false)
    {
        blocks_.push_back({kind, contents, deleted});
        return uint32_t(blocks_.size());
    }
    uint32_t Record(uint8_t form, const std::vector<std::string>& texts, bool deleted = false)
    {
        return Add(1, Items(form, texts), deleted);
    }
    void Fields(const std::vector<cField>& fields)
    {
        const bool four = version_ == Version::k4;
        std::string descriptors;
        std::vector<std::string> names, patterns;
        for (const cField& f : fields) {
            std::string d(four ? 32 : 30, '\0');
            d.replace(0, 2, Word(f.id));
            d[3] = char(f.flags);
            d.replace(4, 2, Word(f.length));
            d[27] = char(f.format);
            if (four) {
                d[28] = f.offered ? 0 : 2;
                d[29] = f.pattern.empty() ? 0 : 1;
                d.replace(30, 2, Word(f.access));
            }
            descriptors += d;
            names.push_back(f.name);
            patterns.push_back(f.pattern);
        }
        header_[70] = Add(2, descriptors);
        if (four) {
            header_[142] = Add(2, Items(1, names));
            header_[122] = Add(2, Items(1, patterns));
        }
        fields_ = uint16_t(fields.size());
    }
    void Forms(const std::vector<std::pair<uint8_t, std::vector<uint16_t>>>& forms)
    {
        std::string table;
        for (const auto& [id, map] : forms) {
            std::string mapBytes;
            for (uint16_t field : map)
                mapBytes += Word(field);
            std::string entry(13, '\0');
            entry.replace(0, 4, Long(Add(2, mapBytes)));
            entry.replace(8, 2, Word(uint16_t(map.size())));
            entry[12] = char(id);
            table += entry;
        }
        header_[66] = Add(2, table);
        forms_ = uint16_t(forms.size());
    }
    // Version 3.0: one form page of labels and field items.
    void Page(const std::string& items)
    {
        header_[50] = Add(2, Long(Add(2, std::string(26, '\0') + items)) + Word(fields_));
        pages_ = 1;
    }
    void Access(const std::vector<std::tuple<std::string, std::string, uint16_t>>& members, bool on = true)
    {
        const bool four = version_ == Version::k4;
        std::string list = four ? Word(uint16_t(members.size())) + std::string(260, '\0')
                                : std::string(1, char(members.size())) + std::string(5, '\0');
        for (const auto& [user, password, rights] : members) {
            std::string entry = Complemented(user, 21) + Complemented(password, 11);
            entry += four ? Word(rights) + Word(0) : std::string(1, '\0');
            list += entry;
        }
        header_[98] = Add(2, list);
        accessOn_ = on;
    }
    void SetOpen() { open_ = true; }

    std::filesystem::path Write(const std::filesystem::path& path)
    {
        const bool four = version_ == Version::k4;
        std::string second(four ? 245 : 117, '\0');
        uint32_t records = 0;
        for (const auto& block : blocks_)
            records += block.kind == 1 && !block.deleted;
        second.replace(0, 4, Long(records));
        second.replace(12, 2, Word(fields_));
        second.replace(26, 2, Word(pages_));
        second.replace(30, 2, Word(forms_));
        second[32] = 1;
        if (four && accessOn_)
            second[37] = 4;
        header_[58] = Add(2, second);
        std::string file(3584, '\0');
        std::vector<uint32_t> index(blocks_.size() + 1, 0);
        for (size_t n = 0; n < blocks_.size(); ++n) {
            const Block& block = blocks_[n];
            const size_t used = 11 + block.contents.size();
            size_t slot = (used + 63) / 64 * 64;
            // The last slot reaches the block index.
            if (n + 1 == blocks_.size())
                slot = (file.size() + slot + 511) / 512 * 512 - file.size();
            index[n + 1] = uint32_t(file.size() / 64) | (block.deleted ? 0x40000000u : 0u);
            std::string bytes = Long(uint32_t(n + 1)) + Word(uint16_t(slot)) + Word(uint16_t(used)) +
                                std::string(2, '\0') + std::string(1, char(block.kind)) + block.contents;
            bytes.resize(slot, '\0');
            file += bytes;
        }
        const uint32_t indexAt = uint32_t(file.size() / 512);
        for (uint32_t entry : index)
            file += Long(entry);
        std::string header(512, '\0');
        header.replace(0, 28, std::string("CORVANTA QUILLDESK DATABASE") + '\0');
        for (const auto& [offset, value] : header_)
            header.replace(offset, 4, Long(value));
        header.replace(166, 4, Long(indexAt));
        header[178] = char(version_);
        header[179] = open_ ? 1 : 0;
        file.replace(0, 512, header);
        std::ofstream(path, std::ios::binary) << file;
        return path;
    }

private:
    struct Block {
        uint8_t kind;
        std::string contents;
        bool deleted;
    };
    Version version_;
    std::vector<Block> blocks_;
    std::map<size_t, uint32_t> header_;
    uint16_t fields_ = 0, forms_ = 0, pages_ = 0;
    bool accessOn_ = false, open_ = false;
};

constexpr uint8_t kText = 0x80;

// Names, a money field, a date, a part number with a template, a code in
// upper case and a hidden note; three records of form 1, one deleted, and
// one of an older form 2 that lacks the part number.
cDosFile Version4()
{
    cDosFile file(Version::k4);
    file.Fields({Field(11, kText, 0, "Name"), Field(12, 0, 13, "Price"), Field(13, 0, 24, "Ordered"),
                 Field(14, kText, 0, "Part", 0, "99-99"), Field(15, kText, 1, "Code"),
                 Field(16, kText, 0, "Note", 0x0008), Field(17, kText, 0, "Internal", 0, "", false)});
    file.Forms({{1, {11, 12, 13, 14, 15, 16, 17}}, {2, {13, 11, 15, 12}}});
    file.Record(1, {"Anna", "12.5", "1994/03/05", "1234", "ab\xFF\x01" "cd", "x", "i"});
    file.Record(1, {"Gone", "1", "1990/01/01", "0000", "", "", ""}, true);
    file.Record(1, {"Boris\xFF\x25\x01\x02", "-3", "2001/12/24", "12", "e\tf", "", ""});
    file.Record(2, {"1999/07/01", "Clara", "old", "7"});
    file.Record(1, {"Dora", "100", "", "12a4", "", "", ""});
    return file;
}

class DosTranslator : public testing::Test {
protected:
    std::unique_ptr<cDosTranslator> Open(cDosFile file, Version version, DosAccessPrompt prompt = {})
    {
        const std::filesystem::path path = file.Write(dir.path() / "SALES.DB");
        return cDosTranslator::Open(path, version, prompt, why, &cancelled);
    }
    static std::vector<std::string> Names(const cDosTranslator& translator)
    {
        std::vector<std::string> names;
        for (const cMergeField& field : translator.Fields())
            names.push_back(field.name);
        return names;
    }
    static std::vector<std::vector<std::string>> Merged(cDosTranslator& translator, const cMergeSpec& spec = {})
    {
        std::vector<cMergedRecord> merged;
        std::string why;
        EXPECT_TRUE(RunMerge(translator, spec, merged, why)) << why;
        std::vector<std::vector<std::string>> texts;
        for (const cMergedRecord& record : merged)
            texts.push_back(record.texts);
        return texts;
    }

    cTestDirectory dir;
    std::string why;
    bool cancelled = false;
};

TEST_F(DosTranslator, Version4OffersItsFieldsByKind)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    EXPECT_EQ(Names(*translator), (std::vector<std::string>{"Name", "Price", "Ordered", "Part", "Code", "Note"}))
        << "a field marked not to be offered is left out";
    std::vector<uint8_t> types;
    for (const cMergeField& field : translator->Fields())
        types.push_back(field.type);
    EXPECT_EQ(types, (std::vector<uint8_t>{MergeType::kText, MergeType::kMoney, MergeType::kDate, MergeType::kText,
                                           MergeType::kText, MergeType::kText}));
    EXPECT_EQ(translator->TotalRecords(), 4u);
}

TEST_F(DosTranslator, Version4RecordsMergeWithTheirFormsCasesAndTemplates)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    const auto records = Merged(*translator);
    const std::vector<std::vector<std::string>> expected = {
        {"Anna", "$12.50", "03/05/1994", "12-34", "AB\x1b\r\nCD", "x"},
        {"Boris", "($3.00)", "12/24/2001", "12-  ", "E\x1b\tF", ""},
        {"Clara", "$7.00", "07/01/1999", "", "OLD", ""},
        {"Dora", "$100.00", "", "12a4", "", ""},
    };
    ASSERT_EQ(records.size(), expected.size()) << "the deleted record is left out";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(records[i], expected[i]);
}

TEST_F(DosTranslator, RestrictionsAndSortsWorkOnTheFieldsTexts)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    cMergeSpec spec;
    cMergeRestriction cheap;
    cheap.field = 1;
    cheap.test = MergeTest::kLess;
    cheap.value = "50";
    spec.restrictions.push_back(cheap);
    spec.sorts.push_back({2, true});
    const auto records = Merged(*translator, spec);
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"Boris", "Clara", "Anna"}));
}

TEST_F(DosTranslator, TheAccessListAdmitsOnlyItsPairsAndHidesByLevel)
{
    // Level 1 may not see fields whose bit 3 is set (the Note).
    const uint16_t levelOne = 0x20 | (1 << 9);
    struct Case {
        const char* user;
        const char* password;
        bool admitted;
    };
    for (const Case& c : {Case{"MARY", "rose", true}, Case{"MARY", "Rose", false}, Case{"mary", "rose", false},
                          Case{"JOHN", "rose", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        cDosFile file = Version4();
        file.Access({{"MARY", "rose", levelOne}, {"BOSS", "oak", 0}});
        std::string typed;
        const auto translator = Open(file, Version::k4, [&](std::string& user, std::string& password) {
            user = c.user;
            password = c.password;
            return true;
        });
        EXPECT_EQ(translator != nullptr, c.admitted);
        if (!translator) {
            EXPECT_EQ(why, "Access Denied.");
            continue;
        }
        EXPECT_EQ(Names(*translator), (std::vector<std::string>{"Name", "Price", "Ordered", "Part", "Code"}));
    }
}

TEST_F(DosTranslator, ACancelledPromptIsSilentAndAClosedFileIsRefusedFirst)
{
    cDosFile file = Version4();
    file.Access({{"MARY", "rose", 0}}, false);
    EXPECT_FALSE(Open(file, Version::k4, [](std::string&, std::string&) { return false; }));
    EXPECT_TRUE(cancelled) << "asked although access control is off: an access list is there";
    EXPECT_EQ(why, "");
    cDosFile open = Version4();
    open.Access({{"MARY", "rose", 0}});
    open.SetOpen();
    bool asked = false;
    EXPECT_FALSE(Open(open, Version::k4, [&](std::string&, std::string&) { return asked = true; }));
    EXPECT_EQ(why, "File not Properly Closed.");
    EXPECT_FALSE(asked);
}

TEST_F(DosTranslator, FilesOfAnotherKindAreRefusedWithTheirReason)
{
    EXPECT_FALSE(Open(Version4(), Version::k3));
    EXPECT_EQ(why, "This is not a Kestrel version 3.0 file.");
    std::ofstream(dir.path() / "OTHER.DB") << std::string(600, 'x');
    EXPECT_FALSE(cDosTranslator::Open(dir.path() / "OTHER.DB", Version::k4, {}, why));
    EXPECT_EQ(why, "This is not a Kestrel database.");
    EXPECT_FALSE(cDosTranslator::Open(dir.path() / "NONE.DB", Version::k4, {}, why));
    EXPECT_EQ(why, "The merge database file could not be opened.");
    const std::filesystem::path path = Version4().Write(dir.path() / "SALES.DB");
    EXPECT_TRUE(cDosTranslator::Check(path, Version::k4));
    EXPECT_FALSE(cDosTranslator::Check(path, Version::k3));
    // A file cut anywhere is refused or read without reading past its end.
    std::ifstream in(path, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (size_t size = 0; size < whole.size(); size += 97) {
        std::ofstream(dir.path() / "CUT.DB", std::ios::binary) << whole.substr(0, size);
        if (auto cut = cDosTranslator::Open(dir.path() / "CUT.DB", Version::k4, {}, why)) {
            std::vector<cMergedRecord> merged;
            RunMerge(*cut, {}, merged, why);
        }
    }
}

TEST_F(DosTranslator, Version3NamesFieldsByTheirLabelsAndCutsTextsToTheirLength)
{
    cDosFile file(Version::k3);
    file.Fields({Field(21, kText, 0, "", 0, "", true, 4), Field(22, kText, 0, "", 0, "", true, 10), Field(23, 0, 0, "")});
    file.Forms({{1, {21, 22, 23}}});
    // A label "City:  ", the first field, a skipped item, the second field
    // with no label before it, the third after the label "Count".
    const auto label = [](const std::string& text) {
        std::string item(10, '\0');
        item[9] = char(text.size());
        return item + text;
    };
    const auto fieldItem = [](uint8_t position) {
        std::string item(18, '\0');
        item[0] = 0x10;
        item[2] = char(position);
        return item;
    };
    std::string skipped(3 + 2, '\0');
    skipped[0] = char(0x80);
    skipped[2] = 2;
    file.Page(label("City:  ") + fieldItem(1) + skipped + fieldItem(2) + label("Count") + fieldItem(3) + "\xFF");
    file.Record(1, {"Bostonian", "anything", "42"});
    file.Access({{"ANN", "pw", 0}});
    bool asked = false;
    const auto translator = Open(file, Version::k3, [&](std::string& user, std::string& password) {
        asked = true;
        user = "ANN";
        password = "pw";
        return true;
    });
    ASSERT_TRUE(translator) << why;
    EXPECT_TRUE(asked) << "listing the fields of a protected file asks too";
    EXPECT_EQ(Names(*translator), (std::vector<std::string>{"City", "NONAME_2", "Count"}));
    const auto records = Merged(*translator);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"Bost", "anything", "42.00"}));
}

}  // namespace
