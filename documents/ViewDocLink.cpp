// A view document held without owning it.
#include "documents/ViewDocLink.h"

#include "documents/MeridianViewDoc.h"

// Keeps a weak reference to the document's lifetime pointer, which Get locks anew on each call
// before answering.
cViewDocLink::cViewDocLink(cMeridianViewDoc* document)
{
    if (document)
        lifetime_ = document->GetLifetime();
}

cMeridianViewDoc* cViewDocLink::Get() const
{
    const std::shared_ptr<cMeridianViewDoc* const> held = lifetime_.lock();
    return held ? *held : nullptr;
}
