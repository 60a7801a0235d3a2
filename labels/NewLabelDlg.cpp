// The new-label dialog.
#include "labels/NewLabelDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "labels/Constants.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFile.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Profile.h"

#include <algorithm>

namespace {

// The custom entry is drawn in italics.
constexpr uint16_t kItalicEntry = 0x0200;

}  // namespace

// Fills the type list from the label-type file, then works out each answer from the list's current
// selection, so no second copy of the choice has to be kept in step. The custom entry is appended
// after the sort, and its last position is all that identifies it: loading a type first rules that
// position out, then looks the type up by its text. DoCommand writes the choice to the profile
// before the base dialog handles the command.
cNewLabelDlg::cNewLabelDlg(cWindow* parent, cEngineSession* session, const char* typeFile, cProfile* profile)
    : cLayoutFieldDialog(parent, session, kTemplate, 0), file_(std::make_unique<cLabelTypeFile>(typeFile)),
      profile_(profile)
{
    types_ = dynamic_cast<cBaseOwnerDrawListBox*>(FindItem(kTypeList));
    if (!types_)
        throw cResourceException();
    cString remembered;
    if (profile_)
        profile_->ReadString(kLabelIniSection, kDefaultLabelTypeKey, remembered);
    std::vector<cString> names;
    // A file that cannot be read lists no type: only the custom entry.
    if (file_->ListTypes(names) == 0)
        names.clear();
    std::sort(names.begin(), names.end(), [](const cString& a, const cString& b) { return a.Compare(b) < 0; });
    for (const cString& name : names)
        entries_.push_back(std::make_unique<cOwnerDrawStrObject>(name.Text()));
    entries_.push_back(std::make_unique<cOwnerDrawStrObject>(
        cString(kLabelTypeNameGroup, kTextCustomSize, GetAppResourceModule()).Text(), uint16_t(cOwnerDrawObject::kOwnText | kItalicEntry)));
    // Index 0 exists even without types, thanks to the custom entry. With Address, File folder and
    // Shipping listed, a remembered Shipping gives 2; an unmatched name leaves 0.
    int32_t chosen = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        types_->AddItem(entries_[i].get());
        if (!remembered.IsEmpty() && entries_[i]->Text().Compare(remembered) == 0)
            chosen = int32_t(i);
    }
    types_->SetSelection(chosen);
}

// Members are destroyed before the base class, so the list has to let go of the entries before
// entries_ frees them.
cNewLabelDlg::~cNewLabelDlg()
{
    // The entries are the dialog's.
    types_->Empty();
}

bool cNewLabelDlg::IsCustomChosen() const
{
    // Three types make a count of 4, so only index 3 is custom.
    return types_->GetSelection() == types_->GetCount() - 1;
}

cString cNewLabelDlg::ChosenText() const
{
    cString text;
    if (const cOwnerDrawObject* item = types_->ItemAt(types_->GetSelection()))
        item->GetText(text);
    return text;
}

bool cNewLabelDlg::LoadChosenType(cLabelInfo& record) const
{
    if (IsCustomChosen() || types_->GetSelection() < 0)
        return false;
    // Loading into a local keeps the caller's record unchanged when Load fails.
    cLabelInfo loaded;
    if (file_->Load(ChosenText().Text(), loaded) != 1)
        return false;
    cLabelInfo::CopyTo(loaded, record);
    return true;
}

std::vector<std::string> cNewLabelDlg::GetTypeNames() const
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < types_->GetCount(); ++i) {
        cString text;
        types_->ItemAt(i)->GetText(text);
        names.push_back(text.Bytes());
    }
    return names;
}

void cNewLabelDlg::SaveDefaultType()
{
    const cString chosen = ChosenText();
    // The name is stored, not the index, since adding a type can shift the sorted positions. With
    // no item chosen the text is empty and the earlier value stays.
    if (profile_ && !chosen.IsEmpty())
        profile_->WriteString(kLabelIniSection, kDefaultLabelTypeKey, chosen.Text());
}

uint16_t cNewLabelDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == 2)
        SaveDefaultType();
    return cLayoutFieldDialog::DoCommand(command, source, value);
}
