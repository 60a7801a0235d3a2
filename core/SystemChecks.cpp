// The start-up checks of memory, resources and the number format.
#include "core/SystemChecks.h"

#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/win/SystemInfo.h"

#include <cstring>

namespace {

// Both floors are inclusive, because the tests below use less-than: exactly 1 MB or exactly 20 %
// still passes.
constexpr uint16_t kLowestFreeMegabytes = 1;
constexpr uint16_t kLowestFreePercent = 20;
constexpr int32_t kCaptionLimit = 32;
constexpr int32_t kMessageLimit = 256;
constexpr int32_t kSeparatorListLimit = 80;
constexpr int32_t kWarningPartLimit = 100;
constexpr int32_t kWarningLimit = 4096;

// Takes its own copy, so the caller's string keeps its full length. A text of exactly the limit
// comes back whole.
cString Limited(cString text, int32_t limit)
{
    if (text.Length() > limit)
        text.Delete(limit);
    return text;
}

// The program's string, empty when it has none.
cString OwnTextOrEmpty(const cProgramModule& program, uint16_t number)
{
    // A missing string gives an empty text instead of a failure, so a check still runs and still
    // shows its box when the resources lack the wording.
    std::string text;
    return program.FindString(kPlainStringGroup, number, text) ? cString(text) : cString();
}

void ShowSystemBox(const cProgramModule& program, uint16_t number, uint16_t icon)
{
    const cString caption = Limited(OwnTextOrEmpty(program, kOwnCaption), kCaptionLimit);
    const cString text = Limited(OwnTextOrEmpty(program, number), kMessageLimit);
    ShowMessageBox(text.Text(), caption.Text(), uint16_t(kBoxOk | icon));
}

// Shared by the stop and the information variants, which differ only in the icon. The message
// number is turned into a yes or no here, so a caller that needs to know which shortage it was
// must ask FindResourceShortage.
uint16_t Check(const cProgramModule& program, const cResourceFacts& facts, uint16_t icon)
{
    const uint16_t shortage = FindResourceShortage(facts);
    if (shortage)
        ShowSystemBox(program, shortage, icon);
    return shortage ? 0 : 1;
}

// Only a one-character separator can match. An empty one fails the length test before its text is
// looked at, and a NUL character is refused before the list is searched.
bool IsOneOf(const UtilIntlText& separator, const cString& allowed)
{
    return separator.length == 1 && separator.text[0] != '\0' && allowed.Find(separator.text[0]) >= 0;
}

// Lengths are compared first, so memcmp never reads past the shorter text. Two empty separators
// count as equal.
bool AreEqual(const UtilIntlText& a, const UtilIntlText& b)
{
    return a.length == b.length && std::memcmp(a.text, b.text, a.length) == 0;
}

// Writes the one character into the record itself.
void SetSeparator(UtilIntlText& separator, char character)
{
    const char text[2] = {character, '\0'};
    separator.Set(text);
}

char FirstOf(const cString& allowed, char fallback)
{
    return allowed.IsEmpty() ? fallback : allowed.CharAt(0);
}

}  // namespace

cResourceFacts ReadResourceFacts()
{
    cResourceFacts facts;
    facts.freeMemory = GetFreeMemory();
    facts.gdiPercent = GetFreeSystemResources(GFSR_GDIRESOURCES);
    facts.userPercent = GetFreeSystemResources(GFSR_USERRESOURCES);
    facts.systemPercent = GetFreeSystemResources(GFSR_SYSTEMRESOURCES);
    return facts;
}

uint16_t FindResourceShortage(const cResourceFacts& facts)
{
    // The shift counts whole megabytes: 1048575 bytes give 0 and fail, 1048576 give 1 and pass.
    if ((facts.freeMemory >> 20) < kLowestFreeMegabytes)
        return kOwnLowMemory;
    if (facts.gdiPercent < kLowestFreePercent)
        return kOwnLowGdi;
    if (facts.userPercent < kLowestFreePercent)
        return kOwnLowUser;
    if (facts.systemPercent < kLowestFreePercent)
        return kOwnLowSystem;
    return 0;
}

uint16_t CheckResources(const cProgramModule& program)
{
    return CheckResources(program, ReadResourceFacts());
}

uint16_t CheckResources(const cProgramModule& program, const cResourceFacts& facts)
{
    return Check(program, facts, kBoxIconStop);
}

uint16_t WarnLowResources(const cProgramModule& program)
{
    return WarnLowResources(program, ReadResourceFacts());
}

uint16_t WarnLowResources(const cProgramModule& program, const cResourceFacts& facts)
{
    return Check(program, facts, kBoxIconInformation);
}

void ShowSystemError(const cProgramModule& program, uint16_t number)
{
    ShowSystemBox(program, number, kBoxIconStop);
}

void ShowSystemInfo(const cProgramModule& program, uint16_t number)
{
    ShowSystemBox(program, number, kBoxIconInformation);
}

uint16_t CheckNumberFormat(const cProgramModule& program)
{
    // These are references into the shared settings record, so each SetSeparator below takes
    // effect at once, before the warning is shown.
    UtilNumberFormat& number = UtilGetIntlSettings()->number;
    UtilIntlText& decimal = number.decimalSeparator;
    UtilIntlText& thousands = number.thousandsSeparator;
    const cString decimals = Limited(OwnTextOrEmpty(program, kOwnDecimalSeparators), kSeparatorListLimit);
    const cString groupings = Limited(OwnTextOrEmpty(program, kOwnThousandsSeparators), kSeparatorListLimit);
    uint16_t changes = 0;
    // The replacements are the first characters of the allowed lists, so with filled lists the two
    // tests below accept them and an equal pair counts as one change: ',' and ',' become '.' and
    // ',' with a result of 1.
    if (AreEqual(decimal, thousands)) {
        SetSeparator(decimal, FirstOf(decimals, '.'));
        SetSeparator(thousands, FirstOf(groupings, ','));
        ++changes;
    }
    if (!IsOneOf(decimal, decimals)) {
        SetSeparator(decimal, '.');
        ++changes;
    }
    // An empty thousands separator is accepted, unlike an empty decimal one, which the test above
    // replaces.
    if (thousands.length != 0 && !IsOneOf(thousands, groupings)) {
        SetSeparator(thousands, ',');
        ++changes;
    }
    if (changes) {
        cString warning;
        // The warning is joined from consecutive strings, each cut to 100 characters. A missing
        // one adds nothing.
        for (uint16_t part = kOwnNumberFormatFirst; part <= kOwnNumberFormatLast; ++part)
            warning.Append(Limited(OwnTextOrEmpty(program, part), kWarningPartLimit));
        const cString caption = Limited(OwnTextOrEmpty(program, kOwnCaption), kCaptionLimit);
        ShowMessageBox(Limited(warning, kWarningLimit).Text(), caption.Text(), kBoxOk | kBoxIconStop);
    }
    return changes;
}
