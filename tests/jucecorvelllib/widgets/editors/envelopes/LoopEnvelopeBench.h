/*
 * Builds an envelope editor from a given tag on a test view, so that a test can work it with the
 * mouse or through host changes and read back values, positions and undo steps. Build has to come
 * first: it fills the parameter table, builds the view that binds those parameters and sets the
 * editor pointer that the mouse helpers, Centre and As use without a check. It ends by clearing
 * the events and marking the undo list, so what a test reads afterwards stems from its own
 * actions.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/envelopes/MsegRegenDrawingFeature.h"

#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** An envelope editor of 8 points at most, 300 x 164 (points 64 px: a level y sits at pixel
    32 + 100 (1 - y), x at 300 x), over a fake parameter table with undo. Point i (from 0) has
    X at id 1 + 2i and Y at 2 + 2i; tensions from 20; the count at 30 and the roles after it.
    Loop indices and the count are items of 8, written as index / 7. */
class LoopEnvelopeBench
{
public:
    static constexpr int kMaxPoints = 8;
    static constexpr int kCountId = 30;
    static constexpr int kLoopStartId = 31;
    static constexpr int kSustainId = 32;
    static constexpr int kDisplayId = 33;
    static constexpr int kRemovedId = 34;
    static constexpr int kSnapId = 35;
    static constexpr int kRegenOnId = 36;
    static constexpr int kRegenAmountId = 37;
    static constexpr int kDrawingToolId = 38;
    // The last point, 7, has X at 15 and Y at 16, which stays clear of the tensions at 20 to 26
    // and the roles from 30.
    static int XId(int point) { return 1 + 2 * point; }
    static int YId(int point) { return 2 + 2 * point; }
    // Eight items lie a seventh apart, so index 4 is written as 4 / 7, about 0.571.
    static float Index(int index) { return static_cast<float>(index) / static_cast<float>(kMaxPoints - 1); }

