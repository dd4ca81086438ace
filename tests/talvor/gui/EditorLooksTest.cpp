// The shipped editor as its GUI files draw it, at 50 %, 100 % and 200 %: selected text readable
// in every text box, disabled controls dimmed in the editor's own colours, menus at the editor's
// size, the envelope's handles whole inside it, and the Save As form opaque with an outline, its
// long comment shown from its start.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/MenuPicture.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ADSREnvelope;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// The toolkit library's own grey for a disabled control, which none of the editor's shows.
constexpr juce::uint32 kLibraryDisabledGrey = 0xD4555555;

const char* const kSizes[] = { "50%", "100%", "200%" };

float Brightness(juce::Colour c) { return c.getPerceivedBrightness(); }

template <typename T>
void Collect(juce::Component& root, std::vector<T*>& found)
{
    if (auto* wanted = dynamic_cast<T*>(&root))
        found.push_back(wanted);
    for (juce::Component* child : root.getChildren())
        Collect(*child, found);
}

/** Visible with all its parents: shown, were the editor in a window. */
bool ShownInEditor(const juce::Component& component)
{
    for (const juce::Component* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return true;
}

/** The brightness of `image`'s background: its right edge. */
float Ground(const juce::Image& image) { return Brightness(image.getPixelAt(image.getWidth() - 2, image.getHeight() / 2)); }

/** Whether row `y` of `image` holds, right of `fromX`, a pixel brighter than `ground` by 0.2. */
bool HasInk(const juce::Image& image, int y, int fromX, float ground)
{
    for (int x = fromX; x < image.getWidth(); ++x)
        if (Brightness(image.getPixelAt(x, y)) - ground > 0.2f)
            return true;
    return false;
}

/** The rows of `image` that hold ink. */
int InkRows(const juce::Image& image)
{
    const float ground = Ground(image);
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        rows += HasInk(image, y, 0, ground) ? 1 : 0;
    return rows;
}

/** The height of the tallest run of rows of `image` that hold ink right of `fromX`: its
    tallest line of text. */
int TallestInkRun(const juce::Image& image, int fromX)
{
    const float ground = Ground(image);
    int run = 0;
    int tallest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        run = HasInk(image, y, fromX, ground) ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

class EditorLooksTest : public BrowserEditorTest
{
protected:
    /** The size `size` of the GUI file, once the editor's root view has taken it on its tick:
        what is measured or drawn after is laid out at that size. */
    void SetSize(const std::string& size)
    {
        const int width = size == "50%" ? 400 : size == "100%" ? 800 : size == "200%" ? 1600 : 0;
        ASSERT_NE(width, 0) << "a size the GUI file lists: " << size;
        ASSERT_NO_FATAL_FAILURE(SelectSize(size, width));
    }

    template <typename T>
    std::vector<T*> All()
    {
        std::vector<T*> found;
        Collect(*mController->GetRootViewComponent(), found);
        return found;
    }

    /** The menu that a click on `title` opens, drawn as the toolkit draws it. */
    juce::Image MenuOf(const char* title)
    {
        const std::optional<juce::Image> menu = MenuPicture([&] { EXPECT_TRUE(Click(title)) << title; });
        EXPECT_TRUE(menu.has_value()) << title << " opens no menu";
        return menu.value_or(juce::Image());
    }
};

TEST_F(EditorLooksTest, SelectedTextIsLightOnAmberInEveryTextBox)
{
    RunOnMessageThread([&] {
        const std::vector<TextBox*> boxes = All<TextBox>();
        EXPECT_GE(boxes.size(), 7u) << "the name asked for, the search and the Save As fields";
        for (TextBox* box : boxes)
        {
            SCOPED_TRACE(box->getName());
            const juce::TextEditor& editor = box->GetEditor();
            const juce::Colour ground = box->GetBackground().GetColour();
            const juce::Colour selection = ground.overlaidWith(editor.findColour(juce::TextEditor::highlightColourId));
            const juce::Colour text = selection.overlaidWith(editor.findColour(juce::TextEditor::highlightedTextColourId));
            EXPECT_GT(Brightness(text) - Brightness(selection), 0.4f)
                << "light text " << text.toDisplayString(true) << " on " << selection.toDisplayString(true);
            EXPECT_GT(std::abs(Brightness(selection) - Brightness(ground)), 0.1f) << "the selection shows on the box";
        }
    });
}

TEST_F(EditorLooksTest, DisabledControlsAreDimmedInTheEditorsColours)
{
    AnswerMenusWith("Save Preset As...");
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); }));
    RunOnMessageThread([&] {
        auto* undo = Find<SmartComponent>("Undo");
        ASSERT_NE(undo, nullptr);
        EXPECT_FALSE(undo->isEnabled()) << "nothing to undo in a new editor";
        // Every disabled control on show, the Save As form's among them.
        int disabled = 0;
        for (SmartComponent* component : All<SmartComponent>())
            if (ShownInEditor(*component) && !component->isEnabled())
            {
                ++disabled;
                EXPECT_NE(component->mDisabledColour.getARGB(), kLibraryDisabledGrey) << component->getName();
            }
        EXPECT_GE(disabled, 2) << "Undo and Redo";
        // Undo's ground, away from its text: the panel's navy, darker than an enabled button's.
        const juce::Image drawn = undo->createComponentSnapshot(undo->getLocalBounds(), true, 1.0f);
        const juce::Colour ground = drawn.getPixelAt(3, 3);
        const juce::Colour enabled(0xFF25303E);
        EXPECT_LT(Brightness(ground), Brightness(enabled)) << ground.toDisplayString(true);
        EXPECT_GE(ground.getBlue() - ground.getRed(), 12) << "navy, not grey: " << ground.toDisplayString(true);
    });
}

