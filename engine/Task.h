// Tasks: the user's handle on a named saved operation (a form layout, a
// specification, a mass update, an export, a report or label definition, a
// script). A task ties one catalog item, the target, to the catalog of its
// kind and gives the document that owns the target six operations: start a
// new one, load one by name through the load dialog, read one by name,
// save, save under a name through the save-as dialog, and delete.
//
// The task never owns the target. After a successful read the target holds
// the new entry, and the entry it held open before is closed through the
// task's own item; a failed read or store leaves the target's entry as it
// was. Engine statuses become messages of the resource library; exceptions
// of the framework's classes are shown by the central reporter and answer
// 0, any other exception is passed on.
#pragma once

#include "engine/Constants.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <memory>
#include <span>

class cCatalogItem;
class cDialog;
class cEngineSession;
class cListBox;
class cLoadTaskDlg;
class cSaveAsTaskDlg;
class cString;
class cWindow;

class cTask : public cObject {
public:
    // The owner parents the dialogs and message boxes (none: the active
    // window); the target's kind and sub-kind are copied now.
    cTask(cWindow* owner, cEngineSession& session, cCatalogItem& target);
    ~cTask() override;
    cTask(const cTask&) = delete;
    cTask& operator=(const cTask&) = delete;

    KS_CLASS_IDENTITY(cTask, cObject)

    // Resets the target; 1.
    virtual uint16_t New();
    // The load dialog; 1 when an entry was chosen and read.
    virtual uint16_t Load(uint16_t mode);
    virtual uint16_t ReadFromCatalog(const char* name, uint16_t mode);
    // Stores a stored target under its own name, replacing it; a target
    // never stored goes through SaveAs.
    virtual uint16_t WriteToCatalog();
    // The save-as dialog; 1 when it stored the item.
    virtual uint16_t SaveAs();
    // Asks first; 1 when the entry was deleted (the target is then reset).
    virtual uint16_t Delete();
    // The caption of the task's kind; the base gives the empty text.
    virtual void GetKindName(cString& name);
    // The message of an engine status, in a warning box.
    virtual void ReportError(eng::Status status, const char* name);
    // Entries of the task's own at the top of the load dialog's list; the
    // base adds none.
    virtual void AddListEntries(cListBox& list);

    cCatalogItem& GetTarget() const { return *target_; }
    void SetTarget(cCatalogItem& target) { target_ = &target; }
    cEngineSession& GetSession() const { return session_; }
    cWindow* GetOwner() const { return owner_; }
    uint16_t GetKind() const { return kind_; }
    uint16_t GetSubKind() const { return subKind_; }
    // The index of the entry last chosen in the load dialog.
    int16_t GetChosenIndex() const { return chosenIndex_; }

protected:
    // The caption of a task kind from the resource library.
    static void LoadKindCaption(cString& name, uint16_t number);
    // The dialogs Load and SaveAs run, not yet built.
    virtual std::unique_ptr<cLoadTaskDlg> MakeLoadDialog();
    virtual std::unique_ptr<cSaveAsTaskDlg> MakeSaveAsDialog();

private:
    // The kind caption put into the dialog's title.
    void PutKindInTitle(cDialog& dialog);
    // After a read: closes the entry the target held before, unless the
    // target still holds it.
    void ReleaseKeptEntry();

    std::unique_ptr<cCatalogItem> ownItem_;
    cWindow* owner_;
    cEngineSession& session_;
    cCatalogItem* target_;
    uint16_t kind_;
    uint16_t subKind_;
    int16_t chosenIndex_ = -1;
};

// A task kind of this subsystem: the class name and the caption (group
// 6000) are all that differ.
template <const char* Name, uint16_t KindCaption>
class cCaptionedTask : public cTask {
public:
    using cTask::cTask;
    KS_CLASS_IDENTITY_NAMED(cCaptionedTask, cTask, Name)
    void GetKindName(cString& name) override { LoadKindCaption(name, KindCaption); }
};

inline constexpr char kDesignTaskClassName[] = "cDesignTask";
inline constexpr char kMassUpdateTaskClassName[] = "cMassUpdateTask";
inline constexpr char kExportTaskClassName[] = "cExportTask";
inline constexpr char kRetrieveTaskClassName[] = "cRetrieveTask";
inline constexpr char kSortTaskClassName[] = "cSortTask";

// The task of the form designer's layouts.
class cDesignTask : public cCaptionedTask<kDesignTaskClassName, tasktext::kDesignKind> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The task of saved mass updates.
class cMassUpdateTask : public cCaptionedTask<kMassUpdateTaskClassName, tasktext::kMassUpdateKind> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The task of saved exports.
class cExportTask : public cCaptionedTask<kExportTaskClassName, tasktext::kExportKind> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The task of saved retrieve specs.
class cRetrieveTask : public cCaptionedTask<kRetrieveTaskClassName, tasktext::kRetrieveKind> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The task of saved sort specs.
class cSortTask : public cCaptionedTask<kSortTaskClassName, tasktext::kSortKind> {
public:
    using cCaptionedTask::cCaptionedTask;
};

// The message a table names for an engine status, in a warning box whose
// parameter 1 is the name where the table says so. Every table has the
// same two rules beside: 0x7400 names the other user (the engine's last
// error text) under the program's caption, and a status the table lacks is
// shown by its four hexadecimal digits.
struct cStatusMessage {
    eng::Status status;
    uint16_t message;
    bool withName;
};
void ShowCatalogStatus(cWindow* parent, cEngineSession& session, eng::Status status, const char* name,
                       std::span<const cStatusMessage> table);
