// Reading the DOS database files for the merge.
#include "merge/DosTranslator.h"

#include "platform/ksutil/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Turns a block-structured file, held whole in memory, into a list of fields and a stream of
// records for the merge. Open builds the translator through Load, which has to learn where the
// block index lies before ReadNumbered can resolve a block number. The descriptors, form maps and
// names read after that are what ItemOf and NameOf work from. LoadRecord then leaves one record's
// contents in record_, FieldText cuts a field's text out of it, and Output applies case and
// template to that text.
constexpr char kSignature[] = "CORVANTA QUILLDESK DATABASE";
constexpr size_t kHeaderSize = 512;
// A block's used size counts these bytes too, so ReadAt subtracts them to get the length of the
// contents.
constexpr size_t kBlockHeader = 11;
// Least length of the second header for each version; both cover the last byte Load takes from it,
// at offset 32.
constexpr size_t kSecondHeader4 = 245, kSecondHeader3 = 117;
constexpr uint8_t kRecordBlock = 1;
constexpr uint8_t kFreeBlock = 31;
// The low 26 bits count units of 64 bytes, so an index entry reaches up to 4 GB into the file.
constexpr uint32_t kPositionBits = 0x03FFFFFF;
constexpr uint32_t kDeletedBit = 0x40000000;
constexpr size_t kMaxName = 34;
constexpr size_t kMaxTemplated = 240;

// Header offsets.
constexpr size_t kPageListBlock = 50, kSecondHeaderBlock = 58, kFormTableBlock = 66, kDescriptorBlock = 70,
                 kAccessBlock = 98, kTemplateBlock = 122, kNamesBlock = 142, kIndexPosition = 166,
                 kVersionByte = 178, kOpenByte = 179;

const char* const kNotOpened = "The merge database file could not be opened.";
const char* const kNotDatabase = "This is not a Kestrel database.";
const char* const kAccessDenied = "Access Denied.";

// Low byte first: 34 12 gives 0x1234. The casts to uint8_t keep a byte of 0x80 or more from
// spreading its sign into the high half. A word cut by the end of the data gives 0, which looks
// like a stored 0, so callers to whom the difference matters check the size themselves.
uint16_t Word(const std::string& bytes, size_t at)
{
    return at + 2 <= bytes.size() ? uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8) : 0;
}

uint32_t Long(const std::string& bytes, size_t at)
{
    return at + 4 <= bytes.size() ? uint32_t(Word(bytes, at)) | uint32_t(Word(bytes, at + 2)) << 16 : 0;
}

uint8_t Byte(const std::string& bytes, size_t at)
{
    return at < bytes.size() ? uint8_t(bytes[at]) : 0;
}

// The conversion is byte for byte, so it can run in place; it goes by length, and a zero byte
// inside the text does not end it.
std::string Ansi(std::string text)
{
    OemToAnsiBuff(text.data(), text.data(), text.size());
    return text;
}

// A stored user id or password: every nonzero byte complemented.
std::string Restored(const std::string& bytes, size_t at, size_t size)
{
    // A zero byte ends the value, so one shorter than its slot stops at the padding. A stored 0xBE
    // comes back as 0x41, the letter A.
    std::string text;
    for (size_t i = at; i < at + size && i < bytes.size() && bytes[i]; ++i)
        text.push_back(char(~uint8_t(bytes[i])));
    return text;
}

// Overwrites first, because clear alone only resets the length and leaves the characters in the
// buffer.
void Wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// The DOS codes of a stored text: a line break kept as CR LF, every other
// code dropped.
std::string WithoutCodes(const std::string& stored)
{
    std::string text;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (uint8_t(stored[i]) != 0xFF) {
            text.push_back(stored[i]);
            continue;
        }
        const uint8_t code = Byte(stored, i + 1);
        if (code == 0x01)
            text += "\r\n";
        // Codes 0x20 to 0x3F carry two more bytes. Together with the loop's own step, FF 25 01 02
        // is passed over as four bytes and FF 01 as two; a wrong count would leave code bytes in
        // the text or swallow letters.
        i += code >= 0x20 && code <= 0x3F ? 3 : 1;
    }
    return text;
}

