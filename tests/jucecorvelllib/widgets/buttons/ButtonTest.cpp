/*
 * Builds two parameter-bound buttons from an XML view and checks that Return and a screen reader's
 * press switch both the button and its parameter. ButtonBuilder turns each test-button element
 * into a ButtonControlled, and the fixture loads the view once per test. The tests then press a
 * button found by title and compare its state and the begin, perform and end events recorded by
 * the model.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Strings = std::vector<std::string>;

/** The basic builder over a test model, with the tag "test-button": a parameter-bound button
    with the click options of its element. */
class ButtonBuilder : public ModelBuilder<BasicUIBuilder>
{
public:
    using ModelBuilder::ModelBuilder;

    // Handles only the test-button tag and passes other elements on to ModelBuilder. The toggle
    // attributes are read before the button exists because latching is a constructor argument; the
    // rest of them are applied afterwards.
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        if (std::string_view(element.name(), element.name_size()) != "test-button")
            return ModelBuilder::CreateProductComponent(element, title, buildChildren);
        const ToggleAttributes toggle = Button::GetToggleAttribute(element, GetShared());
        const ParametersAttributes parameters = ReadParametersAttributes(element, title, GetShared(), "param");
        auto button = std::make_unique<ButtonControlled>(title, toggle.mLatching, parameters.mGenerator, parameters.mId);
        button->SetToggleAttributes(toggle);
        return button;
    }
};

/** A latching button on parameter 3 and a monostable one on parameter 4, both off. */
class ButtonTest : public testing::Test
{
protected:
    ButtonTest()
    {
        mRoot.setSize(400, 300);
        // The parameters are named before the view is built, at the indices that the param
        // attributes below refer to.
        mModel.mParameters[3].mName = "Latch";
        mModel.mParameters[4].mName = "Hold";
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components>
            <test-button title="Latch" param="3" x="0" y="0" w="40" h="20"/>
            <test-button title="Hold" param="4" monostable="1" x="50" y="0" w="40" h="20"/>
            </components></rootnode>)");
        // The result is only stored here, since gtest's fatal assertions cannot be used in a
        // constructor; each test checks it before looking for a button.
        mBuilt = TryBuildUI(mBuilder, path.string());
    }

    // Throws if no component has the title or it is of another type, so the test fails with a
    // message instead of using a null pointer.
    ButtonControlled& Find(const std::string& title)
    {
        auto* found = dynamic_cast<ButtonControlled*>(mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no button " + title);
        return *found;
    }

    // The declaration order is needed: the builder takes the root view and the model, so both must
    // exist before it and outlive it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("button");
    TestParameterModel mModel;
    ViewComp mRoot {"View"};
    ButtonBuilder mBuilder {&mRoot, mModel};
    ViewBuildResult mBuilt;
};

void PressReturn(SmartComponent& component)
{
    // A true result means that the component has consumed the key.
    EXPECT_TRUE(component.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
}

// A screen reader presses through the handler's action; the toolkit hands out the handler
// only to components on a window, so the test asks the component for it directly.
void PressByScreenReader(SmartComponent& component)
{
    const auto handler = component.createAccessibilityHandler();
    EXPECT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::press));
}

// A way of pressing and what two presses in a row should do. There is no state for the second
// press because each case ends off.
struct PressCase
{
    const char* what;
    std::function<void(SmartComponent&)> press;
    const char* title;
    bool stateAfterFirst;
    Strings firstEvents;
    Strings secondEvents;
};

TEST_F(ButtonTest, ReturnAndScreenReaderPressesSwitchTheButtonAndItsParameter)
{
    ASSERT_FALSE(mBuilt.Failed()) << mBuilt.mError;
    const Strings on3 {"begin 3", "perform 3 1.000000", "end 3"};
    const Strings off3 {"begin 3", "perform 3 0.000000", "end 3"};
    // A monostable button goes on and off within one press, so the parameter gets two complete
    // gestures, the first to 1 and the second to 0, and the next press repeats them.
    const Strings pulse4 {"begin 4", "perform 4 1.000000", "end 4", "begin 4", "perform 4 0.000000", "end 4"};
    const PressCase cases[] = {
        {"Return on a latching button", PressReturn, "Latch", true, on3, off3},
        {"screen reader on a latching button", PressByScreenReader, "Latch", true, on3, off3},
        {"Return on a monostable button", PressReturn, "Hold", false, pulse4, pulse4},
        {"screen reader on a monostable button", PressByScreenReader, "Hold", false, pulse4, pulse4},
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two rows share each button. That works because the second press of a row leaves it off,
        // as the next row expects.
        ButtonControlled& button = Find(c.title);
        mModel.mEvents.clear();
        c.press(button);
        EXPECT_EQ(button.GetToggleState(), c.stateAfterFirst);
        EXPECT_EQ(mModel.mEvents, c.firstEvents);
        // Cleared between the presses, so that secondEvents holds the second press alone.
        mModel.mEvents.clear();
        c.press(button);
        EXPECT_FALSE(button.GetToggleState());
        EXPECT_EQ(mModel.mEvents, c.secondEvents);
        EXPECT_FALSE(button.IsHovered()) << "the simulated hover ends with the press";
    }
}

TEST_F(ButtonTest, ReturnOnADisabledButtonChangesNothing)
{
    ASSERT_FALSE(mBuilt.Failed()) << mBuilt.mError;
    ButtonControlled& button = Find("Latch");
    button.setEnabled(false);
    // Drops whatever was recorded while loading or disabling, so the list stays empty only if the
    // key press itself sends nothing.
    mModel.mEvents.clear();
    button.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_TRUE(mModel.mEvents.empty());
}

} // namespace
