#pragma once

/** Keeps the engine's release-link value in step with the editor's release-link switch and
    the release mode: the link sounds only with the switch on and the natural release off.
    @code
    <natural_release_link_converter release-link-ui="ReleaseLinkUI" release-link-audio="ReleaseLink"
                                    release-mode="ReleaseMode" preset-loading="PresetLoading"/>
    @endcode
    Holds back while a preset or a host state is applied, and recomputes once the
    preset-loading parameter returns to 0.
*/

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>

namespace Corvell::WrapperLib
{
class BaseController;
}

namespace Corvell::Talvor
{

class NaturalReleaseLinkConverter : public WrapperLib::IParamAction
{
public:
    NaturalReleaseLinkConverter(uint32_t uiLinkId, uint32_t audioLinkId, uint32_t releaseModeId,
                                uint32_t presetLoadingId, WrapperLib::BaseController& controller) noexcept;

    /** Reads the four required attributes and registers on the UI link, the release mode and
        the preset-loading parameter; throws for a missing attribute or an unknown name. */
    static std::unique_ptr<NaturalReleaseLinkConverter> Create(const WrapperLib::ActionCreatorContext& context,
                                                                WrapperLib::BaseController& controller);

    void ParamChangedNotification(uint32_t id, const WrapperLib::ParamValue& value, uint32_t changeSource) override;

private:
    uint32_t mUiLinkId;
    uint32_t mAudioLinkId;
    uint32_t mReleaseModeId;
    uint32_t mPresetLoadingId;
    WrapperLib::BaseController& mController;
    bool mUiLinkOn = false;
    bool mReleaseModeOn = false;
};

} // namespace Corvell::Talvor
