// The load and save-as dialogs of tasks, and the clean-up of saved names.
#include "engine/TaskDialog.h"

#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "core/WaitCursor.h"
#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "engine/Task.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/Text.h"

#include <string>

namespace td = taskdlg;
namespace tt = tasktext;

namespace {

constexpr uint8_t kForbiddenByte = 0xFF;

// kCatalogNameExists has no row because SaveNamed answers it with the replace question before it
// gets to this table.
constexpr cStatusMessage kSaveStatusMessages[] = {
    {eng::status::kDiskFull, tt::kDiskFull, false},
    {eng::status::kNoMemory, tt::kNoMemory, false},
    {eng::status::kCatalogFull, tt::kCatalogFull, false},
    {eng::status::kCatalogNameInvalid, tt::kNameInvalid, true},
    {eng::status::kCatalogEntryOpen, tt::kOpenElsewhere, false},
    {eng::status::kCannotWrite, tt::kCannotWrite, false},
};

// The cast keeps bytes above 0x7F from reaching the class test as negative numbers where char is
// signed.
bool IsLetterOrDigit(char character)
{
    return UtilIsCharClass(uint8_t(character), kCharLetterOrDigit) != 0;
}

bool HasNonBlank(const cString& text)
{
    return text.Bytes().find_first_not_of(' ') != std::string::npos;
}

}  // namespace

// Changes the name in place, also when it is then refused. "(Ab-1)!" loses ")!" and then "(",
// which leaves "Ab-1" and answers 0, as characters inside the name are not stripped. "--" loses
// everything and answers -1.
int16_t CleanTaskName(cString& name)
{
    cShortString kept(name.Text());
    std::string text = kept.Bytes();
    while (!text.empty() && !IsLetterOrDigit(text.back()))
        text.pop_back();
    size_t first = 0;
    while (first < text.size() && !IsLetterOrDigit(text[first]))
        ++first;
    name.Assign(text.c_str() + first);
    const size_t forbidden = name.Bytes().find(char(kForbiddenByte));
    // find counts from 0; adding 1 keeps the answer 0 free for a usable name, so a 0xFF as second
    // character gives 2.
    if (forbidden != std::string::npos)
        return int16_t(forbidden + 1);
    return name.IsEmpty() ? -1 : 0;
}

// ---- cBaseTaskDlg ---------------------------------------------------------

cBaseTaskDlg::cBaseTaskDlg(cWindow* parent, cEngineSession& session, cCatalogItem* target)
    : cBaseDialog(parent, 1),
      session_(session),
      target_(target),
      kind_(target ? target->GetKind() : 0),
      subKind_(target ? target->GetEntry().SubKind() : 0)
{
}

// Defined here because the header only declares cStringList, which names_ must be able to delete.
cBaseTaskDlg::~cBaseTaskDlg() = default;

// Kept out of the constructor because TemplateNumber is pure virtual and a derived class can
// answer it only once it is constructed. Callers build the window before they call Run.
void cBaseTaskDlg::BuildWindow()
{
    LoadTemplate(TemplateNumber());
}

cListBox* cBaseTaskDlg::GetList() const
{
    return FindListItem(td::kNameList);
}

void cBaseTaskDlg::FillNameList()
{
    cListBox* list = GetList();
    // The names of an earlier fill go; entries a task added stay on top.
    if (list && names_)
        for (const cString* name : *names_)
            if (const int32_t at = list->FindStringExact(-1, name->Text()); at != cListBox::kNone)
                list->DeleteString(at);
    names_ = session_.ListCatalogNames(kind_, subKind_);
    if (list)
        for (const cString* name : *names_)
            list->AddString(name->Text());
}

uint16_t cBaseTaskDlg::Run()
{
    EnableItem(td::kOk, 0);
    FillNameList();
    return cBaseDialog::Run();
}

void cBaseTaskDlg::EntryChosen() {}

void cBaseTaskDlg::OnListNotify(cView* view)
{
    cListBox* list = GetList();
    // The null test is needed beside the comparison: a null view equals a missing list and would
    // otherwise get through to GetCurSel.
    if (view != list || !list || list->GetCurSel() == cListBox::kNone)
        return;
    chosenIndex_ = int16_t(list->GetCurSel());
    chosenName_.Assign(list->ItemText(chosenIndex_));
    EnableItem(td::kOk, 1);
    EntryChosen();
}

// The entry is chosen first, so that OK acts on the name just clicked. DoCommand is virtual: the
// load dialog closes with that name, while the save-as dialog tries to store the item under it.
void cBaseTaskDlg::OnListDoubleClick(cView* view)
{
    OnListNotify(view);
    DoCommand(td::kOk);
}

// ---- cLoadTaskDlg ---------------------------------------------------------

uint16_t cLoadTaskDlg::TemplateNumber() const
{
    return td::kLoadTemplate;
}

