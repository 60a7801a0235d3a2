// cDesignFieldDlg: which database field a display field shows. It lists the
// names of the database's fields (those hidden from the user left out);
// fields another display field of the layout shows already are listed but
// cannot be chosen, except the field of the object being changed. OK is
// enabled only while a field that can be chosen is selected; a double click
// on one chooses it.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineSession;
class cGraphicList;
class cOwnerDrawItemList;
class cOwnerDrawStrObject;

class cDesignFieldDlg : public cBaseDialog {
public:
    enum : uint16_t { kFieldList = 300, kOk = 2 };

    // The template is the new-field (with its label check box) or the
    // change-field one; `current` is the field of the object (kNoField for
    // a new one), which starts selected.
    cDesignFieldDlg(cWindow* owner, cEngineSession* session, const cGraphicList* layout, uint16_t templateNumber,
                    uint16_t current);
    ~cDesignFieldDlg() override;

    KS_CLASS_IDENTITY(cDesignFieldDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // A field that can be chosen is selected.
    bool HasSelection() const;
    // The selected field, 0 when none.
    uint16_t GetChosenField() const;
    // The list's texts, with whether each can be chosen.
    std::vector<std::pair<std::string, bool>> GetEntries() const;
    // Selects the entry of the name; false when the list has none.
    bool SelectName(const char* name);

protected:
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

private:
    void UpdateOkButton();

    cEngineSession* session_;
    cOwnerDrawItemList* list_;
    cView* ok_;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> items_;
};
