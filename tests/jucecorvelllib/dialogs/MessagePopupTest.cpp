// The message popup built from GUI XML: hidden until opened, its buttons' actions, and the
// root view showing a build error in it when a later part of the GUI is broken.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MessagePopup;

/** The builder's last error, as the root view asks for it. */
struct BuildError : IViewBuilder
{
    // Build stores each result's error here, empty or not, and the view reads it later through the
    // interface.
    std::string mText;
    std::string GetLastErrorMessage() const override { return mText; }
    void SelectImageSize() override {}
};

/** A root view and the view its builder fills. */
struct PopupView
{
    // The content view takes the addresses of the error source and the root, and the builder that
    // of the content, which is why the members are declared in just this order.
    PopupView() : mContent(&mError, &mRoot, false), mBuilder(&mContent)
    {
        mRoot.setSize(400, 300);
        mRoot.addChildComponent(mContent);
        mContent.setBounds(0, 0, 400, 300);
        mContent.AttachRenderState();
    }

    // Wraps the components into a whole document and builds it from a file. The error is kept in
    // mError, because the root view asks for it only later, in SetContent.
    ViewBuildResult Build(const std::string& components)
    {
        const std::filesystem::path file = MakeTempFolder("message-popup") / "view.xml";
        WriteFile(file, "<rootnode><components>" + components + "</components></rootnode>");
        const ViewBuildResult result = TryBuildUI(mBuilder, file.string());
        mError.mText = result.mError;
        return result;
    }

    // Null both when nothing of that name was built and when the component is of another type, so
    // callers check it before use.
    MessagePopup* Popup() { return dynamic_cast<MessagePopup*>(mBuilder.FindComponent("MessagePopup")); }

    // The toolkit ends with the view: its timer thread (a pressed button flashes) must not
    // outlive the test program's statics.
    juce::ScopedJuceInitialiser_GUI mJuce;
    BuildError mError;
    ViewComp mRoot { "root" };
    BaseView mContent;
    TestBuilder mBuilder;
};

// The title, the message and the buttons start with the popup's own title; the popup finds its
// parts by these names, so renaming it means renaming them too.
const std::string kPopup = R"(<message-popup title="MessagePopup" x="50" y="50" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 3" x="200" y="150" w="80" h="30"/>
    </message-popup>)";

std::string TitleOf(const MessagePopup& popup)
{
    return popup.mTitle->GetText();
}

std::string MessageOf(const MessagePopup& popup)
{
    return popup.mMessage->GetText();
}

// Buttons count from 1 as in the XML names, the array from 0: button 2 is mButtons[1]. The button
// must be declared in the XML, since the pointer is followed without a check.
Corvell::JuceCorvellLib::Button& ButtonOf(const MessagePopup& popup, int index)
{
    return *popup.mButtons.at(static_cast<size_t>(index - 1)).mButton;
}

TEST(MessagePopupTest, ThePopupWaitsHiddenAndItsButtonsCloseWhenTheirActionsSaySo)
{
    PopupView view;
    ASSERT_FALSE(view.Build(kPopup).Failed());
    MessagePopup* popup = view.Popup();
    ASSERT_NE(popup, nullptr) << "\"message-popup\" makes a message popup";
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(TitleOf(*popup), "Info");

    int asked = 0;
    Corvell::JuceCorvellLib::SetUpMessagePopup(*popup, "Delete", "Are you sure?");
    // Answers false on the first click, when asked becomes 1, and true on the second. The last
    // argument lets the button close the popup, but only when the action agrees.
    popup->SetButton(2, "Keep asking", [&] { return ++asked > 1; }, true);
    popup->OpenComponent();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(TitleOf(*popup), "Delete");
    EXPECT_EQ(MessageOf(*popup), "Are you sure?");
    // Declared in the XML, but nobody gave it an action, so it stays hidden.
    EXPECT_FALSE(ButtonOf(*popup, 3).isVisible());

    popup->OnClicked(&ButtonOf(*popup, 2));
    EXPECT_TRUE(popup->isVisible()) << "the action answered false";
    popup->OnClicked(&ButtonOf(*popup, 2));
    EXPECT_FALSE(popup->isVisible());

    // Sets up and opens in one call. The second button and its action from the first request must
    // not show up again.
    Corvell::JuceCorvellLib::ShowMessagePopup(*popup, "Warning", "Degraded");
    EXPECT_FALSE(ButtonOf(*popup, 2).isVisible()) << "one button only";
    popup->OnClicked(&ButtonOf(*popup, 1));
    EXPECT_FALSE(popup->isVisible()) << "Ok closes";
}

TEST(MessagePopupTest, ABrokenGuiShowsItsBuildErrorInThePopupBuiltBeforeTheFault)
{
    PopupView view;
    // The order matters: the popup comes first and is complete when the label's width, neither a
    // number nor a known constant, stops the build. What was built up to then can still be found.
    const ViewBuildResult built =
        view.Build(kPopup + R"(<label title="Broken" x="0" y="0" w="NOT_A_CONSTANT" h="10"/>)");
    ASSERT_TRUE(built.Failed());
    MessagePopup* popup = view.Popup();
    ASSERT_NE(popup, nullptr);

    // Setting the content is what makes the root ask for the build error and open the popup with
    // it.
    view.mRoot.SetContent(&view.mContent);
    EXPECT_TRUE(view.mContent.IsGuiOk()) << "the popup shows the error, not the error screen";
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(TitleOf(*popup), "Error on GUI loading");
    EXPECT_EQ(MessageOf(*popup), built.mError);
    EXPECT_EQ(ButtonOf(*popup, 1).GetText(), "Ok");
    EXPECT_EQ(ButtonOf(*popup, 2).GetText(), "Reinstall");

    // No resources page is configured: Reinstall tells where the resources are expected.
    popup->OnClicked(&ButtonOf(*popup, 2));
    // This button replaces the message and leaves the popup open, so the user can read where to
    // look.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(MessageOf(*popup), Corvell::JuceCorvellLib::DeclarativeUI::ProductResourcesLocationText());
}

} // namespace
