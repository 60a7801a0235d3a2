// cOwnerDrawQRListBox: the request dialogues' list of the engine's
// choices. A typed character picks the choice it starts (the owner's
// type-ahead); Ctrl+A, Ctrl+J, Ctrl+A in a row shows how wide the current
// choices are in the list's font, for checking the engine's row sizes.
// Each row is one line of the list's font: a keyed choice's key letter in
// a column of its own at the left, the value after it, the description
// right-aligned; the list tells the engine how many rows it shows.
#pragma once

#include "controls/OwnerDrawItems.h"
#include "platform/ksscl/ListBox.h"

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

class cDirector;
class cQRDlgDir;

class cOwnerDrawQRListBox;

// One choice of the list: drawn as above, in the order added.
class cOwnerDrawQRObject : public cOwnerDrawObject {
public:
    // `key` 0 for a choice without a key letter.
    cOwnerDrawQRObject(std::string value, std::string description, char key, const cOwnerDrawQRListBox& list);
    KS_CLASS_IDENTITY(cOwnerDrawQRObject, cOwnerDrawObject)

    int16_t Compare(const cObject&) const override { return 0; }
    // The value as shown: a keyed value without its key and the blanks or
    // dash after it.
    void GetText(cString& text) const override;
    void Draw(cPort& port, const cRect& rect, int16_t indent) override;

    char Key() const { return key_; }
    const std::string& Description() const { return description_; }

private:
    std::string value_;
    std::string description_;
    char key_;
    const cOwnerDrawQRListBox& list_;
};

class cOwnerDrawQRListBox : public cListBox {
public:
    cOwnerDrawQRListBox(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner);
    ~cOwnerDrawQRListBox() override;

    KS_CLASS_IDENTITY(cOwnerDrawQRListBox, cListBox)

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;

    // Appends a choice: its value (its first character the key when keyed)
    // and its description.
    void AddEntry(const std::string& value, const std::string& description, bool keyed);
    // Every choice goes.
    void ClearEntries();
    const cOwnerDrawQRObject* EntryAt(int32_t index) const;
    // How many choices show at once, as the list is now.
    uint16_t GetVisibleRows() const;
    // The width of the key letters' column.
    int32_t GetKeyColumnWidth() const { return keyWidth_; }
    // The widths report of the choices in the list's font.
    std::string Diagnostic(const std::vector<std::string>& values);

    // The factory entered in the class registry under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);

private:
    void ShowDiagnostic();

    cQRDlgDir* owner_;
    cKestrelLBItemHelper helper_;
    std::vector<std::unique_ptr<cOwnerDrawQRObject>> entries_;
    int32_t keyWidth_ = 0;
    // Steps through Ctrl+A (1), Ctrl+J (2); Ctrl+A then shows the report.
    uint16_t diagnosticState_ = 0;
};
