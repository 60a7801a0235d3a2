// Test support of the request dialogues: typing into the request field and
// answering, and the question and prompt as the user reads them.
#pragma once

#include "platform/ksscl/EditField.h"
#include "query/Constants.h"
#include "query/QRDlgDir.h"

#include <gtest/gtest.h>

#include <string>

namespace querytest {

// Types the text into the request field and answers with it.
inline void TypeRequest(cQRDlgDir& dialog, const char* text)
{
    ASSERT_FALSE(dialog.IsChoosing()) << "the dialogue expects a choice, not " << text;
    dialog.FindEditItem(query::qrdlg::kRequest)->SetText(text);
    dialog.DoCommand(query::qrdlg::kAnswer);
}

// The dialogue's text as the user reads it.
inline std::string ShownRequest(cQRDlgDir& dialog)
{
    cString question, prompt;
    dialog.GetItemText(query::qrdlg::kQuestion, question);
    dialog.GetItemText(query::qrdlg::kPrompt, prompt);
    return std::string(question.Bytes()) + " | " + prompt.Bytes();
}

}  // namespace querytest
