#pragma once

#include "wrapperlib/src/Params/ParamValue.h"
#include "wrapperlib/src/Undo/UndoableChange.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

class IBaseController;
class IParamManager;

/** One parameter going from an old to a new value. Later edits of the same parameter in the
    same transaction merge into it (the old value stays, the new one follows).
    @code
    undo.AddChange(std::make_unique<ParameterUndoableChange>(*this, this, id, oldValue, newValue));
    @endcode
    Undo and redo write through the controller's edit path with change source 2; a parameter
    that no longer exists makes them throw (the history logs it).
*/
class ParameterUndoableChange : public UndoableChange
{
public:
    /** `controller` may be null (no preset manager is then told). Both must outlive the change. */
    ParameterUndoableChange(IParamManager& paramManager, IBaseController* controller, uint32_t id,
                            const ParamValue& oldValue, const ParamValue& newValue);
    ~ParameterUndoableChange() override;

    bool Redo() override;
    bool Undo() override;
    bool TryMerge(const UndoableChange& later) override;
    bool IsEmpty() const override;

    uint32_t GetParamId() const noexcept { return mParamId; }
    const ParamValue& GetOldValue() const noexcept { return mOldValue; }
    const ParamValue& GetNewValue() const noexcept { return mNewValue; }

private:
    bool Apply(const ParamValue& value);
    /** Builds the label "name : old > new" (or "name modified" for data). */
    void Describe();
    std::string DescribeValue(float value) const;

    uint32_t mParamId;
    ParamValue mOldValue;
    ParamValue mNewValue;
    IParamManager& mParamManager;
    IBaseController* mController;
};

} // namespace Corvell::WrapperLib
