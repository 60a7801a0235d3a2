// The string table is opened once, when first asked.
#include "ole/Texts.h"

#include "ole/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <memory>

namespace {

// Finds the driver's texts in its resource pack and builds the message boxes from them. Look-ups
// go through this one pointer, which is null when the pack did not load; FindText then fails and
// DriverText gives an empty string. A failed load is not tried again.
const cResourceLibrary* Library()
{
    static const std::unique_ptr<cResourceLibrary> library = [] {
        std::string error;
        return cResourceLibrary::Load("IW_OLERes.dll", error);
    }();
    return library.get();
}

bool FindText(uint16_t number, std::string& text)
{
    const cResourceLibrary* library = Library();
    return library && library->FindString(-1, number, text);
}

}  // namespace

const cModule* DriverModule()
{
    return Library();
}

std::string DriverText(uint16_t number)
{
    std::string text;
    FindText(number, text);
    return text;
}

std::string FillText(std::string text, std::initializer_list<std::string> arguments)
{
    auto next = arguments.begin();
    for (size_t at = 0; (at = text.find('%', at)) != std::string::npos;) {
        // A placeholder with no argument left stays as it stands, as does any other "%". "%s, %s"
        // filled with "%i" and "b" gives "%i, b", because the search goes on after the inserted
        // text.
        if (at + 1 < text.size() && (text[at + 1] == 's' || text[at + 1] == 'i') && next != arguments.end()) {
            text.replace(at, 2, *next);
            at += next->size();
            ++next;
        } else {
            ++at;
        }
    }
    return text;
}

void ShowOleError(uint16_t status, const std::string& argument)
{
    if (status == 0xFFFF)
        return;
    std::string text;
    // Status 0 would find the fallback format itself, so it is sent to the branch that fills in
    // the number, as is a status with no text.
    if (!FindText(static_cast<uint16_t>(kTextStatusBase + status), text) || status == 0)
        text = FillText(DriverText(kTextStatusBase), {std::to_string(status)});
    else
        text = FillText(text, {argument});
    ShowDriverError(text);
}

void ShowDriverError(const std::string& text)
{
    ShowMessageBox(text.c_str(), DriverText(kTextCaption).c_str(), kBoxOk | kBoxIconStop);
}

bool AskDriverQuestion(const std::string& text)
{
    return ShowMessageBox(text.c_str(), DriverText(kTextCaption).c_str(), kBoxYesNo | kBoxIconQuestion) ==
           kBoxAnswerYes;
}
