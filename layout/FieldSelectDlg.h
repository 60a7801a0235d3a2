// cLayoutFieldDialog: the two-list dialog in which the user picks the
// database fields of a new layout (a form, a free-form or columnar report,
// a mailing label) and their order: the database's fields on the left
// (list 100), the chosen ones on the right (list 110), with Add (120),
// Remove (130), Add all (140) and Remove all (144), and an optional check
// box 150 whose meaning is the caller's. Each caller passes its own
// template; a derived dialog may add controls or change the button rules.
// After an accepted run the caller asks for the chosen field ids in order
// and for the state of box 150.
//
// Invariants:
//   1. Each database field is either free in list 100 (enabled) or present
//      once in list 110 (its list-100 item disabled, drawn greyed).
//   2. The chosen count equals the number of entries of list 110.
//   3. Every list-110 item carries the position of the list-100 item it
//      came from.
#pragma once

#include "controls/OwnerDrawItems.h"
#include "core/BaseDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class cBaseOwnerDrawListBox;
class cEngineSession;

// An entry of either list: the field's name and its position in list 100.
class cLayoutFieldItem : public cOwnerDrawStrObject {
public:
    cLayoutFieldItem(const char* name, uint16_t position) : cOwnerDrawStrObject(name), position_(position) {}

    KS_CLASS_IDENTITY(cLayoutFieldItem, cOwnerDrawStrObject)

    uint16_t GetPosition() const { return position_; }

private:
    uint16_t position_;
};

class cLayoutFieldDialog : public cBaseDialog {
public:
    enum : uint16_t {
        kFieldList = 100,
        kChosenList = 110,
        kAdd = 120,
        kRemove = 130,
        kAddAll = 140,
        kRemoveAll = 144,
        kOption = 150,
    };
    // GetOptionState's answers.
    enum : uint16_t { kOptionAbsent = 0, kOptionChecked = 1, kOptionUnchecked = 2 };

    // Builds the dialog from the template and fills list 100 with the
    // session's fields of the type mask (0xFFFF: every field the user may
    // see); box 150, when the template has one, is checked when the option
    // flag is nonzero.
    cLayoutFieldDialog(cWindow* parent, cEngineSession* session, uint16_t templateId, uint16_t optionFlag,
                       uint16_t typeMask = 0xFFFF);
    ~cLayoutFieldDialog() override;

    KS_CLASS_IDENTITY(cLayoutFieldDialog, cBaseDialog)

    // The buttons' states, then the base's modal run.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // kOptionChecked, kOptionUnchecked, or kOptionAbsent without box 150.
    uint16_t GetOptionState();
    // The engine ids of the chosen fields in the order of list 110.
    std::vector<int32_t> GetChosenFieldIds() const;

    // ---- What a derived dialog may change ----------------------------------------

    uint16_t GetFieldTypeMask() const { return typeMask_; }
    virtual void AddAll();
    virtual void AddSelected();
    virtual void RemoveSelected();
    virtual void RemoveAll();
    virtual void UpdateButtons();

    cBaseOwnerDrawListBox& GetFieldList() const { return *fields_; }
    cBaseOwnerDrawListBox& GetChosenList() const { return *chosen_; }
    uint16_t GetChosenCount() const { return chosenCount_; }
    uint16_t GetFieldCount() const { return fieldCount_; }

protected:
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

private:
    void FillFieldList();
    // The item of list 100 at the position.
    cLayoutFieldItem* FieldAt(int32_t position) const;
    cLayoutFieldItem* ChosenAt(int32_t index) const;
    // The free ones among the positions of list 100 join list 110, selected.
    void Choose(const std::vector<int32_t>& positions);
    void EnableButton(uint16_t id, bool enable);
    void Repaint();

    cEngineSession* session_;
    uint16_t typeMask_;
    uint16_t chosenCount_ = 0;
    uint16_t fieldCount_ = 0;
    cBaseOwnerDrawListBox* fields_ = nullptr;
    cBaseOwnerDrawListBox* chosen_ = nullptr;
    std::vector<std::unique_ptr<cLayoutFieldItem>> fieldItems_;
    std::vector<std::unique_ptr<cLayoutFieldItem>> chosenItems_;
};