uint16_t cLoadTaskDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != td::kOk && command != td::kCancel)
        return cBaseTaskDlg::DoCommand(command, source, value);
    SetResult(command == td::kOk && !chosenName_.IsEmpty() ? td::kOk : td::kCancel);
    EndDialog();
    return 1;
}

// ---- cSaveAsTaskDlg -------------------------------------------------------

cSaveAsTaskDlg::cSaveAsTaskDlg(cWindow* parent, cEngineSession& session, cCatalogItem* target, cTask* task)
    : cBaseTaskDlg(parent, session, target), task_(task)
{
}

uint16_t cSaveAsTaskDlg::TemplateNumber() const
{
    return td::kSaveAsTemplate;
}

void cSaveAsTaskDlg::EntryChosen()
{
    SetItemText(td::kNameEdit, chosenName_.Text());
}

void cSaveAsTaskDlg::OnTextChanged(cEditField* edit)
{
    // Text in a field not marked as modified is ignored; a name picked from the list is already in
    // chosenName_ when EntryChosen copies it into the field.
    if (!edit || edit != FindEditItem(td::kNameEdit) || !edit->GetModify())
        return;
    edit->GetText(chosenName_);
    // This tests for blanks alone, so "--" enables OK and is refused later, when SaveNamed cleans
    // the name.
    EnableItem(td::kOk, HasNonBlank(chosenName_) ? 1 : 0);
}

uint16_t cSaveAsTaskDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        if (command == td::kOk) {
            int16_t position = 0;
            if (SaveNamed(position, 0)) {
                SetResult(td::kOk);
                EndDialog();
                return 1;
            }
            // The cleaned name goes back into the field before anything is selected, because
            // position counts characters of the cleaned name, not of the typed one.
            SetItemText(td::kNameEdit, chosenName_.Text());
            FocusItem(td::kNameEdit);
            if (cEditField* edit = FindEditItem(td::kNameEdit)) {
                // Turns the 1-based position into a range that starts at 0: position 3 selects
                // from 2 to 3, the third character. For 0 and -1 there is no single character to
                // show, so the whole text is selected.
                if (position > 0)
                    edit->SetSel(position - 1, position);
                else
                    edit->SetSel(0, td::kWholeText);
            }
            return 1;
        }
        if (command == td::kCancel) {
            SetResult(td::kCancel);
            EndDialog();
            return 1;
        }
        return cBaseTaskDlg::DoCommand(command, source, value);
    } catch (const cException& e) {
        // Reporting the exception counts as handling the command; the dialog is not ended here, so
        // the user can try again.
        ReportException(e);
        return 1;
    }
}

uint16_t cSaveAsTaskDlg::SaveNamed(int16_t& position, uint16_t replace)
{
    cWaitCursor wait;
    position = CleanTaskName(chosenName_);
    // The length is measured after cleaning, so characters stripped from the ends do not count
    // against the limit.
    if (position == 0 && chosenName_.Length() > td::kNameLimit) {
        MessageBeep();
        cWarningBox box(GetWindow(), tt::kNameTooLong, tt::kTaskGroup, kProgramCaptionString, kPlainStringGroup,
                        kBoxOk);
        box.GetText().SubstituteParam(1, cString(std::to_string(td::kNameLimit).c_str()));
        box.Run();
        position = int16_t(td::kNameLimit + 1);
        return 0;
    }
    if (position != 0) {
        MessageBeep();
        cWarningBox(GetWindow(), tt::kBadName, tt::kTaskGroup, kProgramCaptionString, kPlainStringGroup, kBoxOk).Run();
        return 0;
    }
    // Without a target there is nothing to store; position is 0 here, and no message is shown.
    if (!target_)
        return 0;
    const char* name = chosenName_.Text();
    eng::Status status = 0;
    try {
        // For an item already stored, a lookup that answers 0 has found the name taken, and
        // nothing is written before the user agrees. An item not yet stored goes straight to
        // WriteToCatalog, and a kCatalogNameExists from there leads to the same question.
        if (replace == 0 && target_->IsStored() &&
            cCatalogItem::FindEntry(target_->GetSession(), kind_, name, eng::findmode::kPlain) == 0)
            status = eng::status::kCatalogNameExists;
        else
            status = target_->WriteToCatalog(name, replace, 1);
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    if (status == 0)
        return 1;
    if (status == eng::status::kCatalogNameExists) {
        cQuestionBox ask(GetWindow(), tt::kAskReplace, tt::kStatusGroup, kProgramCaptionString, kPlainStringGroup,
                         kBoxYesNo);
        ask.GetText().SubstituteParam(1, name);
        // The second call passes replace as 1, which skips the lookup; cleaning the name again
        // changes nothing. If the user declines, position stays 0 and the dialog selects the whole
        // name.
        return ask.Run() == kBoxAnswerYes ? SaveNamed(position, 1) : 0;
    }
    ShowSaveStatus(status, name);
    return 0;
}

void cSaveAsTaskDlg::ShowSaveStatus(eng::Status status, const char* name)
{
    ShowCatalogStatus(GetWindow(), session_, status, name, kSaveStatusMessages);
}