enum class Kind { kNone, kText, kKind2, kYesNo, kNumber, kMoney, kDate, kTime };

// kText and kKind2 merge alike, and a field whose kind stays kNone is reported as unmapped.
uint8_t MergeTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::kText:
    case Kind::kKind2: return MergeType::kText;
    case Kind::kYesNo: return MergeType::kYesNo;
    case Kind::kNumber: return MergeType::kNumber;
    case Kind::kMoney: return MergeType::kMoney;
    case Kind::kDate: return MergeType::kDate;
    case Kind::kTime: return MergeType::kTime;
    case Kind::kNone: break;
    }
    return MergeType::kUnmapped;
}

// Format 1 gives upper case, 30 lower case, 31 a capital at the start of each word; other formats
// leave the text alone. Only white space starts a word, so under 31 "new-YORK city" becomes
// "New-york City".
std::string CaseOf(std::string text, uint8_t format)
{
    bool wordStart = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (format == 1 || (format == 31 && wordStart))
            c = char(std::toupper(u));
        else if (format == 30 || format == 31)
            c = char(std::tolower(u));
        wordStart = std::isspace(u) != 0;
    }
    return text;
}

// The text laid into the template; empty when it does not fit.
std::string Templated(const std::string& text, const std::string& pattern)
{
    // 9 and # take a digit, @ a letter and $ any character; the rest of the pattern is copied
    // without using up text. Under 99-99, 1234 gives 12-34, 12 gives 12- and two spaces, and 12a4
    // fails at the a.
    std::string out;
    size_t at = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char p = pattern[i];
        // A backslash makes the next pattern character literal, so \9 lays down a 9; a backslash
        // at the very end stands for itself.
        const bool literal = p == '\\' && i + 1 < pattern.size();
        if (literal)
            p = pattern[++i];
        const bool digit = !literal && (p == '9' || p == '#');
        const bool letter = !literal && p == '@';
        const bool any = !literal && p == '$';
        if (!digit && !letter && !any) {
            out.push_back(p);
            continue;
        }
        if (at >= text.size()) {
            out.push_back(' ');
            continue;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        if ((digit && !std::isdigit(c)) || (letter && !std::isalpha(c)))
            return {};
        out.push_back(text[at++]);
    }
    // Text left over is a misfit as well: 12345 under 99-99 gives an empty result.
    return at == text.size() ? out : std::string();
}

