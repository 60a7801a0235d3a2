// cLabelSizeDlg: the size and spacing of a label definition's labels:
// width, height, the gaps across and down and whether they are oval. The
// user picks a stored label type (which also sets the page margins), types
// the lengths, or drags the first and the last label of the sheet. The
// page is the definition's printer setting, shown as text. The dialog
// works on a copy; OK writes the size and the margins into the definition,
// Cancel leaves it as it was.
//
// The type list holds the stored types by name. While what the dialog
// shows matches no stored type (compared by labels and margins), a
// custom-size entry stands first in the list and is chosen; choosing a type
// takes it away, changing any length puts it back (once). A length counts
// as changed as it is typed, so that the type chosen before is never put
// back over what the user typed.
#pragma once

#include "core/BaseDialog.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cBaseOwnerDrawListBox;
class cLabelPreviewArea;
class cLabelTypeFile;
class cOwnerDrawStrObject;
class cSavedLabel;

class cLabelSizeDlg : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 30900,
        kPreview = 100,
        kHeight = 110,
        kWidth = 120,
        kHorizontalGap = 130,
        kVerticalGap = 140,
        kOval = 180,
        kTypeList = 190,
        kTopMargin = 210,
        kBottomMargin = 220,
        kLeftMargin = 230,
        kRightMargin = 240,
        kPaper = 250,
        kTypePaper = 260,
    };

    cLabelSizeDlg(cWindow* owner, cSavedLabel& label, const char* typeFile);
    ~cLabelSizeDlg() override;

    KS_CLASS_IDENTITY(cLabelSizeDlg, cBaseDialog)

    // Setup, then the modal run.
    uint16_t Execute() override;
    // The controls from the definition's copy; Execute runs it first.
    void Setup();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The lengths typed are taken, then the definition gets the size and
    // margins; always accepts.
    uint16_t Validate() override;

    const cLabelInfo& GetShown() const { return shown_; }
    std::vector<std::string> GetTypeNames() const;
    int32_t GetChosenIndex() const;
    bool HasCustomEntry() const { return custom_ != nullptr; }
    cBaseOwnerDrawListBox& GetTypeList() const { return *list_; }
    // A type chosen in the list.
    void OnListNotify(cView* list) override;
    // A length typed, key by key, and a field left or Enter pressed in it.
    void OnTextChanged(cEditField* edit) override;
    void OnFieldCommitted(uint16_t command, cEditField* edit) override;

private:
    void FillTypeList(const std::vector<cString>& names, const cString& chosen);
    void ApplyType(const cLabelInfo& type);
    void Refresh();
    void ShowPaper(uint16_t control, const cLength& width, const cLength& height);
    void MarkCustom();
    void RemoveCustom();
    void TakePreviewValues();
    void FieldChanged(uint16_t control, labelfields::cTyping typing);

    cSavedLabel& label_;
    cLabelInfo shown_;  // size, gaps, shape, margins and the printer's paper
    cLength typePaperWidth_;
    cLength typePaperHeight_;
    std::unique_ptr<cLabelTypeFile> file_;
    cBaseOwnerDrawListBox* list_ = nullptr;
    cLabelPreviewArea* preview_ = nullptr;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> entries_;
    std::unique_ptr<cOwnerDrawStrObject> custom_;
    int32_t typeIndex_ = -1;
    // While the dialog itself changes the list, its notices are not choices.
    bool changingList_ = false;
};
