#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class MidiConfigManager;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** What a component's create-on-demand hooks ask for names they do not know. */
class IRegisterSignalSlotListener
{
public:
    virtual ~IRegisterSignalSlotListener() = default;

    /** Creates and registers the signal `name` on `component`; false when unknown. */
    virtual bool CreateSignal(SmartComponent& component, const std::string& name) = 0;
    /** Creates and registers the slot `name` on `component`; false when unknown. (The slot
        side of this hook is also called RegisterSignalsAndSlots; one name is kept here.) */
    virtual bool CreateSlot(SmartComponent& component, const std::string& name) = 0;
};

/** One line of a parameter tooltip: a value line or a description line. */
struct ParamInfoRecord
{
    std::int32_t mParamId = -1;
    std::string mTitle;
    /** The value text, or the description. */
    std::string mText;
    std::uint32_t mColour = 0x00FFFFFF;
    std::int32_t mFlag = 0;
    /** The normalised value printed with six decimals; empty on description lines. */
    std::string mValue;
    std::string mName;
};

/** The binding of a view to one or more plug-in parameters, each through its own controller.

    A widget edits through the value operations (SetParamValueById, SetSelectedParamsValue,
    ...) and repaints in UpdateViewFromModel, which the controllers call when a parameter
    changes by another road (host automation, presets, other widgets):
    @code
    class Knob : public SmartComponent, public IViewControlled
    {
        Knob(IParameterControllerGenerator* g, std::int32_t id) : IViewControlled(g, id, this) {}
        void mouseDown(const juce::MouseEvent&) override { GetParameterController(-1).BeginGesture(); }
        void UpdateViewFromModel(std::int32_t id) override { mValue = GetParameterController(id).GetValue(); repaint(); }
    };
    @endcode
    The binding is the component's binding hook, so the component's registries find its slots
    and signals by name. A widget derives from SmartComponent first, so the component is
    still there when the binding goes.
    With several parameters, the selected flags say which ones receive the view's edits and
    the current index which one the view shows.

    Its slots, created when a connection names them:
    "SwitchParam"(int), "ResetParam"(string), "SetParamValue"(double), "Parameter_NotifyAll"(),
    "Parameter_NotifyFirst"(), "Parameter_NotifyIdx"(int, int), "SetParamIdForIndex"(int, int),
    "SelectControllerForAssignment"() and "UnselectControllerForAssignment"(); its signals:
    "ParameterValueChanged"(double), "ParameterValueChangedWithParamId"(int, float) and
    "DiscreteParameterValueChanged"(int), which widgets emit.
    GUI thread only.
*/
class IViewControlled : public IRegisterSignalSlotListener
{
public:
    struct BoundParameter
    {
        /** The parameter receives the view's value changes. */
        bool mSelected = false;
        /** Null while the entry is unbound. */
        std::unique_ptr<IParameterController> mController;
        /** Its controller points at it: entries never move (they live in a deque). */
        MidiAssignable mMidiAssignable;
        std::int32_t mParamId = -1;
    };
    using BoundParameters = std::deque<BoundParameter>;