std::string EscapedText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair takes one escape ahead of both bytes, so the LF is stepped over here or it
        // would get a second one.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\x1b\r\n";
            ++i;
        } else if (c == '\t' || c == '\r' || c == '\n') {
            out.push_back(mergerules::kEscape);
            out.push_back(c);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

bool cDosTranslator::Check(const std::filesystem::path& path, Version version)
{
    std::ifstream in(path, std::ios::binary);
    std::string header(kHeaderSize, '\0');
    if (!in.read(header.data(), std::streamsize(header.size())))
        return false;
    // sizeof counts the closing zero, so a longer text that merely begins with the signature does
    // not match.
    return std::strncmp(header.data(), kSignature, sizeof kSignature) == 0 &&
           Byte(header, kVersionByte) == uint8_t(version);
}

std::unique_ptr<cDosTranslator> cDosTranslator::Open(const std::filesystem::path& path, Version version,
                                                     const DosAccessPrompt& prompt, std::string& why,
                                                     bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<cDosTranslator> translator(new cDosTranslator);
    translator->version_ = version;
    if (!translator->Load(path, prompt, why, cancelled))
        return nullptr;
    return translator;
}

bool cDosTranslator::ReadAt(size_t at, cBlock& block) const
{
    if (at + kBlockHeader > file_.size())
        return false;
    const uint16_t slot = Word(file_, at + 4);
    const uint16_t used = Word(file_, at + 6);
    // Slot is the room the block takes, used the part filled. Used of at least 11 keeps the
    // subtraction below from wrapping, and slot no smaller than used puts next beyond at, so the
    // scan in LoadRecord moves forward with each block.
    if (used < kBlockHeader || slot < used || at + used > file_.size())
        return false;
    block.id = Long(file_, at);
    block.kind = Byte(file_, at + 10);
    block.contents = file_.substr(at + kBlockHeader, used - kBlockHeader);
    block.next = at + slot;
    return true;
}

bool cDosTranslator::ReadNumbered(uint32_t number, cBlock& block, bool& deleted) const
{
    const uint32_t entry = Long(file_, indexAt_ + size_t(number) * 4);
    // Long gives 0 for an entry past the end, so the entry's place is checked by itself. Number 0
    // stands for no block.
    if (indexAt_ + size_t(number) * 4 + 4 > file_.size() || number == 0)
        return false;
    // Entry 0x40000038 is a deleted block at 0x38 * 64 = 3584. The block is still read, and the
    // caller decides what a deletion means.
    deleted = version_ == Version::k4 && (entry & kDeletedBit);
    // A free slot reached through the index is no block to read.
    return ReadAt(size_t(entry & kPositionBits) * 64, block) && block.kind != kFreeBlock;
}

bool cDosTranslator::Load(const std::filesystem::path& path, const DosAccessPrompt& prompt, std::string& why,
                          bool* cancelled)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = kNotOpened;
        return false;
    }
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file_.size() < kHeaderSize || std::strncmp(file_.data(), kSignature, sizeof kSignature) != 0) {
        why = kNotDatabase;
        return false;
    }
    if (Byte(file_, kVersionByte) != uint8_t(version_)) {
        why = version_ == Version::k4 ? "This is not a Kestrel version 4.0 file." : "This is not a Kestrel version 3.0 file.";
        return false;
    }
    // Tested before Admit, so nobody is asked for a password to a file that will be refused
    // anyway.
    if (Byte(file_, kOpenByte)) {
        why = "File not Properly Closed.";
        return false;
    }
    // Stored in units of 512 bytes. ReadNumbered depends on it, so it is set before the first
    // numbered block is read.
    indexAt_ = size_t(Long(file_, kIndexPosition)) * kHeaderSize;
    cBlock second;
    bool deleted = false;
    if (!ReadNumbered(Long(file_, kSecondHeaderBlock), second, deleted) ||
        second.contents.size() < (version_ == Version::k4 ? kSecondHeader4 : kSecondHeader3)) {
        why = kNotDatabase;
        return false;
    }
    records_ = Long(second.contents, 0);
    currentForm_ = Byte(second.contents, 32);
    // -1 means no access level, and then no field is hidden.
    int level = -1;
    const bool listed = Long(file_, kAccessBlock) != 0;
    if (listed && !Admit(prompt, why, cancelled, level))
        return false;
    const uint16_t fieldCount = Word(second.contents, 12);
    const uint16_t pageCount = Word(second.contents, 26);
    const uint16_t formCount = Word(second.contents, 30);
    // The sizes set here tell ReadDescriptors and ReadForms how many entries to expect.
    descriptors_.resize(fieldCount);
    forms_.resize(formCount);
    pages_.resize(pageCount);
    if (!ReadDescriptors(why) || !ReadForms(why))
        return false;
    cBlock block;
    // Either block may be absent; its string then stays empty, and NameOf falls back to NONAME_
    // names.
    if (version_ == Version::k4) {
        for (auto [offset, into] : {std::pair{kTemplateBlock, &templates_}, std::pair{kNamesBlock, &names_}})
            if (Long(file_, offset) && ReadNumbered(Long(file_, offset), block, deleted))
                *into = block.contents;
    }
    for (size_t i = 0; i < descriptors_.size(); ++i) {
        const cDescriptor& d = descriptors_[i];
        // Level n is barred by bit 2n + 1 of the access word: level 0 by bit 1, level 1 by bit 3
        // (0x0008).
        const bool hidden = level >= 0 && (d.access >> (2 * level + 1) & 1);
        if ((version_ == Version::k4 && !d.offered) || hidden)
            continue;
        Kind kind = Kind::kNumber;
        const uint8_t format = d.format & 0x1F;
        if (format == 13 || format == 23)
            kind = Kind::kMoney;
        else if (format == 24)
            kind = Kind::kDate;
        else if (format == 25)
            kind = Kind::kTime;
        else if (format == 1 || (version_ == Version::k4 && (format == 30 || format == 31)))
            kind = Kind::kNone;
        // The flags outrank the format, so a version 4.0 text field with format 1 is text, shown
        // in upper case by Output, and not kNone.
        if (d.flags & 0x80)
            kind = Kind::kText;
        else if (d.flags & 0x40)
            kind = Kind::kKind2;
        else if (d.flags & 0x20)
            kind = Kind::kYesNo;
        // The number is the place among all descriptors, from 1, so skipped fields leave gaps.
        // FieldText and Output subtract 1 to index descriptors_.
        fields_.push_back({uint16_t(i + 1), MergeTypeOf(kind), NameOf(i)});
    }
    return true;
}

