// cQRScriptDlgDir: the script dialog, where the user builds a script of
// requests step by step, each step conducted with the engine as in the
// request dialogue, and saves, loads, deletes and runs it by name. Built on
// a saved script's name it reads that script and shows nothing, for the
// script runner: the script menu, a form's button and a script step that
// runs another script all come this way.
//
// The edited script lives in the saved script the dialog owns; the current
// step is the item at the step index, and the engine's query always holds
// the current step replayed. Steps without strings are never saved and are
// dropped before a run.
//
//   clean (saved flag set) --answer, back, insert, delete step--> changed
//   changed --save, save as, or the user's No to saving--> clean
#pragma once

#include "query/QRDlgDir.h"

#include <memory>

class cQRScriptTask;
class cSavedQRScript;

class cQRScriptDlgDir : public cQRDlgDir {
public:
    cQRScriptDlgDir(cDatabaseDocBase& database, cEngineSession& session);
    // Reads the saved script of the name; IsLoadedByName says whether it was.
    cQRScriptDlgDir(cDatabaseDocBase& database, cEngineSession& session, const char* name);
    ~cQRScriptDlgDir() override;

    KS_CLASS_IDENTITY(cQRScriptDlgDir, cQRDlgDir)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    uint16_t Execute() override;
    void Step(int16_t code) override;
    void ShowAnswer() override;
    // As the request dialogue's, under the script grammar; -1 also when the
    // script was saved under another grammar, -2 when the strings ran out.
    int32_t RunRequest(cParsedRequest*& request, const cQRScriptItem& item) override;

    cQRScript& GetScript() override;
    bool IsLoadedByName() const { return loadedByName_; }
    size_t GetStepIndex() const { return step_; }
    bool IsSaved() const { return saved_; }
    // The script text as shown: the steps, the current one as the engine
    // reads it.
    std::string ScriptText() const { return shownText_; }

    void PreviousStep() override;
    void NextStep() override;
    // A click in the script text goes to the step whose paragraph it is in.
    void GoToStep(const cEditField& field, int32_t paragraph) override;
    // Before the edited script is discarded: false when the user cancels.
    bool QuerySaveScript();

protected:
    bool HasCurrentItem() const override;
    cQRScriptItem& CurrentItem() override;
    uint16_t OpenQuerySession() override;
    void Go() override;

private:
    void NewScript();
    void FillSavedScripts();
    // The engine's query on the current step, replayed; a string that no
    // longer fits is reported and cut with those after it.
    void ReplayCurrentStep();
    void ShowScript();
    // Answers a pending default choice into the current step.
    void FinishStep();
    void Changed();
    bool Save(bool asNew);
    void DeleteSaved();
    void InsertStep();
    void DeleteStep();
    void ChooseSavedScript();
    void EnableScriptButtons();

    std::unique_ptr<cSavedQRScript> savedScript_;
    std::unique_ptr<cQRScriptTask> task_;
    size_t step_ = 0;
    bool loadedByName_ = false;
    bool saved_ = true;
    std::string shownText_;
};
