// cRetrieveMgrDoc: the manager of a working mode made of two documents that
// take turns in the database window: a spec document, where the user types
// a retrieve spec into the form, and a data document, which shows or
// processes the records the specification selects. The manager has no window; it
// creates, owns and switches between the two, keeps the mode's sort and
// retrieve specs, runs the sort dialog, and passes commands, preferences
// and requests to whichever document is current. cRetrieveSortMgrDoc keeps
// the two specs as saved catalog items.
//
//   OpenDocument --> data current
//   data current --0x4301 enter spec--> spec current
//   spec current --0x4303/0x4306 retrieve (spec taken)--> data current
//   spec current --0x0003/0x4307 leave (spec not taken; reload flag
//                  set)--> data current
//
// Invariants:
//   1. GetActiveDocument, ExecuteRequest and the database window see the
//      current document.
//   2. The reload flag is set exactly while the specification document holds an
//      entry that was left without retrieving; entering the specification again
//      reloads the manager's retrieve spec into it once and clears it.
//   3. Both documents, the options object and (cRetrieveSortMgrDoc) both
//      saved specs are owned and deleted with the manager.
#pragma once

#include "documents/MeridianDoc.h"

#include <cstdint>
#include <memory>

class cRetrieveSpec;
class cSavedRetrieveSpec;
class cSavedSortSpec;
class cSortSpec;
class cSortSpecDlg;

// The manager's options: one word whose three low bits the subclasses read.
class cRetrieveOptions : public cObject {
public:
    KS_CLASS_IDENTITY(cRetrieveOptions, cObject)

    virtual uint16_t Bit0() const { return word_ & 1; }
    virtual uint16_t Bit1() const { return (word_ >> 1) & 1; }
    virtual uint16_t Bit2() const { return (word_ >> 2) & 1; }
    virtual uint16_t GetWord() const { return word_; }
    virtual void SetWord(uint16_t word) { word_ = word; }

private:
    uint16_t word_ = 0;
};

class cRetrieveMgrDoc : public cMeridianDoc {
public:
    ~cRetrieveMgrDoc() override;

    KS_CLASS_IDENTITY(cRetrieveMgrDoc, cMeridianDoc)

    cMeridianDoc* GetSpecDocument() const { return specDocument_; }
    cMeridianDoc* GetDataDocument() const { return dataDocument_; }
    bool IsDataCurrent() const { return dataCurrent_; }
    uint16_t GetManagerFlags() const { return flags_; }
    // The spec document takes the manager's retrieve spec again the next
    // time it is shown (the spec the manager holds was replaced).
    void ReloadSpecOnEntry();
    bool WasCreatedHere() const { return createdHere_; }
    cRetrieveOptions& GetOptions() const { return *options_; }
    // Where the mode's sort came from, as the sort dialog tells it (0 a
    // saved sort, 1 the working sort, 2 the database's, 4 the manager's
    // own); the sort dialog reads and sets it through the pointer.
    uint16_t* GetSortState() { return &sortState_; }

    // The specification commands inside a protected block (a framework exception is
    // reported and the command counts as handled); the rest to the base.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The specification document, then the data document.
    void CloseDocument() override;
    cMeridianDoc* GetActiveDocument() override;
    // Creates and opens the specification document, then the data document; 0 when
    // either cannot be made or opened.
    uint16_t OpenDocument() override;
    void PreferencesChanged() override;
    uint16_t ExecuteRequest(cParsedRequest* request) override;

    // ---- The manager's operations ------------------------------------------

    virtual void SetSortSpec(cSortSpec* spec) = 0;
    virtual cSortSpec* GetSortSpec() = 0;
    virtual void SetRetrieveSpec(cRetrieveSpec* spec) = 0;
    virtual cRetrieveSpec* GetRetrieveSpec() = 0;
    virtual cMeridianDoc* CreateDataDocument() = 0;
    // The retrieve and sort spec document on the session.
    virtual cMeridianDoc* CreateSpecDocument();
    // After both documents opened.
    virtual void ConfigureSpecDocument() = 0;
    // Bit 0 goes into the specification document's flag kSpecDocDataFlag.
    virtual uint16_t GetDataDocFlag() = 0;
    // Marks the data document modified and takes the specification document's
    // retrieve spec.
    virtual void TakeRetrieveSpec(cMeridianDoc* specDocument);
    virtual void ReservedManagerHook() = 0;
    // The user left the specification document without retrieving.
    virtual void SpecEntryCancelled() = 0;
    virtual void SortDialogCancelled() = 0;
    // With the sort dialog before it runs.
    virtual void SetupDialogButtons(cSortSpecDlg& dialog) = 0;
    // Marks the data document modified and takes the dialog's sort spec.
    virtual void TakeSortSpec(cSortSpecDlg& dialog);

protected:
    cRetrieveMgrDoc(cDatabaseDocBase* database, cEngineSession* session);
    cRetrieveMgrDoc(cMeridianDoc* parent, cEngineSession* session);

    void SetCreatedHere(bool created) { createdHere_ = created; }
    void SetDataCurrent(bool current) { dataCurrent_ = current; }

private:
    void EnterSpec();
    void RunSortDialog();
    void Retrieve();
    void LeaveSpec();
    void MarkDataModified();
    // The current document: the data document while data is current.
    cMeridianDoc* Current() const;

    bool createdHere_ = false;
    cMeridianDoc* specDocument_ = nullptr;
    cMeridianDoc* dataDocument_ = nullptr;
    uint16_t flags_ = 0;
    bool dataCurrent_ = false;
    uint16_t sortState_ = 1;
    std::unique_ptr<cRetrieveOptions> options_;
};

class cRetrieveSortMgrDoc : public cRetrieveMgrDoc {
public:
    // Deletes the saved retrieve spec, then the saved sort spec.
    ~cRetrieveSortMgrDoc() override;

    KS_CLASS_IDENTITY(cRetrieveSortMgrDoc, cRetrieveMgrDoc)

    // Creates the saved specs a subclass has not made yet, named by the
    // default spec name, then the base's opening. A failure while creating
    // them deletes both and passes on.
    uint16_t OpenDocument() override;
    // Each copies the specification (record contents and the specification's own fields)
    // into the saved item's spec.
    void SetSortSpec(cSortSpec* spec) override;
    cSortSpec* GetSortSpec() override;
    void SetRetrieveSpec(cRetrieveSpec* spec) override;
    cRetrieveSpec* GetRetrieveSpec() override;

    // The saved item copies the other's contents and catalog fields.
    virtual void CopySavedSortSpecFrom(const cSavedSortSpec& source);
    virtual cSavedSortSpec* GetSavedSortSpec() { return savedSort_.get(); }
    virtual void CopySavedRetrieveSpecFrom(const cSavedRetrieveSpec& source);
    virtual cSavedRetrieveSpec* GetSavedRetrieveSpec() { return savedRetrieve_.get(); }

protected:
    cRetrieveSortMgrDoc(cDatabaseDocBase* database, cEngineSession* session);

    // A subclass may make its saved specs before OpenDocument.
    void SetSavedSortSpec(std::unique_ptr<cSavedSortSpec> item);
    void SetSavedRetrieveSpec(std::unique_ptr<cSavedRetrieveSpec> item);

private:
    void DeleteSavedSpecs();

    std::unique_ptr<cSavedSortSpec> savedSort_;
    std::unique_ptr<cSavedRetrieveSpec> savedRetrieve_;
};
