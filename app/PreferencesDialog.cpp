// The preferences dialog: its pages and their list items, the switch from
// page to page, and OK's copy of every page into the preferences.
#include "app/PreferencesDialog.h"

#include "app/Constants.h"
#include "app/PrefsPage.h"
#include "controls/OwnerDrawBitmapListBox.h"
#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "core/Preferences.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssel/CatchFrame.h"

#include <memory>

namespace {

cPrefsPage* PageOf(const cOwnerDrawBitmapStrObject* item)
{
    return item ? dynamic_cast<cPrefsPage*>(item->GetData()) : nullptr;
}

// The category's name; a name that cannot be had is shown as a shortage of
// memory and passes on.
cString CategoryName(uint16_t number)
{
    try {
        return cString(kPreferencesTextGroup, number, GetAppResourceModule());
    } catch (const cException&) {
        ShowLowMemoryMessage();
        throw;
    }
}

}  // namespace

cPreferencesDialog::cPreferencesDialog(cWindow* parent, cPreferences& preferences, cPrefsDatabase* database)
    : cBaseDialog(parent, 1), database_(database), preferences_(preferences)
{
    LoadTemplate(kPreferencesTemplate);
}

cPreferencesDialog::cPreferencesDialog(cWindow* parent, cPreferences& preferences)
    : cPreferencesDialog(parent, preferences, nullptr)
{
}

// The shown page's controls live in the page area, which the window may
// delete before the list and its pages: they go first.
cPreferencesDialog::~cPreferencesDialog()
{
    if (cPrefsPage* page = GetCurrentPage())
        page->DestroyPane();
}

cPrefsPage* cPreferencesDialog::GetCurrentPage() const
{
    return PageOf(current_);
}

uint16_t cPreferencesDialog::Run()
{
    Setup();
    return cBaseDialog::Run();
}

void cPreferencesDialog::Setup()
{
    categories_ = dynamic_cast<cOwnerDrawBitmapListBox*>(FindItem(kPreferencesCategoryList));
    pageArea_ = FindItem(kPreferencesPageArea);
    if (!categories_ || !pageArea_)
        throw cWindowCreationException();
    BuildPages();
    if (categories_->GetCount() > 0) {
        categories_->SetSelection(0);
        SelectPage(*categories_);
    }
}

void cPreferencesDialog::BuildPages()
{
    const cString startup = CategoryName(kStartupCategoryText);
    const cString application = CategoryName(kApplicationCategoryText);
    const cString database = CategoryName(kDatabaseCategoryText);
    cApplication* running = ::GetApplication();
    if (!running)
        throw cResourceException();
    // Built in full before the list takes any, so that a failure leaves
    // nothing behind.
    std::unique_ptr<cOwnerDrawBitmapStrObject> items[] = {
        std::make_unique<cOwnerDrawBitmapStrObject>(
            std::make_unique<cStartupPrefsPage>(*this, preferences_, kStartupPageTemplate, database_),
            *categories_, startup.Text(), *running, kStartupCategoryBitmap),
        std::make_unique<cOwnerDrawBitmapStrObject>(
            std::make_unique<cApplicationPrefsPage>(*this, preferences_, kApplicationPageTemplate), *categories_,
            application.Text(), *running, kApplicationCategoryBitmap),
        std::make_unique<cOwnerDrawBitmapStrObject>(
            std::make_unique<cDatabasePrefsPage>(*this, preferences_, database_, kDatabasePageTemplate),
            *categories_, database.Text(), *running, kDatabaseCategoryBitmap),
    };
    for (auto& item : items)
        categories_->AddItem(std::move(item));
}

void cPreferencesDialog::SelectPage(cOwnerDrawBitmapListBox& list)
{
    if (cPrefsPage* shown = GetCurrentPage()) {
        current_ = nullptr;
        shown->HidePage();
    }
    current_ = list.ItemAt(list.GetSelection());
    if (cPrefsPage* page = GetCurrentPage())
        page->ShowPage();
}

void cPreferencesDialog::OnListNotify(cView* list)
{
    if (list && list == categories_)
        SelectPage(*categories_);
}

uint16_t cPreferencesDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk)
        ApplyPages();
    return cBaseDialog::DoCommand(command, source, value);
}

void cPreferencesDialog::ApplyPages()
{
    try {
        cCatchFrame frame;
        if (cPrefsPage* shown = GetCurrentPage()) {
            current_ = nullptr;
            shown->HidePage();
        }
        for (int32_t i = 0; categories_ && i < categories_->GetCount(); ++i)
            if (cPrefsPage* page = PageOf(categories_->ItemAt(i)))
                page->Apply(preferences_);
        preferences_.Write();
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}
