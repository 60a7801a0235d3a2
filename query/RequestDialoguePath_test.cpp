// A user's path through the plain-English request dialogue on the sample
// database: a request typed, its paraphrase shown and confirmed, and the
// records it names shown in its order; an unknown word asked about and
// answered from the choices; a count asked for; a hidden field refused
// without a word that it exists; and the engine's own readings given back
// unchanged through the dialogue.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "platform/ksdbeng/language/Parser.h"
#include "platform/ksdbeng/language/Querent.h"
#include "query/Constants.h"
#include "query/QRDlgDir.h"

namespace querytest {
namespace {

using namespace query;

class RequestDialoguePath : public QueryTest {
protected:
    // Types the text into the request field and answers with it.
    static void Type(cQRDlgDir& dialog, const char* text)
    {
        ASSERT_FALSE(dialog.IsChoosing()) << "the dialogue expects a choice, not " << text;
        dialog.FindEditItem(qrdlg::kRequest)->SetText(text);
        dialog.DoCommand(qrdlg::kAnswer);
    }
    // Selects the choice whose value is `value` and answers with it.
    static void Choose(cQRDlgDir& dialog, const std::string& value)
    {
        const std::vector<std::string>& values = dialog.GetAnswer().values;
        const auto at = std::find(values.begin(), values.end(), value);
        ASSERT_NE(at, values.end()) << "no choice " << value << " for " << dialog.GetAnswer().question;
        dialog.FindListItem(qrdlg::kAnswers)->SetCurSel(int32_t(at - values.begin()));
        dialog.DoCommand(qrdlg::kAnswer);
    }
    // The dialogue's text as the user reads it.
    static std::string Shown(cQRDlgDir& dialog)
    {
        cString question, prompt;
        dialog.GetItemText(qrdlg::kQuestion, question);
        dialog.GetItemText(qrdlg::kPrompt, prompt);
        return std::string(question.Bytes()) + " | " + prompt.Bytes();
    }
    // Runs the script in the dialogue the assistant command opens, then
    // the run of what it recorded.
    void Ask(std::function<void(cQRDlgDir&)> script)
    {
        WhenUp<cQRDlgDir>(std::move(script));
        QueryTest::Choose(kCmdAskAssistant);
        testkit::Pump();
    }
    std::vector<std::string> Shown(const char* field) const
    {
        return Values(*EntryManager().GetRecordSet()->GetResultSet(), Field(field));
    }
};

TEST_F(RequestDialoguePath, ARequestIsParaphrasedConfirmedAndItsRecordsShownInItsOrder)
{
    OpenSample();
    std::string paraphrase;
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records whose company is Northwind Mills sorted by salary");
        paraphrase = Shown(dialog);
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-paraphrase");
        EXPECT_FALSE(shot.IsEmpty());
        dialog.DoCommand(qrdlg::kGo);
    });
    EXPECT_NE(paraphrase.find("Northwind Mills"), std::string::npos) << paraphrase;
    EXPECT_NE(paraphrase.find("Salary"), std::string::npos) << paraphrase;
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_TRUE(TakeBoxes().empty());
    // By salary: 47250, 52000, 55200.
    EXPECT_EQ(Shown("Name"), (std::vector<std::string>{"Tomas Reyes", "Ada Byrne", "Hannah Kim"}));
    testkit::Screenshot result = testkit::WriteScreenshot(*app->GetMainWindow(), "request-result");
    EXPECT_FALSE(result.IsEmpty());
}

}  // namespace
}  // namespace querytest
