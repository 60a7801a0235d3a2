// cQRDlgDir: the dialogue of a plain-English request. The user types a
// request; the engine reads it and may ask questions, shown with their
// choices in the answer list or with the request field for a typed answer;
// when the request is complete its paraphrase is shown and Go takes it.
// Everything typed or chosen is recorded, in order, as one script item,
// and it is the item that is kept and replayed to rebuild the request
// (RunRequest), never the engine's state.
//
// The dialog adds no reading of its own: what the request means is the
// engine's answer. The answers are copied as they come, since the engine's
// texts live only until its next call.
#pragma once

#include "core/BaseDialog.h"
#include "query/QRScript.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cDatabaseDocBase;
class cEditField;
class cEngineSession;
class cParsedRequest;
namespace eng {
struct QueryAnswerRecord;
}

// One answer of the engine, held by the dialog.
struct cQRAnswer {
    uint16_t count = 0;  // choices; when complete, the packed request's size
    uint16_t selection = 0;
    uint16_t topRow = 0;
    uint16_t advance = 0;  // 2: a script goes on to its next step
    std::string question, alert, prompt, inputTemplate;
    std::vector<std::string> values, descriptions, scriptTexts;
    bool keyFlag = false;
    uint16_t defaultChoice = 0;
    uint16_t discarded = 0;
    bool typeAhead = false;
    bool tokens = false;

    static cQRAnswer From(const eng::QueryAnswerRecord& record);
};

class cQRDlgDir : public cBaseDialog {
public:
    cQRDlgDir(cDatabaseDocBase& database, cEngineSession& session);
    ~cQRDlgDir() override;

    KS_CLASS_IDENTITY(cQRDlgDir, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListDoubleClick(cView* list) override;
    // Opens the engine's query and runs the dialog; 3 when the query could
    // not be opened.
    uint16_t Execute() override;

    // One step of the dialogue with the answer code; shows what comes back.
    virtual void Step(int16_t code);
    virtual void ShowAnswer();
    // Rebuilds the request of the item against a fresh query: 0 and the
    // request, or the replay's failure (ReplayItem) or -1.
    virtual int32_t RunRequest(cParsedRequest*& request, const cQRScriptItem& item);
    // 0 when the item completes the request; else the 1-based position of
    // the string that failed, or -1 when the strings ran out first.
    int32_t ReplayItem(const cQRScriptItem& item);
    // The 1-based choice the recorded string names, 1 for a typed answer,
    // 0 when no choice matches.
    uint16_t MatchChoice(const std::string& text);
    // A recorded string as the user sees it: a field token becomes the
    // field's current name.
    std::string DecodeFieldTokens(const std::string& text) const;

    // What the request field and the answer list hand on: stepping through
    // a script (nothing in the plain dialogue), a click in the field's
    // paragraph, and type-ahead (true when the character chose an answer).
    virtual void PreviousStep() {}
    virtual void NextStep() {}
    virtual void GoToStep(const cEditField&, int32_t) {}
    bool HandleListChar(uint16_t character);

    // The requests the dialog hands the script runner.
    virtual cQRScript& GetScript() { return script_; }
    const cQRAnswer& GetAnswer() const { return answer_; }
    const cQRScriptItem* GetCurrentItem() { return HasCurrentItem() ? &CurrentItem() : nullptr; }
    bool IsChoosing() const { return choosing_; }
    // The user chose to go on in the script dialog (Continue as script).
    bool ContinuesAsScript() const { return continueAsScript_; }
    // The rows the answer list shows at once, which the engine's choices
    // are paged by.
    uint16_t ShownRows() const;

protected:
    // The item the answers are recorded into.
    virtual bool HasCurrentItem() const { return item_ != nullptr; }
    virtual cQRScriptItem& CurrentItem() { return *item_; }
    // Opens the engine's query, in dialog mode (0) or script mode (1),
    // showing `rows` choices; 1, after telling the user, when it could not.
    uint16_t OpenQuerySession(uint16_t mode, uint16_t rows);
    virtual uint16_t OpenQuerySession();
    // Answers without showing: 1 complete, -1 refused, -2 with an alert,
    // else 0.
    virtual int16_t StepSilently(int16_t code);
    void RecordAnswer(const std::string& text);
    void Answer();
    virtual void Go();
    void EndQuery();
    void ShowReplayError(const cQRScriptItem& item, int32_t failed);
    // Replays the current item on a fresh query and cuts it back to what
    // replayed.
    void Rebuild();
    void SetPrompt(const std::string& text);
    void LimitTypedText(uint16_t result);
    // The request becomes the owner document's last-run script's first
    // one, replayed.
    void Recall();
    void ContinueAsScript();
    // The answer a default choice still waits for, recorded and given.
    void AnswerPendingChoice();
    cDatabaseDocBase& GetDatabase() const { return *database_; }
    cEngineSession& GetSession() const { return *session_; }
    // Whether the owner document's last-run script holds a request.
    bool CanRecall() const;

    cQRAnswer answer_;
    // The text the next typed answer hands the engine.
    std::string typed_;
    bool choosing_ = false;
    // The engine has said the request is complete.
    bool complete_ = false;
    uint16_t pending_ = 0;
    bool ended_ = false;
    // The two bytes the engine gave when the query opened.
    uint8_t engineA_ = 0;
    uint8_t engineB_ = 0;

private:
    cDatabaseDocBase* database_;
    cEngineSession* session_;
    cQRScript script_;
    std::unique_ptr<cQRScriptItem> item_;
    bool continueAsScript_ = false;
};
