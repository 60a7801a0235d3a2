// The preferences pages: building and deleting their controls, moving the
// values between the controls and the pages' copies, and applying them.
#include "app/PrefsPage.h"

#include "app/Constants.h"
#include "app/PreferencesDialog.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/FontDescChooser.h"
#include "documents/DocumentServices.h"
#include "core/MessageBox.h"
#include "core/Preferences.h"
#include "core/PrefsDatabase.h"
#include "core/WaitCursor.h"
#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/FilePath.h"

#include <algorithm>
#include <memory>

namespace {

// A password field shows a mark per character, whatever the template says.
constexpr char kPasswordMark = '*';

cString TextOf(const cView& control)
{
    cString text;
    control.GetText(text);
    return text;
}

// Selects the button of the group with the id, or none for any other id.
void SelectOrClear(cButtonGroup& group, uint16_t id)
{
    // An id that SelectById does not accept leaves the group to the loop below, which unchecks
    // each button, so a selection made earlier cannot pass for the stored value. LoadControls
    // passes 0 for a value that has no button.
    if (group.SelectById(id))
        return;
    for (cRadioButton* button : group.GetButtons())
        button->SetCheck(false);
}

}  // namespace

// ---- cPrefsPage -------------------------------------------------------------------

cPrefsPage::cPrefsPage(cPreferencesDialog& dialog, uint16_t templateNumber)
    : cDirector(nullptr, &dialog), dialog_(dialog), templateNumber_(templateNumber)
{
}

cPrefsPage::~cPrefsPage()
{
    // A page deleted while shown still owns its pane. Only the controls go here; reading them back
    // is the work of HidePage.
    DestroyPane();
}

uint16_t cPrefsPage::Apply(cPreferences&)
{
    return 0;
}

void cPrefsPage::ShowPage()
{
    CreatePane();
}

void cPrefsPage::HidePage()
{
    DestroyPane();
}

void cPrefsPage::CreatePane()
{
    // Showing a page twice replaces its pane, and text typed in the old controls since the last
    // HidePage is dropped with them.
    DestroyPane();
    cView* area = dialog_.GetPageArea();
    if (!area)
        throw cWindowCreationException();
    cWaitCursor wait;
    auto pane = std::make_unique<cPane>(area, area->GetBounds());
    // The page refers to the pane while the items are being built. If building throws, the handler
    // clears that reference before unwinding deletes the pane, so the page is not left pointing at
    // a deleted object.
    SetEnclosure(pane.get());
    try {
        dialog_.BuildItemsInto(pane.get(), GetAppResourceModule(), templateNumber_);
    } catch (...) {
        SetEnclosure(nullptr);
        throw;
    }
    pane->Show();
    // Ownership passes to the page's raw pointer only now, after everything has succeeded. Until
    // then GetPane returns null, which DoCommand uses to ignore commands that arrive during
    // building.
    pane_ = pane.release();
}

void cPrefsPage::DestroyPane()
{
    // Having no pane is a normal case, since CreatePane and the destructor call this without
    // checking.
    if (!pane_)
        return;
    SetEnclosure(nullptr);
    delete pane_;
    pane_ = nullptr;
}

cWindow* cPrefsPage::GetOwner() const
{
    return dialog_.GetOwner();
}

template <class Control>
Control& cPrefsPage::Find(uint16_t id) const
{
    // The cast gives null both for a missing item and for an item of another kind, so both end in
    // the same exception. The returned reference is good only until DestroyPane.
    auto* control = dynamic_cast<Control*>(FindItem(id));
    if (!control)
        throw cWindowCreationException();
    return *control;
}

// ---- Startup ---------------------------------------------------------------------

cStartupPrefsPage::cStartupPrefsPage(cPreferencesDialog& dialog, cPreferences& preferences,
                                     uint16_t templateNumber, cPrefsDatabase* database)
    : cPrefsPage(dialog, templateNumber), database_(database), maximizeOnStartup_(preferences.MaximizeOnStartup),
      showStatusBar_(preferences.ShowStatusBar)
{
    // The values are copied once, here. Later edits stay in the copies until Apply writes them
    // back.
    preferences.GetNetworkID(networkId_);
    cFilePath path;
    preferences.GetDefaultPath(path);
    defaultPath_ = path.GetFullPath();
}

void cStartupPrefsPage::ShowPage()
{
    // The controls must exist before Find can look them up, so this comes first.
    CreatePane();
    auto& networkId = Find<cEditField>(kStartupNetworkId);
    auto& defaultPath = Find<cEditField>(kStartupDefaultPath);
    networkId.LimitText(kNetworkIdLimit);
    defaultPath.LimitText(kDefaultPathLimit);
    networkId.SetText(networkId_);
    defaultPath.SetText(defaultPath_);
    Find<cCheckBox>(kStartupMaximize).SetCheck(maximizeOnStartup_);
    Find<cCheckBox>(kStartupStatusBar).SetCheck(showStatusBar_);
}