bool cDosTranslator::Admit(const DosAccessPrompt& prompt, std::string& why, bool* cancelled, int& level)
{
    std::string user, password;
    // A missing prompt counts as a cancel, and the reason is left empty.
    if (!prompt || !prompt(user, password)) {
        if (cancelled)
            *cancelled = true;
        why.clear();
        return false;
    }
    // The list holds DOS characters, so the typed pair is converted before the exact compare;
    // accented letters would not match otherwise.
    AnsiToOemBuff(user.data(), user.data(), user.size());
    AnsiToOemBuff(password.data(), password.data(), password.size());
    cBlock list;
    bool deleted = false;
    bool admitted = false;
    if (ReadNumbered(Long(file_, kAccessBlock), list, deleted)) {
        const bool four = version_ == Version::k4;
        const size_t count = four ? Word(list.contents, 0) : Byte(list.contents, 0);
        const size_t first = four ? 262 : 6, size = four ? 36 : 33;
        for (size_t i = 0; i < count && !admitted; ++i) {
            const size_t at = first + i * size;
            // A count larger than the block can hold ends the search instead of comparing a
            // partial entry.
            if (at + size > list.contents.size())
                break;
            std::string storedUser = Restored(list.contents, at, 20);
            std::string storedPassword = Restored(list.contents, at + 21, 10);
            admitted = storedUser == user && storedPassword == password;
            Wipe(storedUser);
            Wipe(storedPassword);
            // Bit 5 says that a level applies, and bits 9 to 11 hold it: 0x0220 gives level 1.
            // Without bit 5, and in version 3.0, the level stays -1.
            const uint16_t rights = four ? Word(list.contents, at + 32) : 0;
            if (admitted && (rights & 0x20))
                level = (rights >> 9) & 7;
        }
    }
    Wipe(user);
    Wipe(password);
    if (!admitted)
        why = kAccessDenied;
    return admitted;
}

bool cDosTranslator::ReadDescriptors(std::string& why)
{
    cBlock block;
    bool deleted = false;
    const size_t size = version_ == Version::k4 ? 32 : 30;
    // One check of the whole table's size covers each read in the loop below.
    if (!ReadNumbered(Long(file_, kDescriptorBlock), block, deleted) ||
        block.contents.size() < descriptors_.size() * size) {
        why = kNotDatabase;
        return false;
    }
    for (size_t i = 0; i < descriptors_.size(); ++i) {
        const size_t at = i * size;
        cDescriptor& d = descriptors_[i];
        d.id = Word(block.contents, at);
        d.flags = Byte(block.contents, at + 3);
        d.length = Word(block.contents, at + 4);
        d.page = Byte(block.contents, at + 23);
        d.format = Byte(block.contents, at + 27);
        // Version 3.0 descriptors are two bytes shorter and keep the defaults: offered, no
        // template, no access bits.
        if (version_ == Version::k4) {
            d.offered = !(Byte(block.contents, at + 28) & 2);
            d.hasTemplate = Byte(block.contents, at + 29) & 1;
            d.access = Word(block.contents, at + 30);
        }
    }
    return true;
}

