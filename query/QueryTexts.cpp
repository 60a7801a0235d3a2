// The query room's texts.
#include "query/QueryTexts.h"

#include "core/AppServices.h"
#include "core/MeridianStatusBar.h"
#include "documents/DocumentServices.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "query/Constants.h"

// Turns numbers, string resources and catalog names into text. The status functions all end in the
// one-argument ShowStatus, which alone touches the status bar, while the spec list takes its fixed
// names from SpecialSpecName.
cString DecimalText(int64_t number)
{
    cString text;
    // The cast makes the argument match %lld even where int64_t is a plain long.
    text.Format("%lld", static_cast<long long>(number));
    return text;
}

void ClearStatus()
{
    ShowStatus(cString());
}

void ShowStatus(const cString& text)
{
    // With no status bar the text is dropped silently.
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
        bar->SetPane1Text(text);
}

void ShowStatus(uint16_t message, int16_t group, const cString& first, const cString& second)
{
    cString text(group, message, GetAppResourceModule());
    text.SubstituteParam(1, first);
    text.SubstituteParam(2, second);
    ShowStatus(text);
}

std::string SpecialSpecName(uint16_t number)
{
    return cString(query::kGroupSpecKinds, number, GetAppResourceModule()).Bytes();
}

std::vector<std::string> SavedSpecEntries(cEngineSession& session, uint16_t kind, bool unsaved, bool own)
{
    std::vector<std::string> entries;
    if (unsaved)
        entries.push_back(SpecialSpecName(query::msg::kUnsavedName));
    if (own)
        entries.push_back(SpecialSpecName(query::msg::kOwnSpecName));
    // Added unconditionally, so its index is the number of flags set: with both, it is 2 and saved
    // specs start at 3.
    entries.push_back(SpecialSpecName(query::msg::kCurrentSpecName));
    std::unique_ptr<cStringList> names = session.ListCatalogNames(kind, 0);
    // A null list adds nothing, leaving just the fixed entries.
    for (int32_t i = 0; names && i < names->Count(); ++i)
        entries.push_back(names->At(i)->Bytes());
    return entries;
}
