/*
 * Stands in for the parameter side of a product: a map of parameters, the controllers that views
 * hold on them, and a text log of what those controllers were asked to do. Controllers keep no
 * values of their own but read through to the model, so a change is seen by all of them at once.
 * An edit is logged first, then stored, then echoed to the other views of the same id. Controllers
 * enter themselves into the model's list when built and leave it when destroyed, so the model must
 * outlive them.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::DeclarativeUI::IParameterController;
using Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** One parameter of the test model. */
struct TestParameter
{
    std::string mName;
    // Taken as a fraction of the range, which is why the fallback text multiplies it by 100.
    float mValue = 0.0f;
    float mDefault = 0.0f;
    // The number of items is also the number of discrete values, so an empty list reports zero
    // steps.
    std::vector<std::string> mItems {};
    std::int32_t mMaxTextLength = 0;
    std::string mDescription {};
    bool mMidiAssignable = true;
    bool mHostVisible = false;
    bool mSecondaryAssignable = false;
    bool mMappable = false;
    bool mThirdAssignable = false;
    /** The value text when set (as an engine formats it); else the value as a percentage. */
    std::string mValueText {};
    std::string mUnit {};
    std::string mMidiPrefixName {};
};

// Declared ahead because the controller holds a reference to the model; the members that look
// inside it are defined below the model's class.
class TestParameterModel;

/** A controller over the test model: edits go to the model's event log; the host's echo of
    an edit reaches every other view of the parameter, never the one that made it. */
class TestParameterController : public IParameterController
{
public:
    TestParameterController(TestParameterModel& model, std::int32_t paramId, IViewControlled* view);
    ~TestParameterController() override;

    float GetValue() const override { return Parameter().mValue; }
    std::int32_t GetNbDiscreteValues() const override { return static_cast<std::int32_t>(Parameter().mItems.size()); }
    std::int32_t GetDiscreteIndex() const override
    {
        return Corvell::JuceCorvellLib::DeclarativeUI::DiscreteStepOf(GetValue(), GetNbDiscreteValues());
    }
    float GetDefaultValue() const override { return Parameter().mDefault; }
    // The reference points into the model's std::map, whose entries do not move when others are
    // added, so it stays good until that entry is erased or its name changes.
    const std::string& GetName() const override { return Parameter().mName; }
    std::string GetValueText() const override
    {
        // A fixed text takes precedence and does not follow the value: it stays the same after an
        // edit until the test replaces it.
        if (!Parameter().mValueText.empty())
            return Parameter().mValueText;
        char text[32];
        // The value is rounded to a whole percentage, so 0.5 gives "50 %".
        std::snprintf(text, sizeof(text), "%.0f %%", static_cast<double>(GetValue()) * 100.0);
        return text;
    }
    const std::string& GetDescription() const override { return Parameter().mDescription; }
    const std::string& GetUnit() const override { return Parameter().mUnit; }
    const std::string& GetMidiPrefixName() const override { return Parameter().mMidiPrefixName; }
    const std::vector<std::string>& GetItemList() const override { return Parameter().mItems; }
    bool IsMidiAssignable() const override { return Parameter().mMidiAssignable; }
    bool IsHostVisible() const override { return Parameter().mHostVisible; }
    bool IsSecondaryAssignable() const override { return Parameter().mSecondaryAssignable; }
    bool IsMappable() const override { return Parameter().mMappable; }
    bool IsThirdAssignable() const override { return Parameter().mThirdAssignable; }
    std::int32_t GetMaxTextLength() const override { return Parameter().mMaxTextLength; }
    void BeginGesture() override;
    void EndGesture() override;
    bool SelectForMidiAssignment(bool unselect, bool allowLearnSwitch) override;
    void SetValue(float value, bool notify) override;
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override;

    // Swaps id and view in place. The entry in the model's list stays valid, since that list holds
    // controllers and looks up their id when needed.
    void Rebind(std::int32_t paramId, IViewControlled* view) noexcept
    {
        mParamId = paramId;
        mView = view;
    }

private:
    const TestParameter& Parameter() const;

    TestParameterModel& mModel;
};

/** Parameters by id, the controllers handed out, and what they sent, as text lines:
    "begin 3", "perform 3 0.500000", "quiet 3 0.5...", "end 3", "data 3 <bytes as hex>",
    "assign 3 01", "rebind 3 -1". */
