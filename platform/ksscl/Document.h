// A document owns data and the windows that show it, and is the supervisor
// of its views' directors. Documents form a tree: a document's next handler
// is its parent, and the top document's the application. The application
// hears of every document from its constructor and destructor
// (AddDocument, RemoveDocument).
#pragma once

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cPanorama;

class cDocument : public cHandler {
public:
    // `subject` is what the document is about (for the program's documents
    // the engine session); the two words are kept for the program.
    explicit cDocument(cDocument* parent = nullptr, cObject* subject = nullptr, uint16_t word1 = 0,
                       uint16_t word2 = 0);
    ~cDocument() override;

    KS_CLASS_IDENTITY(cDocument, cHandler)

    cDocument* GetParent() const { return parent_; }
    cObject* GetCatalogItem() const { return subject_; }

    // Flag bits: kDocModified, kDocReadOnly.
    uint16_t GetFlags() const { return flags_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }
    bool IsModified() const { return (flags_ & kDocModified) != 0; }

    virtual void GetNameString(cString& name) const;
    virtual cPanorama* GetPanorama() const { return nullptr; }
    virtual void* GetPrintRecord() const { return nullptr; }
    // Nonzero when the file at the path was opened; the base opens nothing.
    virtual uint16_t OpenExisting(const char* path);
    // The framework's own save check: 1 lets the close go on.
    virtual uint16_t SaveCheck() { return 1; }

    // May the document close? Asked before the program ends (reason 1,
    // ask 1) and when its window is closed. Without `ask` it answers 1; with
    // it, what QuerySaveChanges answers.
    virtual uint16_t CanClose(uint16_t reason, uint16_t ask);
    // Nonzero lets the close go on; the base agrees.
    virtual uint16_t QuerySaveChanges(uint16_t reason);
    // Brings the document's window forward; 0 without one.
    virtual uint16_t ActivateWindow() { return 0; }
    virtual uint16_t IsReadOnly() const { return (flags_ & kDocReadOnly) != 0; }
    virtual void OnPrinterChanged() {}
    virtual void OnFontsChanged() {}
    // Notices the framework never sends; kept for the program's overrides.
    virtual void Notice1(void*) {}
    virtual void Notice2(void*) {}
    virtual void Notice3(void*) {}
    virtual void Notice4(void*) {}
    virtual void Notice5(void*) {}
    virtual uint16_t DocumentOperation() { return 0; }

    uint16_t GetWord1() const { return word1_; }
    uint16_t GetWord2() const { return word2_; }

private:
    cDocument* parent_;
    cObject* subject_;
    uint16_t word1_;
    uint16_t word2_;
    uint16_t flags_ = 0;
};