    /** Binds the ids (none: bound later by Init or ReplaceParamIds) and becomes the
        component's binding hook. */
    IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                    SmartComponent* component);
    IViewControlled(IParameterControllerGenerator* generator, std::int32_t paramId, SmartComponent* component);
    ~IViewControlled() override;

    IViewControlled(const IViewControlled&) = delete;
    IViewControlled& operator=(const IViewControlled&) = delete;

    bool CreateSignal(SmartComponent& component, const std::string& name) override;
    bool CreateSlot(SmartComponent& component, const std::string& name) override;

    /** Appends one entry per id (-1 leaves it unbound); the first bound one is selected.
        Throws without generator or with an empty list. */
    void Init(const std::vector<std::int32_t>& paramIds);
    /** Rebinds the whole list; the former first parameter stays current when it is in it. */
    void ReplaceParamIds(const std::vector<std::int32_t>& paramIds);

    /** The controller of the current parameter when one is set, else of the first entry with
        that id (-1: the first entry); throws when there is none. */
    IParameterController& GetParameterController(std::int32_t paramId) const;
    /** The controller of entry `index`; throws when out of range or unbound. */
    IParameterController& GetParameterControllerAt(std::int32_t index) const;
    /** The id of entry `index`; a miss logs and answers -1. */
    std::int32_t GetParamIdFromIdx(std::int32_t index) const;
    std::int32_t GetParamIdFromIdx(std::size_t index) const;
    /** The index of the first entry bound to `paramId`; a miss logs and answers -1. */
    std::int32_t GetParamIdxFromId(std::int32_t paramId) const;
    /** The record of the entry bound to `paramId`, else of the first entry; throws without entries. */
    MidiAssignable& GetMidiAssignable(std::int32_t paramId);
    /** Throws unless the parameter has an item list. */
    void CheckParamIsDiscrete(std::int32_t paramId) const;
    /** Throws unless the parameter has exactly `count` items. */
    void CheckDiscreteValueCount(std::int32_t paramId, std::int32_t count) const;

    /** Selects the entry alone and makes it current (clamped into the list), then refreshes. */
    void SelectParamIdx(std::int32_t index);
    /** Sets the entry's flag to value > 0; with a current parameter the first selected
        entry becomes current. */
    void SetParamSelected(std::int32_t index, std::int32_t value);
    /** Binds the entry to another parameter; -1 unbinds it. */
    void SetParamIdForIndex(std::int32_t index, std::int32_t paramId);
    /** OnParamIdChanged for every bound entry, then a refresh per bound id in ascending order. */
    void UpdateViewFromModelAll();

    /** The widget refreshes itself from the controller of that parameter. */
    virtual void UpdateViewFromModel(std::int32_t paramId) = 0;
    /** A value that a change notification carried; the base ignores it. */
    virtual void OnValueNotification(std::int32_t paramId, float value);
    virtual std::int32_t GetParamIntegerInfo(std::int32_t paramId) const;
    virtual std::string GetParamName(std::int32_t paramId) const;
    virtual std::string GetParamTitle(std::int32_t paramId) const;
    virtual std::string GetParamValueText(std::int32_t paramId) const;
    virtual std::string GetParamDescription(std::int32_t paramId) const;
    virtual std::vector<std::string> GetParamItemList(std::int32_t paramId) const;
    /** The normalised value printed with six decimals. */
    virtual std::string GetParamValueString(std::int32_t paramId) const;
    virtual float GetParamDefaultValue(std::int32_t paramId) const;
    virtual bool IsParamStepped(std::int32_t paramId) const;
    virtual std::int32_t GetNbDiscreteValues(std::int32_t paramId) const;
    virtual std::vector<std::string> GetSelectedParamNames() const;
    virtual std::vector<std::string> GetSelectedParamValueTexts() const;
    virtual std::vector<float> GetSelectedParamValues() const;
    /** The tooltip name when set, else the parameter's title. */
    virtual std::string GetTooltipName(std::int32_t paramId) const;
    /** The parameter whose value the tooltip shows; -1, the current one, in the base. */
    virtual std::int32_t GetTooltipParamId() const;
    /** Replaces the list with the one value line of the tooltip. */
    virtual void GetParamInfo(std::vector<ParamInfoRecord>& list) const;
    /** Replaces the list with the one description line of the tooltip. */
    virtual void GetParamDescriptionInfo(std::vector<ParamInfoRecord>& list) const;
    /** Called after entry `index` was bound to `paramId`. */
    virtual void OnParamIdChanged(std::int32_t index, std::int32_t paramId);
    virtual void SetSelectedParamsData(const std::uint8_t* bytes, std::size_t size, bool notify);
    /** Passes the value to the controller of every selected entry, in list order. */
    virtual void SetSelectedParamsValue(float value, bool notify);
    virtual void SetParamData(std::int32_t paramId, const std::uint8_t* bytes, std::size_t size, bool notify);
    virtual void SetParamValueById(std::int32_t paramId, float value, bool notify);
    /** Sends exactly GetMaxTextLength bytes: the text's first bytes, zero-filled after it. */
    virtual void SetParamText(std::int32_t paramId, const std::string& text, bool notify);
    /** index / (n − 1) for a parameter of n items, kept within [0, 1]; 0 when n − 1 is 0.
        Like the other value operations it opens no gesture: a caller that stands for one
        user action holds a ParamGesture around it. */
    virtual void SetParamDiscreteIndex(std::int32_t paramId, std::int32_t index, bool notify);
    /** Every bound parameter takes its default, each in a gesture of its own. */
    virtual void ResetAllParamsToDefault(bool notify);

    BoundParameters& GetBoundParameters() noexcept { return mParameters; }
    const BoundParameters& GetBoundParameters() const noexcept { return mParameters; }
    bool HasController() const noexcept { return mHasController; }
    std::int32_t GetCurrentIndex() const noexcept { return mCurrentIndex; }
    IParameterControllerGenerator* GetGenerator() const noexcept { return mGenerator; }
    SmartComponent* GetComponent() const noexcept { return mComponent; }

    IParameterController* GetMacroController() const noexcept { return mMacroController.get(); }
    void SetMacroController(std::unique_ptr<IParameterController> controller) noexcept
    {
        mMacroController = std::move(controller);
    }

    boost::signals2::signal<void(double)>* GetParameterValueChangedSignal() const noexcept
    {
        return mParameterValueChanged.get();
    }
    boost::signals2::signal<void(int, float)>* GetParameterValueChangedWithParamIdSignal() const noexcept
    {
        return mParameterValueChangedWithParamId.get();
    }
    boost::signals2::signal<void(int)>* GetDiscreteParameterValueChangedSignal() const noexcept
    {
        return mDiscreteParameterValueChanged.get();
    }

    std::string mTooltipName;
    bool mTooltipEnabled = true;
    bool mTooltipPopup = false;
    bool mTooltipDescription = true;
    std::uint32_t mTooltipColour = 0x00FFFFFF;
    /** While set, the parameter tooltip goes when the pointer leaves the component; a gesture
        handed to another component keeps it up. */
    bool mHideTooltipOnExit = true;

