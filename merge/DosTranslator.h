// The merge translator of the maker's older DOS database files, versions
// 4.0 and 3.0 (one body of code for both): a block file of a 512-byte
// header, a block index and blocks of contents, records that list their
// fields' texts by offsets in the order of the form they were stored
// under, and an optional access list of users and passwords.
//
// The file is read whole, read-only, and every read is checked against the
// file's end. Records are offered by their block numbers; a record stored
// under an older form gives each field by its identifier, and a field that
// form lacks merges as empty. Texts are turned from the DOS code page; the
// DOS codes inside them are dropped but for line breaks.
//
// Access: whenever the file has an access list the user is asked for a
// user id and password (also just to list the fields), compared exactly
// with the list; nothing is read of a file the pair does not open. A
// version 4.0 user's access level hides the fields it may not see. The
// typed pair is wiped once compared.
#pragma once

#include "merge/FileTranslator.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Asks for the user id and password; false when the user cancels.
using DosAccessPrompt = std::function<bool(std::string& user, std::string& password)>;

class cDosTranslator : public cFileTranslator {
public:
    enum class Version : uint8_t { k3 = 4, k4 = 5 };  // the header's version byte

    // Null, with the reason, when the file is not a database of the version
    // or the access list refuses the pair; `cancelled` when the user
    // cancelled the access prompt (told to nobody).
    static std::unique_ptr<cDosTranslator> Open(const std::filesystem::path& path, Version version,
                                                const DosAccessPrompt& prompt, std::string& why,
                                                bool* cancelled = nullptr);
    // Whether the header says a database of the version.
    static bool Check(const std::filesystem::path& path, Version version);

    uint32_t TotalRecords() const override { return records_; }
    // Offsets are block numbers.
    int64_t LoadRecord(int64_t offset) override;
    void Restart() override { position_ = kFirstBlock; }
    std::string FieldText(const cMergeField& field) override;
    std::string Output(const cMergeField& field, const std::string& text) const override;

protected:
    bool IsMemo(const cMergeField&) const override { return false; }

private:
    static constexpr size_t kFirstBlock = 3584;

    struct cBlock {
        uint32_t id = 0;
        uint8_t kind = 0;
        std::string contents;
        size_t next = 0;  // where the following block starts
    };
    struct cDescriptor {
        uint16_t id = 0;
        uint8_t flags = 0;
        uint16_t length = 0;
        uint8_t page = 0;
        uint8_t format = 0;
        bool offered = true;
        bool hasTemplate = false;
        uint16_t access = 0;
    };
    struct cForm {
        uint32_t mapBlock = 0;
        uint16_t entries = 0;
        uint8_t id = 0;
    };

    cDosTranslator() = default;
    bool Load(const std::filesystem::path& path, const DosAccessPrompt& prompt, std::string& why, bool* cancelled);
    bool ReadAt(size_t at, cBlock& block) const;
    bool ReadNumbered(uint32_t number, cBlock& block, bool& deleted) const;
    bool Admit(const DosAccessPrompt& prompt, std::string& why, bool* cancelled, int& level);
    bool ReadDescriptors(std::string& why);
    bool ReadForms(std::string& why);
    std::string NameOf(size_t field) const;
    std::string PageName(size_t field) const;
    const std::vector<uint16_t>* MapOf(uint8_t form) const;
    // The item of a record-like block that holds field `field` (from 0).
    bool ItemOf(const std::string& contents, size_t field, std::string& text) const;
    std::string TemplateOf(size_t field) const;

    Version version_ = Version::k4;
    std::string file_;
    size_t indexAt_ = 0;
    uint32_t records_ = 0;
    uint8_t currentForm_ = 0;
    std::vector<cDescriptor> descriptors_;
    std::vector<cForm> forms_;
    std::vector<std::vector<uint16_t>> maps_;  // one per form
    std::vector<std::pair<uint32_t, uint16_t>> pages_;  // block and field count of each form page
    std::string templates_, names_;
    size_t position_ = kFirstBlock;
    std::string record_;  // the contents of the record loaded
};