class TestParameterModel : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        // The caller owns the result; the model keeps just the plain pointer that the constructor
        // registers.
        return std::make_unique<TestParameterController>(*this, paramId, view);
    }
    void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                   IViewControlled* view) override
    {
        // Logged before the rebind, while the controller still has its old id: moving from 3 to -1
        // gives "rebind 3 -1".
        mEvents.push_back("rebind " + std::to_string(controller.GetParamId()) + " " + std::to_string(paramId));
        // The cast is unchecked, so the controller passed in must be a TestParameterController.
        static_cast<TestParameterController&>(controller).Rebind(paramId, view);
    }
    std::optional<Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts> GetParameterCounts() const override
    {
        return mCounts;
    }

    /** The host (automation, a preset) changes the parameter: every view of it is told,
        except the one whose own edit this is. */
    void HostChange(std::int32_t paramId, float value, const TestParameterController* editing = nullptr)
    {
        // The value is stored before the views are told, because they may read it back during
        // their update. An id not yet in the map is created here with default settings.
        mParameters[paramId].mValue = value;
        // Iterating over a copy keeps the loop valid when an update creates a controller, which
        // would otherwise grow the list being walked. The copy holds plain pointers, so
        // controllers still to be visited must stay alive.
        const std::vector<TestParameterController*> live = mControllers;
        for (TestParameterController* controller : live)
            if (controller != editing && controller->GetParamId() == paramId && controller->GetView() != nullptr)
                controller->GetView()->UpdateViewFromModel(paramId);
    }

    std::map<std::int32_t, TestParameter> mParameters;
    /** What the model tells of its size; unknown unless a test sets it. */
    std::optional<Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts> mCounts;
    // In order of creation and not owned.
    std::vector<TestParameterController*> mControllers;
    // The model itself does not clear this, so a test that checks a single step empties it
    // beforehand.
    std::vector<std::string> mEvents;
};

inline TestParameterController::TestParameterController(TestParameterModel& model, std::int32_t paramId,
                                                        IViewControlled* view)
    : IParameterController(paramId, view), mModel(model)
{
    mModel.mControllers.push_back(this);
}

inline TestParameterController::~TestParameterController()
{
    std::erase(mModel.mControllers, this);
}

inline const TestParameter& TestParameterController::Parameter() const
{
    // The subscript inserts a default parameter for an unknown id, so reading after a rebind to -1
    // gives a value of 0 and an empty name instead of a failure.
    return mModel.mParameters[mParamId];
}

inline void TestParameterController::BeginGesture()
{
    mModel.mEvents.push_back("begin " + std::to_string(mParamId));
}

inline void TestParameterController::EndGesture()
{
    mModel.mEvents.push_back("end " + std::to_string(mParamId));
}

inline bool TestParameterController::SelectForMidiAssignment(bool unselect, bool allowLearnSwitch)
{
    // A bool goes through std::to_string as 0 or 1, so unselect false with the learn switch
    // allowed gives "assign 3 01".
    mModel.mEvents.push_back("assign " + std::to_string(mParamId) + " " + std::to_string(unselect)
                             + std::to_string(allowLearnSwitch));
    return true;
}

inline void TestParameterController::SetValue(float value, bool notify)
{
    // Written first, so whatever the views log in reaction comes after the edit that caused it.
    mModel.mEvents.push_back(std::string(notify ? "perform " : "quiet ") + std::to_string(mParamId) + " "
                             + std::to_string(value));
    // Passing this leaves out the editing view, even when notify is false. The lines below tell
    // that view itself, and do so just when notify is set.
    mModel.HostChange(mParamId, value, this);
    if (notify && mView != nullptr)
        mView->UpdateViewFromModel(mParamId);
}

inline void TestParameterController::SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify)
{
    std::string hex;
    for (std::size_t k = 0; k < size; ++k)
    {
        // Two hex digits and the terminator; the zero padding keeps each byte two characters wide,
        // so 0x0a gives "0a".
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", bytes[k]);
        hex += pair;
    }
    // Bytes 01 ff for parameter 3 give "data 3 01ff", with " quiet" at the end when notify is
    // false. The data is logged and nothing else: value and views stay untouched.
    mModel.mEvents.push_back("data " + std::to_string(mParamId) + " " + hex + (notify ? "" : " quiet"));
}

} // namespace KeystrandTest
