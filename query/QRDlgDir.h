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
    void Step(int16_t code);
    void ShowAnswer();
    // Rebuilds the request of the item against a fresh query: 0 and the
    // request, or the replay's failure (ReplayItem) or -1.
    int32_t RunRequest(cParsedRequest*& request, const cQRScriptItem& item);
    // 0 when the item completes the request; else the 1-based position of
    // the string that failed, or -1 when the strings ran out first.
    int32_t ReplayItem(const cQRScriptItem& item);
    // The 1-based choice the recorded string names, 1 for a typed answer,
    // 0 when no choice matches.
    uint16_t MatchChoice(const std::string& text);
    // A recorded string as the user sees it: a field token becomes the
    // field's current name.
    std::string DecodeFieldTokens(const std::string& text) const;

    cQRScript& GetScript() { return script_; }
    const cQRAnswer& GetAnswer() const { return answer_; }
    const cQRScriptItem* GetCurrentItem() const { return item_.get(); }
    bool IsChoosing() const { return choosing_; }

private:
    uint16_t OpenQuerySession();
    // Answers without showing: 1 complete, -1 refused, -2 with an alert,
    // else 0.
    int16_t StepSilently(int16_t code);
    void RecordAnswer(const std::string& text);
    void Answer();
    void Go();
    void EndQuery();
    void ShowReplayError(const cQRScriptItem& item, int32_t failed);
    // Replays the current item on a fresh query and cuts it back to what
    // replayed.
    void Rebuild();
    void SetPrompt(const std::string& text);
    void LimitTypedText(uint16_t result);

    cDatabaseDocBase* database_;
    cEngineSession* session_;
    cQRAnswer answer_;
    // The text the next typed answer hands the engine.
    std::string typed_;
    bool choosing_ = false;
    // The engine has said the request is complete.
    bool complete_ = false;
    uint16_t pending_ = 0;
    bool ended_ = false;
    cQRScript script_;
    std::unique_ptr<cQRScriptItem> item_;
};
