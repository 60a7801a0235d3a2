// cViewDocLink: a view document held without owning it, by what may outlive
// it (a layout that draws through the document showing it, a spec document
// that gives the layout back to the one before it). Once the document is
// deleted the link answers none, never the freed document.
#pragma once

#include <memory>

class cMeridianViewDoc;

class cViewDocLink {
public:
    cViewDocLink() = default;
    // None links to nothing.
    explicit cViewDocLink(cMeridianViewDoc* document);

    // The document, or none once it has been deleted.
    cMeridianViewDoc* Get() const;

private:
    std::weak_ptr<cMeridianViewDoc* const> lifetime_;
};