protected:
    void UpdateHasController() noexcept;
    /** The owning component's name, empty without one. */
    std::string ComponentName() const;

private:
    void SelectAllForAssignment(bool unselect);
    /** The "SetParamValue" and "ResetParam" slots: a button's one action, one gesture per
        selected parameter. */
    void SetSelectedParamsValueInGestures(float value);

    std::unique_ptr<boost::signals2::signal<void(double)>> mParameterValueChanged;
    std::unique_ptr<boost::signals2::signal<void(int, float)>> mParameterValueChangedWithParamId;
    std::unique_ptr<boost::signals2::signal<void(int)>> mDiscreteParameterValueChanged;
    std::int32_t mCurrentIndex = -1;
    BoundParameters mParameters;
    std::unique_ptr<IParameterController> mMacroController;
    bool mHasController = false;
    IParameterControllerGenerator* mGenerator;
    SmartComponent* mComponent;
};

/** The parameter ids of a widget class's declared parameter names, in the class's order; -1
    where the XML bound nothing to a name. */
struct ParamList
{
    std::vector<std::int32_t> mParamIds;
};

/** What a widget with declared parameter names is bound from: its names, and the titles and
    ids read from its node. */
struct ParamListDeclaration
{
    std::vector<std::string> mDeclaredNames;
    std::vector<std::string> mTitles;
    std::vector<std::int32_t> mIds;
};

/** A binding whose entry i always stands for the class's declared name i. */
class IViewControlledWithParamList : public IViewControlled, public ParamList
{
public:
    IViewControlledWithParamList(IParameterControllerGenerator* generator, SmartComponent* component,
                                 const ParamListDeclaration& declaration);

    /** Fills the ParamList: -1 everywhere, then ids[i] at the position of titles[i]. */
    void BuildParamIndices(SmartComponent* component, std::size_t count, const std::vector<std::string>& declaredNames,
                           const std::vector<std::int32_t>& ids, const std::vector<std::string>& titles);
    /** Throws name + ": Missing required parameter " + index + "." when entry index is -1. */
    void CheckRequiredParam(const std::string& name, std::int32_t index) const;
    void CheckRequiredParam(std::int32_t index) const;

    void OnParamIdChanged(std::int32_t index, std::int32_t paramId) override;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