bool cDosTranslator::ReadForms(std::string& why)
{
    cBlock block;
    bool deleted = false;
    if (!ReadNumbered(Long(file_, kFormTableBlock), block, deleted) || block.contents.size() < forms_.size() * 13) {
        why = kNotDatabase;
        return false;
    }
    // Runs parallel to forms_, since MapOf finds a form in one and returns the same index of the
    // other.
    maps_.assign(forms_.size(), {});
    for (size_t i = 0; i < forms_.size(); ++i) {
        cForm& form = forms_[i];
        form.mapBlock = Long(block.contents, i * 13);
        form.entries = Word(block.contents, i * 13 + 8);
        form.id = Byte(block.contents, i * 13 + 12);
        cBlock map;
        if (!ReadNumbered(form.mapBlock, map, deleted) || map.contents.size() < size_t(form.entries) * 2) {
            why = kNotDatabase;
            return false;
        }
        // A map lists field identifiers in the order the form stores its texts: 13, 11, 15, 12
        // says that the second text belongs to field 11.
        for (size_t e = 0; e < form.entries; ++e)
            maps_[i].push_back(Word(map.contents, e * 2));
    }
    if (version_ == Version::k3 && !pages_.empty()) {
        if (!ReadNumbered(Long(file_, kPageListBlock), block, deleted) || block.contents.size() < pages_.size() * 6) {
            why = kNotDatabase;
            return false;
        }
        for (size_t p = 0; p < pages_.size(); ++p)
            pages_[p] = {Long(block.contents, p * 6), Word(block.contents, p * 6 + 4)};
    }
    return true;
}

std::string cDosTranslator::NameOf(size_t field) const
{
    std::string name;
    // The names block is laid out like a record, each field's name standing where its text would.
    if (version_ == Version::k4)
        ItemOf(names_, field, name);
    else
        name = PageName(field);
    if (name.empty())
        name = "NONAME_" + std::to_string(field + 1);
    return Ansi(name.substr(0, kMaxName));
}

// A version 3.0 field's name: the last label before its item on its page.
std::string cDosTranslator::PageName(size_t field) const
{
    const uint8_t page = descriptors_[field].page;
    size_t before = 0;
    for (size_t p = 0; p < page && p < pages_.size(); ++p)
        before += pages_[p].second;
    // A field below the page's first would wrap the unsigned subtraction that follows.
    if (page >= pages_.size() || field < before)
        return {};
    // With five fields on earlier pages, field 6 (from 0) is position 2 on this one.
    const size_t position = field - before + 1;
    cBlock block;
    bool deleted = false;
    if (!ReadNumbered(pages_[page].first, block, deleted))
        return {};
    const std::string& items = block.contents;
    std::string label;
    // Each branch moves at forward by at least 3 bytes, so a damaged length cannot stall the walk.
    for (size_t at = 26; at < items.size() && Byte(items, at) != 0xFF;) {
        const uint8_t first = Byte(items, at);
        if (first & 0x80) {
            at += size_t(Byte(items, at + 2)) + 3;
        } else if ((first & 0x70) || (Byte(items, at + 4) & 0x80)) {
            if (Byte(items, at + 2) == position) {
                // "City:  " becomes "City". For a label of nothing but colons and blanks, npos + 1
                // is 0 and all of it goes, which leads NameOf to a NONAME_ name.
                label.erase(label.find_last_not_of(": ") + 1);
                return label;
            }
            // A label names only the first field after it, so it is forgotten once another field
            // has passed.
            label.clear();
            at += 18;
        } else {
            const size_t length = Byte(items, at + 9);
            // substr throws when its start lies past the end, hence the min.
            label = items.substr(std::min(at + 10, items.size()), length);
            at += 10 + length;
        }
    }
    return {};
}

// A form number not in the table falls back to the first form's map; null comes back only when
// there are no forms.
const std::vector<uint16_t>* cDosTranslator::MapOf(uint8_t form) const
{
    for (size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i].id == form)
            return &maps_[i];
    return maps_.empty() ? nullptr : &maps_.front();
}

