// cLabelTypeMgrDlg: the label types of the label-type file, edited with a
// live sheet: a type's label size, gaps, page margins, paper size and
// shape, and New, Save, Save As and Delete of named types. It opens on the
// type that matches the label definition (by labels and margins, taking
// that type's paper), or on an unnamed type of the definition's sizes; the
// definition itself never changes. The limits keep the labels on the page:
// a label is at most as wide as the paper between its margins, the paper
// at least as wide as a label and its margins, and each margin at most
// what the paper, the other margin and a label leave (the same down).
//
//   unnamed --Save As (a name)--> named --Delete--> the type before it, or
//   a new unnamed one when it was the last
//   named or unnamed --a change of a field or the shape--> modified
//   modified --Save, Save As, New, another type (after asking)--> not
//
// cLabelTypeNameDlg asks for the name a type is saved under; a name taken
// already is replaced only when the user agrees.
#pragma once

#include "core/BaseDialog.h"
#include "labels/LabelInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cBaseOwnerDrawListBox;
class cLabelPreviewArea;
class cLabelTypeFile;
class cOwnerDrawStrObject;
class cSavedLabel;

class cLabelTypeMgrDlg : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 30920,
        kPreview = 100,
        kHeight = 110,
        kWidth = 120,
        kVerticalGap = 130,
        kHorizontalGap = 140,
        kPaperWidth = 150,
        kPaperHeight = 160,
        kLeftMargin = 170,
        kRightMargin = 180,
        kTopMargin = 190,
        kBottomMargin = 200,
        kOval = 210,
        kTypeList = 220,
        kNew = 230,
        kSave = 240,
        kSaveAs = 250,
        kDelete = 260,
    };

    cLabelTypeMgrDlg(cWindow* owner, const cSavedLabel& label, const char* typeFile);
    ~cLabelTypeMgrDlg() override;

    KS_CLASS_IDENTITY(cLabelTypeMgrDlg, cBaseDialog)

    uint16_t Execute() override;
    void Setup();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The fields typed are taken; unsaved changes are asked about.
    uint16_t Validate() override;
    // Another type chosen in the list.
    void OnListNotify(cView* list) override;
    // A field left, or Enter pressed in it: its length is taken.
    void OnFieldCommitted(uint16_t command, cEditField* edit) override;

    void NewType();
    void SaveType();
    void SaveTypeAs();
    void DeleteType();

    const cLabelInfo& GetRecord() const { return record_; }
    const std::string& GetTypeName() const { return name_; }
    bool IsUnnamed() const { return unnamed_; }
    bool IsModified() const { return modified_; }
    std::vector<std::string> GetTypeNames() const;
    cBaseOwnerDrawListBox& GetTypeList() const { return *list_; }

private:
    // The list of stored names, sorted, the unnamed entry first while the
    // type has no name; the current name chosen.
    void FillTypeList();
    void SetFieldLimits();
    void ShowValues();
    void FieldCommitted(uint16_t control);
    // Every field's length typed and not yet taken (the field with the
    // focus, when Save is chosen by its key).
    void TakeAllTyped();
    void TakePreviewValues();
    // 1 to go on (saved, or the changes dropped), 0 to stay.
    uint16_t AskSaveChanges();
    void UpdateDeleteButton();
    void Loaded(const std::string& name, const cLabelInfo& type);

    std::unique_ptr<cLabelTypeFile> file_;
    cLabelInfo record_;
    std::string name_;
    bool unnamed_ = true;
    bool modified_ = false;
    cBaseOwnerDrawListBox* list_ = nullptr;
    cLabelPreviewArea* preview_ = nullptr;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> entries_;
    bool changingList_ = false;
};

class cLabelTypeNameDlg : public cBaseDialog {
public:
    enum : uint16_t { kTemplate = 30910, kNameList = 100, kNameEdit = 110 };

    // The record is stored under the name typed, in the file.
    cLabelTypeNameDlg(cWindow* owner, cLabelTypeFile& file, const cLabelInfo& record);
    ~cLabelTypeNameDlg() override;

    KS_CLASS_IDENTITY(cLabelTypeNameDlg, cBaseDialog)

    const std::string& GetName() const { return name_; }
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // Stores the type; a name taken is replaced only when the user agrees.
    uint16_t Validate() override;
    void OnTextChanged(cEditField* edit) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

private:
    void UpdateOk();

    cLabelTypeFile& file_;
    const cLabelInfo& record_;
    std::string name_;
    cBaseOwnerDrawListBox* list_ = nullptr;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> entries_;
};