void cStartupPrefsPage::HidePage()
{
    // The text has to be fetched before DestroyPane deletes the fields that hold it.
    networkId_ = TextOf(Find<cEditField>(kStartupNetworkId));
    defaultPath_ = TextOf(Find<cEditField>(kStartupDefaultPath));
    maximizeOnStartup_ = Find<cCheckBox>(kStartupMaximize).IsChecked() ? 1 : 0;
    showStatusBar_ = Find<cCheckBox>(kStartupStatusBar).IsChecked() ? 1 : 0;
    DestroyPane();
}

uint16_t cStartupPrefsPage::Apply(cPreferences& preferences)
{
    cString current;
    preferences.GetNetworkID(current);
    // The comparison needs the stored identity, so it must run before SetNetworkID below;
    // afterwards the two would be equal and the warning would never appear. Apply works from the
    // copies, so typed text counts only once HidePage has read it.
    if (database_ && networkId_.Compare(current) != 0) {
        cWarningBox warning(GetOwner(), kNetworkIdWarningText, kPreferencesTextGroup, kProgramCaptionString,
                            kPlainStringGroup, kBoxOk);
        // The box offers only OK and its result is not used: the new identity is stored in either
        // case.
        warning.Run();
    }
    preferences.SetNetworkID(networkId_.Text());
    preferences.SetDefaultPath(cFilePath(defaultPath_.Text(), kPathDirectory));
    preferences.MaximizeOnStartup = maximizeOnStartup_;
    preferences.ShowStatusBar = showStatusBar_;
    return 0;
}

// ---- Application ---------------------------------------------------------------

cApplicationPrefsPage::cApplicationPrefsPage(cPreferencesDialog& dialog, cPreferences& preferences,
                                             uint16_t templateNumber)
    : cPrefsPage(dialog, templateNumber), fieldSortOrder_(preferences.FieldSortOrder), units_(preferences.Units),
      dosAccelerators_(preferences.DOSAccelerators)
{
    preferences.GetDefaultFont(font_);
}

void cApplicationPrefsPage::ShowPage()
{
    CreatePane();
    // These three lookups are made for their exception alone. A template lacking one of the
    // controls fails here, before LoadControls turns controlsReady_ off and could leave it off.
    Find<cButtonGroup>(kApplicationUnits);
    Find<cButtonGroup>(kApplicationFieldOrder);
    Find<cCheckBox>(kApplicationDosKeys);
    LoadControls();
}

void cApplicationPrefsPage::LoadControls()
{
    // Without this, a command sent while the first group is being set would run ReadControls on
    // controls not yet loaded. A stored dosAccelerators_ of 1 would then become 0 from a box still
    // unchecked.
    controlsReady_ = false;
    const uint16_t unit = units_ == kUnitInch ? kApplicationInch : units_ == kUnitCentimetre ? kApplicationCentimetre : 0;
    SelectOrClear(Find<cButtonGroup>(kApplicationUnits), unit);
    // A stored order of 2, for example, maps to id 0, so no button is selected.
    const uint16_t order = fieldSortOrder_ == 0 ? kApplicationSorted : fieldSortOrder_ == 1 ? kApplicationUnsorted : 0;
    SelectOrClear(Find<cButtonGroup>(kApplicationFieldOrder), order);
    Find<cCheckBox>(kApplicationDosKeys).SetCheck(dosAccelerators_);
    controlsReady_ = true;
}

void cApplicationPrefsPage::ReadControls()
{
    switch (Find<cButtonGroup>(kApplicationUnits).GetSelectedId()) {
    case kApplicationInch: units_ = kUnitInch; break;
    case kApplicationCentimetre: units_ = kUnitCentimetre; break;
    // With no button selected the stored value stays, so a value unknown to this page passes
    // through showing, hiding and Apply unchanged.
    default: break;
    }
    switch (Find<cButtonGroup>(kApplicationFieldOrder).GetSelectedId()) {
    case kApplicationSorted: fieldSortOrder_ = 0; break;
    case kApplicationUnsorted: fieldSortOrder_ = 1; break;
    default: break;
    }
    dosAccelerators_ = Find<cCheckBox>(kApplicationDosKeys).IsChecked() ? 1 : 0;
}

uint16_t cApplicationPrefsPage::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kApplicationInch:
    case kApplicationCentimetre:
    case kApplicationSorted:
    case kApplicationUnsorted:
    case kApplicationDosKeys:
        // The command counts as handled even when the controls are not read.
        if (controlsReady_ && GetPane())
            ReadControls();
        return 1;
    case kApplicationFontButton:
        ChooseDefaultFont();
        return 1;
    default:
        return cPrefsPage::DoCommand(command, source, value);
    }
}