TEST_F(EditorLooksTest, MenusAreAsLargeAsTheEditorsText)
{
    ASSERT_NO_FATAL_FAILURE(SetSize("100%"));
    const juce::Image atFull = MenuOf("Toolbar_Preset_Preset");
    const juce::Image list = MenuOf("Waveform Combobox");
    ASSERT_TRUE(atFull.isValid());
    ASSERT_TRUE(list.isValid());
    const int fullInk = InkRows(atFull);
    // An item's text as tall as the editor's own, right of the list's tick.
    const int labelInk = RunOnMessageThread([&] {
        juce::Component* label = Find("Volume Row");
        return label != nullptr ? TallestInkRun(label->createComponentSnapshot(label->getLocalBounds(), true, 1.0f), 0) : 0;
    });
    ASSERT_GT(labelInk, 0);
    EXPECT_GE(TallestInkRun(list, list.getWidth() / 4), labelInk * 7 / 10)
        << "a menu item's letters against the label's " << labelInk << " pixels";

    ASSERT_NO_FATAL_FAILURE(SetSize("200%"));
    const juce::Image atDouble = MenuOf("Toolbar_Preset_Preset");
    ASSERT_TRUE(atDouble.isValid());
    EXPECT_EQ(atDouble.getHeight(), 2 * atFull.getHeight()) << "items twice as tall";
    EXPECT_GE(InkRows(atDouble), fullInk * 17 / 10) << "text twice as tall";

    ASSERT_NO_FATAL_FAILURE(SetSize("50%"));
    const juce::Image atHalf = MenuOf("Waveform Combobox");
    ASSERT_TRUE(atHalf.isValid());
    EXPECT_NEAR(atHalf.getHeight(), list.getHeight() / 2.0, 2.0) << "half as tall, to the pixel of its rounding";
    RunOnMessageThread([&] {
        // The list opens under its box and ends inside the editor.
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Component* box = Find("Waveform Combobox");
        const int below = root.getLocalArea(box, box->getLocalBounds()).getBottom();
        EXPECT_LE(below + atHalf.getHeight(), root.getHeight());
    });
}

TEST_F(EditorLooksTest, TheEnvelopesHandlesAreWholeInsideItAndDragAsTheyAreDrawn)
{
    const Steinberg::Vst::ParamID sustain = Param(u"Sustain");
    for (const char* size : kSizes)
    {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(SetSize(size));
        mInstance->mController->setParamNormalized(sustain, 1.0);
        WaitForMessageThread();
        juce::Rectangle<int> dragged;
        RunOnMessageThread([&] {
            auto* envelope = Find<ADSREnvelope>("Envelope");
            ASSERT_NE(envelope, nullptr);
            const juce::Rectangle<int> inside = envelope->getLocalBounds();
            // At the shipped values the attack is 0 (the peak on the left edge) and the end of
            // the release at level 0 (the bottom edge).
            for (int point = 0; point < 5; ++point)
            {
                const juce::Rectangle<int> handle = envelope->GetPointHandle(point).getBounds();
                if (envelope->GetPointHandle(point).isVisible())
                {
                    EXPECT_TRUE(inside.contains(handle)) << "point " << point << " at " << handle.toString() << " in "
                                                         << inside.toString();
                }
            }

            // The sustain point dragged down as far as it goes: level 0, drawn whole, where a
            // level 0 from the host draws it.
            juce::Component& handle = envelope->GetPointHandle(3);
            const juce::Point<float> centre(handle.getWidth() / 2.0f, handle.getHeight() / 2.0f);
            DragOnce(handle, centre, centre.translated(0.0f, static_cast<float>(2 * envelope->getHeight())));
            EXPECT_EQ(mInstance->mController->getParamNormalized(sustain), 0.0);
            dragged = handle.getBounds();
            EXPECT_TRUE(inside.contains(dragged)) << dragged.toString();
        });
        mInstance->mController->setParamNormalized(sustain, 0.5);
        WaitForMessageThread();
        mInstance->mController->setParamNormalized(sustain, 0.0);
        WaitForMessageThread();
        RunOnMessageThread([&] {
            auto* envelope = Find<ADSREnvelope>("Envelope");
            juce::Component& handle = envelope->GetPointHandle(3);
            EXPECT_EQ(handle.getBounds(), dragged) << "the host's level 0 where the drag put it";
            // Dragged by a pixel up from where a level 0 sits, the level grows by that pixel only.
            const juce::Point<float> centre(handle.getWidth() / 2.0f, handle.getHeight() / 2.0f);
            DragOnce(handle, centre, centre.translated(0.0f, -1.0f));
            const double level = mInstance->mController->getParamNormalized(sustain);
            EXPECT_GT(level, 0.0);
            EXPECT_LT(level, 1.5 / (envelope->getHeight() - handle.getHeight()));
        });
    }
}