bool cDosTranslator::ItemOf(const std::string& contents, size_t field, std::string& text) const
{
    size_t item = field;
    // Under the current form texts stand in descriptor order, so the field serves as the item.
    // Under another form the item is the place of the field's identifier in that form's map; with
    // 13, 11, 15, 12, identifier 11 is item 1 and identifier 14 has none.
    if (!contents.empty() && Byte(contents, 0) != currentForm_) {
        const std::vector<uint16_t>* map = MapOf(Byte(contents, 0));
        if (!map)
            return false;
        const auto place = std::find(map->begin(), map->end(), descriptors_[field].id);
        if (place == map->end())
            return false;
        item = size_t(place - map->begin());
    }
    // Offsets follow the form byte, two bytes each, and count from the start of the contents. A
    // text ends where the next begins, so item 1 uses the offsets at 3 and 5.
    const size_t begin = Word(contents, 1 + item * 2);
    const size_t end = Word(contents, 3 + item * 2);
    // A missing offset reads as 0, so the table's extent is checked too. On failure text is left
    // as it was, which NameOf and TemplateOf rely on for an empty result.
    if (3 + item * 2 + 2 > contents.size() || begin > end || end > contents.size())
        return false;
    text = contents.substr(begin, end - begin);
    if (version_ == Version::k3 && descriptors_[field].length)
        text.resize(std::min<size_t>(text.size(), descriptors_[field].length));
    return true;
}

// Offset 0 asks for the next record of the scan, a positive one for that very block. The result is
// the record's block number, 0 at the end or for a block of another kind, -1 when unreadable and
// -2 when deleted. record_ changes only with a positive result.
int64_t cDosTranslator::LoadRecord(int64_t offset)
{
    cBlock block;
    bool deleted = false;
    if (offset < 0)
        return -1;
    if (offset > 0) {
        if (!ReadNumbered(uint32_t(offset), block, deleted))
            return -1;
        if (deleted)
            return -2;
        if (block.kind != kRecordBlock)
            return 0;
        record_ = block.contents;
        return offset;
    }
    while (position_ < indexAt_) {
        if (!ReadAt(position_, block)) {
            Fail("a block at " + std::to_string(position_) + " cannot be read");
            return -1;
        }
        // Moved on before the tests below, so a skipped block is not met again.
        position_ = block.next;
        cBlock numbered;
        // The deletion mark is kept in the index, not in the block, so the scan looks each record
        // up by its id.
        if (block.kind != kRecordBlock || !ReadNumbered(block.id, numbered, deleted) || deleted)
            continue;
        record_ = block.contents;
        return block.id;
    }
    return 0;
}

std::string cDosTranslator::FieldText(const cMergeField& field)
{
    std::string text;
    if (!ItemOf(record_, field.number - 1u, text))
        return {};
    // Codes go first: WithoutCodes looks for the raw byte 0xFF, which the conversion may turn into
    // another character.
    text = Ansi(WithoutCodes(text));
    // 1994/03/05 becomes 19940305; a date text of another shape is only trimmed.
    if (field.type == MergeType::kDate && text.size() == 10 && text[4] == '/' && text[7] == '/')
        return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
    return mergerules::Trimmed(text);
}

std::string cDosTranslator::TemplateOf(size_t field) const
{
    std::string pattern;
    if (descriptors_[field].hasTemplate)
        ItemOf(templates_, field, pattern);
    return pattern;
}

std::string cDosTranslator::Output(const cMergeField& field, const std::string& text) const
{
    if (field.type != MergeType::kText || text.empty())
        return cFileTranslator::Output(field, text);
    const size_t index = field.number - 1u;
    // Case is set before the template is laid, so letters belonging to the template keep their
    // own.
    std::string shown = version_ == Version::k4 ? CaseOf(text, descriptors_[index].format & 0x1F) : text;
    if (version_ == Version::k4) {
        const std::string pattern = Ansi(TemplateOf(index));
        if (!pattern.empty()) {
            const std::string laid = Templated(shown, pattern);
            return laid.empty() ? shown.substr(0, kMaxTemplated) : laid;
        }
    }
    return EscapedText(shown);
}