// The chooser converts sizes through a port on a pane of the page, which
// reports to the page.
void cApplicationPrefsPage::ChooseDefaultFont()
{
    if (!GetPane())
        return;
    // The chooser uses the port and the port uses this pane, so they are declared in this order
    // and destroyed in reverse.
    cPane sizes(GetPane(), cRect(), this);
    cPort port(sizes);
    // The chooser gets the page's own font copy; the preferences see a change only through Apply.
    cFontDescChooser chooser(GetOwner(), &port, &font_);
    chooser.SetStyle(kFontChooserHelp);
    chooser.SetHelpContext(kHelpContextDefaultFont);
    DocumentServices().ChooseFont(nullptr, chooser);
}

void cApplicationPrefsPage::HidePage()
{
    ReadControls();
    DestroyPane();
}

uint16_t cApplicationPrefsPage::Apply(cPreferences& preferences)
{
    preferences.Units = units_;
    preferences.FieldSortOrder = fieldSortOrder_;
    preferences.SetDefaultFont(font_);
    preferences.DOSAccelerators = dosAccelerators_;
    return 0;
}

// ---- Database ------------------------------------------------------------------

cDatabasePrefsPage::cDatabasePrefsPage(cPreferencesDialog& dialog, cPreferences& preferences,
                                       cPrefsDatabase* database, uint16_t templateNumber)
    : cPrefsPage(dialog, templateNumber), database_(database)
{
    preferences.GetDefaultUserID(userId_);
    preferences.GetDefaultPassword(password_);
    // A stored 0 becomes 1, while 5 stays 5. Without a database the number remains 0 and Apply
    // does not write it.
    if (database_)
        layoutNumber_ = std::max<uint16_t>(database_->ReadStartLayout(), 1);
}

void cDatabasePrefsPage::ShowPage()
{
    CreatePane();
    auto& user = Find<cEditField>(kDatabaseUserId);
    auto& password = Find<cEditField>(kDatabasePassword);
    // Checks that the list exists even without a database, when nothing else here would look it up
    // by kind.
    Find<cListBox>(kDatabaseLayoutList);
    // The mark is set before the password is put into the field, so it is not displayed in plain
    // characters.
    password.SetPasswordChar(kPasswordMark);
    user.LimitText(kUserIdLimit);
    password.LimitText(kPasswordLimit);
    user.SetText(userId_);
    password.SetText(password_);
    EnableDatabasePart(database_ ? 1 : 0);
}

void cDatabasePrefsPage::EnableDatabasePart(uint16_t enable)
{
    if (enable) {
        FillLayoutList();
        return;
    }
    EnableItem(kDatabaseLayoutList, 0);
    EnableItem(kDatabaseLayoutLabel, 0);
}

void cDatabasePrefsPage::FillLayoutList()
{
    auto& list = Find<cListBox>(kDatabaseLayoutList);
    // Emptying first keeps a repeated fill from doubling the entries.
    list.ResetContent();
    if (!database_)
        return;
    const std::vector<cString> names = database_->ListFormLayouts();
    for (const cString& name : names)
        list.AddString(name.Text());
    int32_t index = 0;
    if (layoutNumber_ != 0) {
        // The list holds names, not entry numbers, so the number is turned into a name and
        // searched for. If it names the second of three layouts, index is 1; a name not listed
        // selects nothing and leaves layoutNumber_ alone. The index is a position in names, so the
        // list box must keep the order of insertion.
        const cString name = database_->FindFormLayoutName(layoutNumber_);
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const cString& each) { return each.Compare(name) == 0; });
        index = found == names.end() ? cListBox::kNone : int32_t(found - names.begin());
    }
    list.SetCurSel(index);
}

void cDatabasePrefsPage::OnListNotify(cView* view)
{
    auto* list = dynamic_cast<cListBox*>(view);
    if (!database_ || !list || list->GetId() != kDatabaseLayoutList)
        return;
    const cString name = list->ItemText(list->GetCurSel());
    // Only the copy changes here; the database is written in Apply.
    layoutNumber_ = database_->FindFormLayoutId(name.Text());
}

void cDatabasePrefsPage::HidePage()
{
    // The layout needs no reading back, because OnListNotify has already stored each choice.
    userId_ = TextOf(Find<cEditField>(kDatabaseUserId));
    password_ = TextOf(Find<cEditField>(kDatabasePassword));
    DestroyPane();
}

uint16_t cDatabasePrefsPage::Apply(cPreferences& preferences)
{
    preferences.SetDefaultUserID(userId_.Text());
    preferences.SetDefaultPassword(password_.Text());
    // The layout is written after the preferences are set, so they already hold the new user name
    // and password if this call throws.
    if (database_)
        database_->WriteStartLayout(layoutNumber_);
    return 0;
}
