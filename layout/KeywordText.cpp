// Keyword expansion of layout texts.
#include "layout/KeywordText.h"

#include "core/AppServices.h"
#include "documents/MeridianViewDoc.h"
#include "layout/Constants.h"
#include "platform/kssclutl/Exception.h"

namespace {

// Replaces every occurrence of the keyword from `from` on by the value the
// function gives, going on after each inserted value.
template <class Value>
void ReplaceAll(cString& text, const cString& keyword, int32_t from, bool dropsSuffix, Value value)
{
    // The lead-in can be present while one of the keywords is empty, and then there is nothing to
    // search for.
    if (keyword.IsEmpty())
        return;
    for (int32_t at = text.Find(keyword.Text(), from); at != cString::kNotFound;) {
        // Measured while the keyword is still in the text, which is why the suffix is deleted
        // before the keyword.
        const int32_t end = at + keyword.Length();
        if (dropsSuffix)
            if (const int32_t suffix = WholeNumberSuffixLength(text, end))
                text.Delete(end, suffix);
        // Asked for at each occurrence, so the provider is not called for a keyword the text
        // doesn't hold.
        const cString replacement = value();
        text.Delete(at, keyword.Length());
        text.Insert(at, replacement.Text());
        // In "Page <<Page>> of <<Page>>" the first match is at 5; with "12" inserted, the search
        // goes on from 7.
        at = text.Find(keyword.Text(), at + replacement.Length());
    }
}

}  // namespace

uint16_t cDocumentKeywords::GetPageNumber()
{
    return document_.GetPageNumber();
}

void cDocumentKeywords::GetDateText(cString& text)
{
    document_.GetDateText(text);
}

void cDocumentKeywords::GetTimeText(cString& text)
{
    document_.GetTimeText(text);
}

cLayoutKeywords LoadLayoutKeywords()
{
    // The order has to match the fields of cLayoutKeywords. If one text fails to load, all four
    // stay empty.
    const cModule* module = GetAppResourceModule();
    try {
        return {cString(kKeywordGroup, kKeywordLeadIn, module), cString(kKeywordGroup, kKeywordDate, module),
                cString(kKeywordGroup, kKeywordTime, module), cString(kKeywordGroup, kKeywordPage, module)};
    } catch (const cException&) {
        // Without the texts nothing is a keyword.
        return {};
    }
}

int32_t WholeNumberSuffixLength(const cString& text, int32_t at)
{
    // `at` may equal the text's length when a keyword ends the text. For "x(12)" and 1, `close` is
    // 4, the digits are "12" and the answer is 4.
    if (text.CharAt(at) != '(')
        return 0;
    const int32_t close = text.Find(')', at);
    if (close == cString::kNotFound)
        return 0;
    return text.SubString(at + 1, close - at - 1).IsWholeNumber() ? close - at + 1 : 0;
}

// Keeps only a pointer to the text, which must outlive this object. Each early return leaves no
// copy, so Text() gives the stored text.
cKeywordText::cKeywordText(cKeywordProvider* provider, const cString* text, const cLayoutKeywords& keywords)
    : stored_(text)
{
    if (!provider || !text || text->IsEmpty() || keywords.leadIn.IsEmpty())
        return;
    const int32_t from = text->Find(keywords.leadIn.Text());
    if (from == cString::kNotFound)
        return;
    try {
        Expand(*provider, keywords, from);
    } catch (const cException&) {
        // Drops a half-expanded copy, including keywords already replaced.
        copy_.reset();
    }
}

void cKeywordText::Expand(cKeywordProvider& provider, const cLayoutKeywords& keywords, int32_t from)
{
    // `from` stays valid through all three passes, because nothing before it is changed.
    copy_ = std::make_unique<cString>(*stored_);
    ReplaceAll(*copy_, keywords.date, from, true, [&] {
        cString date;
        provider.GetDateText(date);
        return date;
    });
    ReplaceAll(*copy_, keywords.time, from, true, [&] {
        cString time;
        provider.GetTimeText(time);
        return time;
    });
    // A page number keeps its suffix: "<<Page>>(3)" becomes "12(3)".
    ReplaceAll(*copy_, keywords.page, from, false, [&] {
        cString page;
        page.Format("%d", int(provider.GetPageNumber()));
        return page;
    });
}

const char* cKeywordText::Text() const
{
    // The pointer belongs to the copy or to the stored text and must not be used after either is
    // gone.
    if (copy_)
        return copy_->Text();
    return stored_ ? stored_->Text() : "";
}