    /** Builds `tag` over the points (x, y), the loop (start, end) and the display switch. */
    ViewBuildResult Build(const std::string& tag, const std::vector<std::pair<float, float>>& points,
                          const std::string& attributes = {}, std::pair<int, int> loop = {0, 1}, bool shown = true)
    {
        // The item texts count from 1 while the indices count from 0: index 4 reads "5".
        std::vector<std::string> items;
        for (int i = 1; i <= kMaxPoints; ++i)
            items.push_back(std::to_string(i));
        std::string params;
        for (int i = 0; i < kMaxPoints; ++i)
        {
            // Slots past the given points are filled with X 1 and Y 0, so all eight points have
            // parameters to bind whatever the count is.
            const auto point = i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)]
                                                                    : std::pair<float, float> {1.0f, 0.0f};
            mView.mModel.AddValue(XId(i), "X" + std::to_string(i + 1), point.first);
            mView.mModel.AddValue(YId(i), "Y" + std::to_string(i + 1), point.second);
            params += Param(XId(i), "X" + std::to_string(i + 1)) + Param(YId(i), "Y" + std::to_string(i + 1));
        }
        // A tension belongs to the segment between two neighbouring points, hence one fewer than
        // there are points.
        for (int j = 0; j < kMaxPoints - 1; ++j)
        {
            mView.mModel.AddValue(20 + j, "T" + std::to_string(j + 1), 0.5f);
            params += Param(20 + j, "T" + std::to_string(j + 1));
        }
        // The count is stored as the index of the last active point: five points give 4 / 7. At
        // least one point is needed, as an empty list would give -1 / 7, and at most eight, as
        // there are no more slots.
        mView.mModel.AddValue(kCountId, "Count", Index(static_cast<int>(points.size()) - 1), 0.0f, items);
        mView.mModel.AddValue(kLoopStartId, "Loop", Index(loop.first), 0.0f, items);
        mView.mModel.AddValue(kSustainId, "Sustain", Index(loop.second), 0.0f, items);
        mView.mModel.AddValue(kDisplayId, "Display", shown ? 1.0f : 0.0f);
        mView.mModel.AddValue(kRemovedId, "Removed", 0.0f);
        mView.mModel.AddValue(kSnapId, "Snap", 0.0f);
        mView.mModel.AddValue(kRegenOnId, "Regen", 0.0f);
        mView.mModel.AddValue(kRegenAmountId, "Amount", 0.0f);
        mView.mModel.AddValue(kDrawingToolId, "Tool", 0.0f, 0.0f, {"none", "flat", "rise", "fall", "bottom"});
        // The editor knows a role by the title given here, not by the parameter's name in the
        // table: "Count" is bound as "EnvelopLastActivePointIndex". Without mBindDisplay the
        // display parameter still exists in the table but the editor is not given it, so the flag
        // must be set before Build.
        params += Param(kCountId, "EnvelopLastActivePointIndex") + Param(kLoopStartId, "Env Loop Start")
                  + Param(kSustainId, "Env Sustain Point")
                  + (mBindDisplay ? Param(kDisplayId, "Env Display Sust Point") : std::string())
                  + Param(kRemovedId, "Removed Point") + Param(kSnapId, "Snap To Grid")
                  + Param(kRegenOnId, "Regen On") + Param(kRegenAmountId, "Env Regen Amount")
                  + Param(kDrawingToolId, "Drawing Tool");
        mView.UseUndo();
        // `attributes` lands in the same element as the fixed attributes and should not repeat one
        // of them.
        const ViewBuildResult built = mView.Build("<" + tag + R"( title="Env" x="0" y="0" w="300" h="164" )"
                                                      + R"(max-points="8" segment-color="FFFF8800" grid-size="4" )"
                                                      + attributes + ">" + params + "</" + tag + ">",
                                                  "");
        // The cast gives null when the build failed or "Env" is not an envelope editor, so check
        // the result before using the pointer.
        mEditor = dynamic_cast<Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor*>(mView.mBuilder.FindComponent("Env"));
        mView.mModel.mEvents.clear();
        mUndoSteps = mView.mUndo.mEntries.size();
        return built;
    }

    // A reference cast throws std::bad_cast for an editor of another type, where a pointer cast
    // would hand on a null.
    template <typename T>
    T& As()
    {
        return dynamic_cast<T&>(*mEditor);
    }
    float Value(int id) { return mView.mModel.mParameters[id].mValue; }
    /** The undo steps taken since the build (or the last call). */
    std::vector<std::string> TakeUndoSteps()
    {
        // Labels start with the editor's title, as in "Env : Adding Point". Moving the mark to the
        // end makes a second call return just the later steps.
        std::vector<std::string> steps;
        for (std::size_t k = mUndoSteps; k < mView.mUndo.mEntries.size(); ++k)
            steps.push_back(mView.mUndo.mEntries[k].mLabel);
        mUndoSteps = mView.mUndo.mEntries.size();
        return steps;
    }
    juce::Point<int> Centre(int point) const { return mEditor->GetPointWidget(point)->getBounds().getCentre(); }

    using M = juce::ModifierKeys;
    // These events go to the editor itself in its own pixels. To act on an existing point, send
    // them to its widget instead.
    void Press(float x, float y, M mods = M::leftButtonModifier) { mEditor->mouseDown(Mouse(*mEditor, x, y, mods)); }
    // `from` is where the press took place, from which the drag distance is measured.
    void Drag(float x, float y, juce::Point<float> from, M mods = M::leftButtonModifier)
    {
        mEditor->mouseDrag(Mouse(*mEditor, x, y, mods, from));
    }
    void Release(float x, float y, juce::Point<float> from) { mEditor->mouseUp(Mouse(*mEditor, x, y, M(), from)); }
    void Click(float x, float y)
    {
        Press(x, y);
        Release(x, y, {x, y});
    }

    /** Whether the editor's list holds "Display Sust Point". */
    bool mBindDisplay = true;
    // Members are built in this order and destroyed in reverse, so JUCE is up before the view
    // exists and stays up until the view is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    PresetActionsView mView;
    // Owned by the view; null until Build succeeds.
    Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor* mEditor = nullptr;

private:
    static std::string Param(int id, const std::string& title)
    {
        return R"(<multiple_params param=")" + std::to_string(id) + R"(" title=")" + title + R"("/>)";
    }

    // Index of the first undo entry that TakeUndoSteps has not yet returned.
    std::size_t mUndoSteps = 0;
};

} // namespace KeystrandTest
