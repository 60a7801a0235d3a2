// The pack is opened once, when first asked.
#include "merge/SourceTexts.h"

#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <memory>

namespace mergesource {

namespace {

// Fetches message texts by number from a resource library, fills in their placeholder and shows
// them in a message box.
constexpr uint16_t kCaption = 40;

const cResourceLibrary* Library()
{
    // Set once, on the first call; a load that gives null is not tried again.
    static const std::unique_ptr<cResourceLibrary> library = [] {
        std::string error;
        return cResourceLibrary::Load("MMKSWIN1Res.dll", error);
    }();
    return library.get();
}

}  // namespace

const cModule* SourceModule()
{
    return Library();
}

std::string SourceText(uint16_t number)
{
    std::string text;
    if (const cResourceLibrary* library = Library())
        library->FindString(-1, number, text);
    return text;
}

std::string FillText(std::string text, const std::string& argument)
{
    // Only the first "%s" or "%x" is replaced, and any other '%' is stepped over: "5% of %s" with
    // "B" gives "5% of B".
    for (size_t at = 0; (at = text.find('%', at)) != std::string::npos; ++at)
        if (at + 1 < text.size() && (text[at + 1] == 's' || text[at + 1] == 'x'))
            return text.replace(at, 2, argument);
    return text;
}

uint16_t ShowSourceMessage(const std::string& text, uint16_t style)
{
    return ShowMessageBox(text.c_str(), SourceText(kCaption).c_str(), style);
}

}  // namespace mergesource
