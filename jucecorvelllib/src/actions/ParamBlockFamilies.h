#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A run of parameter blocks: block k starts `mSize` ids after block k − 1, block 0 at `mFirst`. */
struct ParamBlockFamily
{
    std::int32_t mFirst = -1;
    std::int32_t mSize = 0;

    bool Contains(std::int32_t paramId) const noexcept
    {
        return paramId >= mFirst && static_cast<std::int64_t>(paramId) < static_cast<std::int64_t>(mFirst) + mSize;
    }
};

/** The macro a block template holds in place of the block's index. */
inline constexpr std::string_view kBlockIndexMacro = "BLOCK_IDX";

/** Defines the text constant BLOCK_IDX as `index` for as long as it lives; throws
    "<title>: macro BLOCK_IDX is already defined. Can't use <tag> :(" when the view defines it. */
class ScopedBlockIndex
{
public:
    ScopedBlockIndex(BasicShared& shared, const std::string& title, std::string_view tag, char index);
    ~ScopedBlockIndex();

    ScopedBlockIndex(const ScopedBlockIndex&) = delete;
    ScopedBlockIndex& operator=(const ScopedBlockIndex&) = delete;

    void Set(char index);

private:
    BasicShared& mShared;
};

/** The number that names block 0 in the templates ("start-value", default 1): one character
    of the macro, so 0 to 8 (the next block is named by the next digit); throws otherwise. */
std::int32_t ReadBlockStartValue(const DeclarativeUI::ActionCreation& creation);

/** The families of the element's "block-start-param" templates, in attribute order: each
    template is expanded with BLOCK_IDX = `first` and = `second`, and the two names resolve to
    the first ids of blocks 0 and 1. `templates` receives the texts as written. Throws on a
    template without the macro or with it twice, on a view that defines BLOCK_IDX, and on names
    that do not give a block 0 before a block 1. An element without template gives no family. */
std::vector<ParamBlockFamily> ReadBlockFamilies(const DeclarativeUI::ActionCreation& creation, char first, char second,
                                                std::vector<std::string>* templates = nullptr);

} // namespace Corvell::JuceCorvellLib
