#pragma once

#include "wrapperlib/src/Params/IParamListener.h"

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

class IParamManager;

/** The listener base of the GUI side: binds one parameter, owns a change source of its own
    and splits notifications into value changes and information changes (source 6).
    Its own edits (made with GetOwnChangeSource) are not echoed back.
    @code
    class KnobBinding : public GuiParamController
    {
        void OnParamValueChanged(const ParamValue& v, uint32_t) override { knob.setValue(v.GetFloat()); }
    };
    @endcode
*/
class GuiParamController : public IParamListener
{
public:
    /** Registers with the manager, which hands out the own change source. */
    GuiParamController(IParamManager& paramManager, uint32_t paramId, void* context);
    /** Unregisters from the manager first. */
    ~GuiParamController() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    virtual void OnParamValueChanged(const ParamValue& value, uint32_t changeSource) = 0;
    virtual void OnParamInfoChanged(const ParamValue& value, uint32_t changeSource);

    /** The display text of a normalized value of parameter `id`, with " " and the unit when
        `withUnit` and the parameter has one. */
    std::string GetParamValueText(uint32_t id, const ParamValue& value, bool withUnit) const;

    IParamManager& GetParamManager() const noexcept { return mParamManager; }
    uint32_t GetParamId() const noexcept { return mParamId; }
    uint32_t GetOwnChangeSource() const noexcept { return mOwnChangeSource; }
    void* GetContext() const noexcept { return mContext; }

protected:
    /** Listens to `newId` instead (kNoParamId: to nothing); the own change source stays. */
    void RebindParam(uint32_t newId);

private:
    IParamManager& mParamManager;
    uint32_t mParamId;
    uint32_t mOwnChangeSource;
    void* mContext;
};

} // namespace Corvell::WrapperLib
