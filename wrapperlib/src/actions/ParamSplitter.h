#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{

/** Drives several target parameters from the step index of one discrete source, read as a
    bit field. The first case whose pattern matches the step sets its target to its value
    expression over the pattern's letters (bound as "_a_", "_b_", ...), or to the inverse of
    the target's value for "INV". A merge case also writes its target's step back into the
    source.
    @code
    <param_splitter param="Mode">
        <case bit_pattern="1?aa" param="Depth" value="_a_ / 3"/>
        <case bit_pattern="01bb" param="Shape" value="_b_" merge="1"/>
    </param_splitter>
    @endcode
    Its own writes carry a change source of its own, whose echoes it ignores.
*/
class ParamSplitter : public IParamAction
{
public:
    /** The bit field of one pattern letter: first is the least significant bit, end is exclusive. */
    struct BitField
    {
        uint32_t mFirst = 0;
        uint32_t mEnd = 0;
    };

    /** What a pattern text says: fixed bits, the mask of fixed positions and the letters' fields. */
    struct BitPattern
    {
        uint32_t mBits = 0;
        uint32_t mMask = 0;
        std::map<char, BitField> mVariables;
    };

    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    /** Reads a pattern of at most 32 characters, leftmost is the highest bit; throws CException. */
    static BitPattern ParseBitPattern(std::string_view pattern);

    ~ParamSplitter() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    uint32_t GetOwnChangeSource() const noexcept { return mOwnChangeSource; }

private:
    struct Case
    {
        uint32_t mTarget;
        std::string mValueExpression;
        BitPattern mPattern;
        bool mMerge = false;
    };

    ParamSplitter(uint32_t sourceId, std::vector<Case> cases, IParamManager* manager, uint32_t ownChangeSource);

    void OnSourceChanged(float value);
    void OnMergedTargetChanged(uint32_t id, float value);
    int StepCount(uint32_t id) const;

    uint32_t mSourceId;
    std::vector<Case> mCases;
    IParamManager* mManager;
    bool mBusy = false;
    uint32_t mOwnChangeSource;
};

} // namespace Corvell::WrapperLib
