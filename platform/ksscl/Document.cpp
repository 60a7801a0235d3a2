// The document base.
#include "platform/ksscl/Document.h"

#include "platform/ksscl/Application.h"

// Enters each document with the application, if there is one, and takes it out on destruction; the
// other methods are defaults for derived documents.
cDocument::cDocument(cDocument* parent, cObject* subject, uint16_t word1, uint16_t word2)
    : cHandler(parent), parent_(parent), subject_(subject), word1_(word1), word2_(word2)
{
    if (cApplication* application = GetApplication())
        application->AddDocument(this);
}

cDocument::~cDocument()
{
    if (cApplication* application = GetApplication())
        application->RemoveDocument(this);
}

void cDocument::GetNameString(cString& name) const
{
    name.Clear();
}

uint16_t cDocument::OpenExisting(const char*)
{
    return 0;
}

uint16_t cDocument::CanClose(uint16_t reason, uint16_t ask)
{
    // A derived document that replaces only QuerySaveChanges can therefore still refuse a close.
    return ask ? QuerySaveChanges(reason) : 1;
}

uint16_t cDocument::QuerySaveChanges(uint16_t)
{
    return 1;
}
