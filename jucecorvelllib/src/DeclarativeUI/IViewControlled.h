#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

/** The binding of a view to one or more plug-in parameters, each through its own controller.

    Its slots, created when a connection names them:
    "SwitchParam"(int), "ResetParam"(string), "SetParamValue"(double), "Parameter_NotifyAll"(),
    "Parameter_NotifyFirst"(), "Parameter_NotifyIdx"(int, int), "SetParamIdForIndex"(int, int),
    "SelectControllerForAssignment"() and "UnselectControllerForAssignment"().
    GUI thread only.
*/
class IViewControlled : public IRegisterSignalSlotListener
{
public:
    struct BoundParameter
    {
        bool mSelected = false;
        std::int32_t mParamId = -1;
        /** Null while the entry is unbound. */
        std::unique_ptr<IParameterController> mController;
    };

    IViewControlled(IParameterControllerGenerator* generator, SmartComponent* component) noexcept;
    ~IViewControlled() override;

    bool CreateSignal(SmartComponent& component, const std::string& name) override;
    bool CreateSlot(SmartComponent& component, const std::string& name) override;

    /** Appends one entry per id (-1 leaves it unbound); the first bound one is selected. */
    void BindParameters(const std::vector<std::int32_t>& ids);

    /** The controller of the current parameter when one is set, else of the first entry with
        that id (-1: the first entry); throws when there is none. */
    IParameterController& GetParameterController(std::int32_t paramId) const;
    std::int32_t GetParamIdFromIdx(std::int32_t index) const;
    std::int32_t GetParamIdxFromId(std::int32_t paramId) const;

    /** Selects the entry alone and makes it current (clamped into the list). */
    void SelectParamIdx(std::int32_t index);
    /** Sets the entry's flag to value > 0; with a current parameter the first selected
        entry becomes current. */
    void SetParamSelected(std::int32_t index, std::int32_t value);
    /** Binds the entry to another parameter; -1 unbinds it. */
    void SetParamIdForIndex(std::int32_t index, std::int32_t paramId);

    virtual float GetParamDefaultValue(std::int32_t paramId);
    /** Passes the value to the controller of every selected entry, in list order. */
    virtual void SetSelectedParamsValue(float value, bool notify);
    /** Called after an entry was bound to another parameter. */
    virtual void OnParamIdChanged(std::int32_t index, std::int32_t paramId);
    /** Refreshes the view from the parameter's value. */
    virtual void UpdateViewFromModel(std::int32_t paramId);

    std::vector<BoundParameter>& GetBoundParameters() noexcept { return mParameters; }
    bool HasController() const noexcept { return mHasController; }
    std::int32_t GetCurrentIndex() const noexcept { return mCurrentIndex; }

private:
    void UpdateHasController() noexcept;
    void SelectAllForAssignment(bool unselect);

    std::int32_t mCurrentIndex = -1;
    std::vector<BoundParameter> mParameters;
    bool mHasController = false;
    IParameterControllerGenerator* mGenerator;
    SmartComponent* mComponent;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
