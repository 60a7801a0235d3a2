// A database of the older layout whose form lacks fields, opened with
// File > Open: the form gets the fields it lacks (placed below what it
// held) before record entry shows it, and the file is then current, so
// opening it again converts nothing.
#include "records/SamplePathTesting.h"

#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksdbeng/OlderLayoutTesting.h"
#include "platform/testkit/GuiTest.h"

namespace rectest {
namespace {

class OlderFormPath : public SamplePathTest {
protected:
    // The sample's form 1 written as one display field of the field.
    void WriteForm(uint16_t field)
    {
        cEngineSession sample(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(sample.Open(), 0);
        auto form = std::make_unique<cGraphicList>();
        form->Append(std::make_unique<cDisplayField>(form.get(), cDrawAttributes(), cRect{10, 10, 200, 30}, field));
        cSavedLayout item(sample);
        item.SetLayout(std::move(form));
        ASSERT_EQ(item.WriteToCatalog("Form 1", 1, 0), 0);
        sample.Close();
    }
    // The conversion a file of the older layout asks for is agreed to.
    void OpenThroughMenu()
    {
        boxes->Answer(kBoxAnswerYes);
        chooser.Answer(PathOf("Contacts.kdb").c_str());
        ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
        ASSERT_NE(Current(), nullptr);
    }
};

TEST_F(OlderFormPath, AnOlderFormGetsTheFieldsItLacksOnceWhenTheDatabaseOpens)
{
    std::vector<uint16_t> all;
    {
        cEngineSession sample(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(sample.Open(), 0);
        cEngineDatabase& database = *sample.GetDatabase();
        for (uint16_t i = 0; i < database.GetFieldCount(); ++i)
            all.push_back(uint16_t(database.GetFieldIdAt(i)));
        sample.Close();
    }
    ASSERT_GT(all.size(), 2u);
    WriteForm(all[0]);
    eng::test::SetLayoutKind(PathOf("Contacts.kdb"), eng::openedkind::kOlderKind1);

    TakeBoxes();
    OpenThroughMenu();
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the conversion is asked";
    std::vector<uint16_t> shown = StoredFormFields(*Current()->GetSession());
    EXPECT_EQ(shown, all) << "the form's own field first, then the ones it lacked";
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close"}));

    // Current now: a form that lacks fields stays as it is.
    WriteForm(all[1]);
    OpenThroughMenu();
    EXPECT_TRUE(TakeBoxes().empty()) << "nothing to ask";
    EXPECT_EQ(StoredFormFields(*Current()->GetSession()), std::vector<uint16_t>{all[1]});
}

}  // namespace
}  // namespace rectest
