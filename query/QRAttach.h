// cQRAttach: the dialog in which the form designer attaches a saved script
// to a button, choosing the script and the button's caption. The caption
// follows the chosen script's name until the user types one of their own.
// OK reads the saved scripts again, so a script deleted meanwhile is refused.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <vector>

class cEngineSession;

class cQRAttach : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30440;
    static constexpr uint16_t kScripts = 101;
    static constexpr uint16_t kCaption = 102;

    // Without a caption, or with the script's name as one, the caption
    // follows the choice.
    cQRAttach(cWindow* parent, cEngineSession& session, const char* scriptName, const char* caption);

    KS_CLASS_IDENTITY(cQRAttach, cBaseDialog)

    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    void OnTextChanged(cEditField* field) override;

    const cString& GetScriptName() const { return scriptName_; }
    const cString& GetCaption() const { return caption_; }

private:
    void ReadNames();
    void FillList();
    void Accept();

    cEngineSession& session_;
    cString scriptName_;
    cString caption_;
    bool customised_ = false;
    // The caption the dialog itself put in the edit, told apart from typing.
    bool settingCaption_ = false;
    std::vector<cString> names_;
};
