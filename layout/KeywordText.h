// Keyword expansion of layout texts. A text that holds the lead-in may hold
// the date, time and page keywords (texts of the resource library); while a
// text is drawn or measured, cKeywordText gives a copy in which each
// keyword from the first lead-in on is replaced by the provider's date,
// time or page number. The stored text is never changed, so a layout keeps
// its keywords.
//
// Rules:
//   1. Nothing is replaced in a text without the lead-in, nor before its
//      first lead-in.
//   2. A date or time keyword directly followed by a parenthesised whole
//      number loses that suffix with it; any other parenthesised text stays.
//   3. The search goes on after each inserted value, so a value that holds
//      a keyword is not expanded again.
//   4. A failure while expanding leaves the text as stored.
#pragma once

#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cMeridianViewDoc;

// Where the values come from: the document of the view that shows the text.
class cKeywordProvider {
public:
    virtual ~cKeywordProvider() = default;
    virtual uint16_t GetPageNumber() = 0;
    virtual void GetDateText(cString& text) = 0;
    virtual void GetTimeText(cString& text) = 0;
};

// A document's answers as a provider.
class cDocumentKeywords : public cKeywordProvider {
public:
    explicit cDocumentKeywords(cMeridianViewDoc& document) : document_(document) {}
    uint16_t GetPageNumber() override;
    void GetDateText(cString& text) override;
    void GetTimeText(cString& text) override;

private:
    cMeridianViewDoc& document_;
};

// The lead-in and the three keywords, as the resource library has them.
struct cLayoutKeywords {
    cString leadIn;
    cString date;
    cString time;
    cString page;
};
// As the program's resource module has them; all empty without them.
cLayoutKeywords LoadLayoutKeywords();

class cKeywordText : public cObjectBase {
public:
    // Expands the text (none: nothing to expand) with the provider's values
    // (none: nothing is expanded).
    cKeywordText(cKeywordProvider* provider, const cString* text,
                 const cLayoutKeywords& keywords = LoadLayoutKeywords());

    // The text to draw or measure: the expanded copy, or the stored text.
    const char* Text() const;
    // Whether a copy was made.
    bool IsExpanded() const { return copy_ != nullptr; }

private:
    void Expand(cKeywordProvider& provider, const cLayoutKeywords& keywords, int32_t from);

    const cString* stored_;
    std::unique_ptr<cString> copy_;
};

// The whole-number check on the characters between a keyword's
// parentheses: the text after '(' up to, not including, the next ')'.
// Answers how many characters the suffix takes, parentheses included, or 0
// when there is none to remove.
int32_t WholeNumberSuffixLength(const cString& text, int32_t at);
