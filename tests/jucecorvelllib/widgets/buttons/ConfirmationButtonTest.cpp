// The confirmation button in a view with the shared message popup: a press asks first,
// "Ok" performs it, "Cancel" does nothing, and an answer after the button went is harmless.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/ConfirmationButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Lines = std::vector<std::string>;

// Added to views by Built. The popup starts hidden, so a visible popup later proves that a press
// opened it. The tests find the popup and its buttons by these titles, which therefore must not
// change on their own.
const std::string kPopup = R"(<message-popup title="MessagePopup" x="50" y="50" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
    </message-popup>)";

// Drives the button with mouse calls and the popup through Answer, then reads the model's log to
// see whether the parameter was written.
class ConfirmationButtonTest : public ComponentsViewTest<>
{
protected:
    ConfirmationButtonTest() : ComponentsViewTest("confirmationbutton") { mModel.mParameters[1].mName = "Reset"; }

    // Puts the button and the popup in one view, as the button cannot be built without it. The
    // element's text ends in a space so that further attributes can follow. It returns a reference
    // and so reports a failed build by throwing.
    ConfirmationButton& Built(const std::string& attributes = {})
    {
        const auto built = Build(R"(<confirmationbutton title="Reset" param="1" x="0" y="0" w="60" h="20" info-text="Reset ${all}?" )"
                                 + attributes + "/>" + kPopup);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<ConfirmationButton>(*mBuilder, "Reset");
    }

    MessagePopup& Popup() { return FindBuilt<MessagePopup>(*mBuilder, "MessagePopup"); }
    // Counts from 1 like the titles, where 1 is "Ok" and 2 is "Cancel"; the popup's own mButtons
    // counts from 0. It calls the popup's handler directly, without a mouse event.
    void Answer(int index) { Popup().OnClicked(mBuilder->FindComponent("MessagePopup Buttons " + std::to_string(index))); }
    // Hands out the log and leaves it empty, so every check covers just the time since the
    // previous call.
    Lines TakeEvents() { return std::exchange(mModel.mEvents, {}); }
};

TEST_F(ConfirmationButtonTest, APressAsksAndOnlyOkWritesTheParameter)
{
    ConfirmationButton& button = Built();
    EXPECT_EQ(button.GetInfoText(), "Reset ${all}?"); // taken as written
    // Throws away what the build itself may have logged.
    TakeEvents();

    button.mouseDown(MouseAt(button, 5, 5));
    button.mouseUp(MouseAt(button, 5, 5));
    // A complete click has passed, yet neither the parameter nor the toggle state may change
    // before an answer.
    EXPECT_EQ(TakeEvents(), Lines {});
    EXPECT_FALSE(button.GetToggleState());
    ASSERT_TRUE(Popup().isVisible());
    EXPECT_EQ(Popup().mTitle->GetText(), "Warning");
    EXPECT_EQ(Popup().mMessage->GetText(), "Reset ${all}?");
    EXPECT_EQ(Popup().mButtons[0].mButton->GetText(), "Ok");
    EXPECT_EQ(Popup().mButtons[1].mButton->GetText(), "Cancel");
    EXPECT_TRUE(Popup().mButtons[1].mButton->isVisible());

    Answer(2);
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(TakeEvents(), Lines {});
    EXPECT_FALSE(button.GetToggleState());

    // No release follows here: the press alone opens the popup, and "Ok" does the rest.
    button.mouseDown(MouseAt(button, 5, 5));
    Answer(1);
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(TakeEvents(), (Lines {"begin 1", "perform 1 1.000000", "end 1"}));
    EXPECT_TRUE(button.GetToggleState());
}

// "Ok" has to supply the release as well, since the mouse button may have come up long before the
// answer. Hence two full gestures, one writing 1 and one writing 0.
TEST_F(ConfirmationButtonTest, AMonostableButtonPressesAndReleasesOnOk)
{
    ConfirmationButton& button = Built(R"(monostable="1")");
    TakeEvents();
    button.mouseDown(MouseAt(button, 5, 5));
    EXPECT_EQ(TakeEvents(), Lines {});
    Answer(1);
    EXPECT_EQ(TakeEvents(), (Lines {"begin 1", "perform 1 1.000000", "end 1", "begin 1", "perform 1 0.000000", "end 1"}));
}

TEST_F(ConfirmationButtonTest, ADisabledButtonDoesNotAsk)
{
    ConfirmationButton& button = Built();
    button.setEnabled(false);
    // The handler is called directly, so the button itself has to look at its enabled state.
    button.mouseDown(MouseAt(button, 5, 5));
    EXPECT_FALSE(Popup().isVisible());
}

// The popup stays open when the button is deleted, so its pending answer has to notice that the
// button is gone.
TEST_F(ConfirmationButtonTest, AnOkAfterTheButtonWentChangesNothing)
{
    ConfirmationButton& button = Built();
    button.mouseDown(MouseAt(button, 5, 5));
    ASSERT_TRUE(Popup().isVisible());
    auto* parent = dynamic_cast<SmartComponent*>(button.getParentComponent());
    ASSERT_NE(parent, nullptr);
    // Destroys the button; the reference must not be used from here on.
    parent->DeleteChild(&button);
    // Clears what the press and the deletion may have logged, so the final check concerns the
    // answer alone.
    TakeEvents();
    Answer(1);
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(TakeEvents(), Lines {});
}

// The table must offer the text as well as the attributes of an ordinary button. The last check
// shows a different default: this element sets neither monostable nor istrigonmousedown and still
// triggers on the press, while a bare button element does not.
TEST_F(ConfirmationButtonTest, ItListsTheButtonsAttributesAndItsText)
{
    ConfirmationButton& button = Built();
    const auto& table = button.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "confirmationbutton");
    EXPECT_EQ(table.GetEntry("info-text").getter(button).ToString(), "Reset ${all}?");
    EXPECT_NE(table.FindEntry("istrigonmousedown"), nullptr);
    EXPECT_TRUE(button.IsTriggerOnMouseDown());
}

// The missing popup is reported when the view is built, not at the first press.
TEST_F(ConfirmationButtonTest, AViewWithoutTheSharedPopupFails)
{
    const auto built = Build(R"(<confirmationbutton title="Reset" param="1" x="0" y="0" w="60" h="20"/>)");
    EXPECT_NE(built.mError.find("Mandatory component MessagePopup not found."), std::string::npos) << built.mError;
}

} // namespace