TEST_F(EditorLooksTest, TheSaveAsFormIsOpaqueWithAnOutline)
{
    for (const char* size : { "100%", "200%" })
    {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(SetSize(size));
        AnswerMenusWith("Save Preset As...");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); }));
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            juce::Component* form = Find("PresetSavePopup");
            juce::Component* behind = Find("Background");
            ASSERT_NE(behind, nullptr);
            const juce::Rectangle<int> area = root.getLocalArea(form, form->getLocalBounds());
            const juce::Image over = root.createComponentSnapshot(area, true, 1.0f);
            behind->setVisible(false);
            const juce::Image alone = root.createComponentSnapshot(area, true, 1.0f);
            behind->setVisible(true);
            int showing = 0;
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    showing += over.getPixelAt(x, y) != alone.getPixelAt(x, y) ? 1 : 0;
            EXPECT_EQ(showing, 0) << "pixels of the form where the controls behind it show through";
            const juce::Colour edge = over.getPixelAt(1, area.getHeight() / 2);
            const juce::Colour inner = over.getPixelAt(area.getWidth() / 2, area.getHeight() - 12);
            EXPECT_GT(Brightness(edge) - Brightness(inner), 0.1f)
                << "an outline " << edge.toDisplayString(true) << " around " << inner.toDisplayString(true);
            dynamic_cast<SmartComponent*>(form)->CloseComponent();
            // The search's suggestions lie over the results the same way.
            auto* suggestions = Find<SmartComponent>("SearchResultDialog");
            ASSERT_NE(suggestions, nullptr);
            EXPECT_TRUE(suggestions->GetBackground().GetColour().isOpaque());
        });
        MenuRunner::SetRunner(nullptr);
    }
}

// Save As of a preset whose comment is wider than the form's comment field: the idle field shows
// the comment's first word where it shows that word alone, at every size a user reads it.
TEST_F(EditorLooksTest, TheSaveAsFormShowsALongCommentFromItsFirstWord)
{
    const std::string comment = "Gentle bell with a slow swell and a long shimmering tail for the quiet endings";
    Corvell::JuceCorvellLib::PresetData info(Corvell::JuceCorvellLib::PresetDataId("Mine", "Long Story", "Keys", "Tester"));
    info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
    info.mId.mComment = comment;
    ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Long Story"); }));
    ASSERT_TRUE(ClickRow("Long Story"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Long Story"; })) << LoadedPreset();
    for (const char* size : { "100%", "150%", "200%" })
    {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        WaitForMessageThread();
        AnswerMenusWith("Save Preset As...");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); }));
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                auto* box = Find<TextBox>("Save Comment Name Editor");
                return box != nullptr && box->GetText() == comment;
            });
        })) << "the form takes the preset's comment";
        WaitForMessageThread();
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            auto* box = Find<TextBox>("Save Comment Name Editor");
            const juce::Rectangle<int> area = root.getLocalArea(box, box->getLocalBounds());
            const juce::Image whole = root.createComponentSnapshot(area, true, 1.0f);
            box->SetText(comment.substr(0, comment.find(' ')));
            const juce::Image word = root.createComponentSnapshot(area, true, 1.0f);
            box->SetText(comment);
            // The word's place: up to its last column of ink when it stands alone.
            const juce::Colour ground = word.getPixelAt(2, 2);
            int end = 0;
            for (int y = 0; y < word.getHeight(); ++y)
                for (int x = 0; x < word.getWidth(); ++x)
                    if (std::abs(Brightness(word.getPixelAt(x, y)) - Brightness(ground)) > 0.25f)
                        end = std::max(end, x + 1);
            ASSERT_GT(end, word.getWidth() / 10) << "the word is drawn";
            ASSERT_LT(end, word.getWidth() / 2) << "the word alone fits well inside the field";
            int differing = 0;
            for (int y = 0; y < word.getHeight(); ++y)
                for (int x = 0; x < end; ++x)
                    differing += whole.getPixelAt(x, y) != word.getPixelAt(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << "pixels of the first word's place that show something else";
            dynamic_cast<SmartComponent*>(Find("PresetSavePopup"))->CloseComponent();
        });
        WaitForMessageThread();
        MenuRunner::SetRunner(nullptr);
    }
}

} // namespace
