#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

/** Keeps a group of parameters moving together: a member's change gives every other member
    the same normalized value, or 1 - v for members whose reverse flag differs. An optional
    link parameter switches the group; switching it on aligns every member on the first one.
    In unidirectional mode only master members drive the group.
    @code
    <param_linked link="LinkOn" unidirectional="0">
        <param name="LeftGain"/> <param name="RightGain"/>
    </param_linked>
    @endcode
*/
class ParamLinked : public IParamAction
{
public:
#pragma pack(push, 1)
    struct SLinkedParam
    {
        int32_t mId;
        bool mReverse;
        bool mMaster;
        uint8_t mPadding[2] = {};
    };
#pragma pack(pop)
    static_assert(sizeof(SLinkedParam) == 8);

    /** Null when "patchery" is set; throws CException on an invalid declaration. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~ParamLinked() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    const std::vector<SLinkedParam>& GetMembers() const noexcept { return mMembers; }
    bool IsLinkActive() const noexcept { return mLinkActive; }
    /** (reversed host-visible member, the master it follows): the controller writes these into
        the members' descriptors ("master parameter"). */
    const std::vector<std::pair<uint32_t, uint32_t>>& GetReversedMasters() const noexcept { return mReversedMasters; }

private:
    ParamLinked(uint32_t linkId, std::vector<SLinkedParam> members, bool unidirectional, IParamManager* manager,
                IActionsController* controller);

    const SLinkedParam* FindMember(uint32_t id) const noexcept;
    void AlignOnFirst(uint32_t changeSource);
    void Propagate(uint32_t id, float value, uint32_t changeSource);

    uint32_t mLinkId;
    std::vector<SLinkedParam> mMembers;
    std::vector<std::pair<uint32_t, uint32_t>> mReversedMasters;
    IParamManager* mManager;
    IActionsController* mController;
    bool mLinkActive;
    uint32_t mPropagatingId = 0;
    bool mUnidirectional;
};

} // namespace Corvell::WrapperLib
