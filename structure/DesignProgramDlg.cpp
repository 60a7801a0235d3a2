// The form designer's program dialog.
#include "structure/DesignProgramDlg.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "layout/Constants.h"
#include "layout/OnRecordEntryFieldDialog.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>

namespace {

constexpr uint16_t kTextClearAllPrograms = 227;  // of group kLayoutTextGroup

// The name lists of the categories' items; the others are the helper's.
constexpr uint16_t kProgramCategoryLists[cProgHelperDlg::kCategories] = {240, 227, 223, 3601, 222, 221, 3600, 3602, 0};

// The list's own changes notify as a user's choice would: they are not one.
class cListUpdate {
public:
    explicit cListUpdate(int& depth) : depth_(depth) { ++depth_; }
    ~cListUpdate() { --depth_; }
    cListUpdate(const cListUpdate&) = delete;
    cListUpdate& operator=(const cListUpdate&) = delete;

private:
    int& depth_;
};

// The program as the user typed it, without blanks around it.
cString Trimmed(cString text)
{
    text.Trim();
    return text;
}

}  // namespace

cDesignProgramDlg::cDesignProgramDlg(cWindow* owner, cEngineDatabase& database, cEngineRecord& programs,
                                     std::vector<uint16_t> fields, uint16_t recordEntryNumber)
    : cProgHelperDlg(owner, kTemplate), database_(database), programs_(programs), fields_(std::move(fields)),
      entry_(recordEntryNumber)
{
    std::vector<cString> names;
    for (uint16_t index = 0, count = database_.GetFieldCount(); index < count; ++index)
        names.push_back(database_.GetFieldNameString(database_.GetFieldIdAt(index)));
    SetNameList(std::move(names));
    FillList();
}

void cDesignProgramDlg::FillList()
{
    cListBox* list = FindListItem(kFieldList);
    if (!list)
        return;
    const cListUpdate updating(updating_);
    list->ResetContent();
    for (const uint16_t field : fields_)
        list->AddString(RowText(field).Text());
    list->SetCurSel(IndexOf(selected_));
}

cString cDesignProgramDlg::RowText(uint16_t field)
{
    cString row = database_.GetFieldNameString(field);
    cString program;
    programs_.GetFieldText(field, program);
    row.Append("\t");
    row.Append(program.Text());
    return row;
}

int32_t cDesignProgramDlg::IndexOf(uint16_t field) const
{
    const auto at = std::find(fields_.begin(), fields_.end(), field);
    return at == fields_.end() ? -1 : int32_t(at - fields_.begin());
}

void cDesignProgramDlg::Show(uint16_t field)
{
    selected_ = field;
    cString program;
    programs_.GetFieldText(field, program);
    SetProgramText(program);
    const cListUpdate updating(updating_);
    if (cListBox* list = FindListItem(kFieldList))
        list->SetCurSel(IndexOf(field));
}

void cDesignProgramDlg::Store(uint16_t field)
{
    if (!field)
        return;
    const cString program = Trimmed(GetProgramText());
    programs_.SetFieldText(field, std::string_view(program.Text(), size_t(program.Length())));
    if (cListBox* list = FindListItem(kFieldList); list && IndexOf(field) >= 0) {
        const cListUpdate updating(updating_);
        const int32_t index = IndexOf(field);
        const int32_t shown = list->GetCurSel();
        list->DeleteString(index);
        list->InsertString(index, RowText(field).Text());
        list->SetCurSel(shown);
    }
}

bool cDesignProgramDlg::ChooseField(uint16_t field)
{
    if (IndexOf(field) < 0)
        return false;
    if (field == selected_)
        return true;
    if (CheckOnOk() != 0) {
        const cListUpdate updating(updating_);
        if (cListBox* list = FindListItem(kFieldList))
            list->SetCurSel(IndexOf(selected_));
        return false;
    }
    Store(selected_);
    Show(field);
    return true;
}

uint16_t cDesignProgramDlg::RunFrom(uint16_t field)
{
    if (fields_.empty())
        return 0;
    Show(IndexOf(field) >= 0 ? field : fields_.front());
    return Run() == kCmdOk ? 1 : 0;
}

uint16_t cDesignProgramDlg::CheckOnOk()
{
    const cString program = Trimmed(GetProgramText());
    if (program.IsEmpty())
        return 0;
    uint16_t position = 0;
    database_.CheckFormula(program.Text(), position, eng::checkmode::kLayout);
    if (position != 0)
        ShowProgramError(position);
    return position;
}

bool cDesignProgramDlg::Accept()
{
    Store(selected_);
    return true;
}

void cDesignProgramDlg::ClearAll()
{
    cQuestionBox ask(GetWindow(), kTextClearAllPrograms, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup,
                     kBoxYesNo);
    if (ask.Run() != kBoxAnswerYes)
        return;
    entry_ = 0;
    for (const uint16_t field : fields_)
        programs_.SetFieldText(field, std::string_view());
    SetProgramText(cString());
    FillList();
}

uint16_t cDesignProgramDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kClearAll: ClearAll(); return 1;
    case kRecordEntry: EditRecordEntryNumber(GetWindow(), entry_); return 1;
    default: return cProgHelperDlg::DoCommand(command, source, value);
    }
}

uint16_t cDesignProgramDlg::CategoryItemListId(int32_t category) const
{
    return category >= 0 && category < kCategories ? kProgramCategoryLists[category] : uint16_t(category);
}

void cDesignProgramDlg::OnListNotify(cView* list)
{
    if (updating_)
        return;
    if (list != FindItem(kFieldList)) {
        cProgHelperDlg::OnListNotify(list);
        return;
    }
    const int32_t index = FindListItem(kFieldList)->GetCurSel();
    if (index >= 0 && size_t(index) < fields_.size())
        ChooseField(fields_[size_t(index)]);
}
