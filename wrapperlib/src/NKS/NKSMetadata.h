#pragma once

/** The NKS metadata record: display hints per parameter and the arrangement of parameters into
    a performance page and into groups and sections, the checks a record must pass, and its
    MessagePack encoding (fixed keys, version 1), which an NKS host reads from the plug-in.

    @code
    nks::metadata::v1::Metadata record;
    record.performanceMode.push_back({ "Main", { { 3, "Cutoff" } } });
    std::vector<uint8_t> bytes;
    const auto result = nks::metadata::v1::Write(record, bytes);   // result.code 0: bytes hold it
    @endcode
    Knows nothing of parameters beyond ids and texts; nothing is logged here. */

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nks::metadata::v1
{

namespace parameter_descriptive_info
{
/** The display hints of one parameter. Types 3 and 4 are the discrete types; styles 6 and 7
    show display values. */
struct Attributes
{
    uint8_t type = 0;   ///< 0 plain, 1 bipolar, 2 toggle, 3 and 4 discrete
    uint8_t style = 0;  ///< 0 to 7
    uint32_t valueCount = 0;
    std::vector<std::string> displayValues;
};
} // namespace parameter_descriptive_info

/** A parameter of the navigation; id 0xFFFFFFFF means "no parameter". */
struct Parameter
{
    uint32_t id = 0xFFFFFFFFu;
    std::string name;
};

struct Section
{
    std::string name;
    std::vector<Parameter> parameters;
};

struct Group
{
    std::string name;
    std::vector<Section> sections;
};

struct Metadata
{
    std::map<uint32_t, parameter_descriptive_info::Attributes> parameterDescriptiveInfo;
    std::vector<Section> performanceMode;
    std::vector<Group> groups;
};

/** Code 0 and an empty message on success. */
struct Result
{
    int32_t code = 0;
    std::string message;
};

/** The result codes. */
enum ResultCode : int32_t
{
    kSuccess = 0,
    kIncompatibleStyle = 2,
    kDiscreteWithoutValues = 3,
    kValueCountMismatch = 4,
    kTooFewValues = 5,
    kTooManyValues = 6,
    kStyleWithoutDisplayValues = 7,
    kEncodingFailed = 8,
    kNoPerformanceMode = 9,
    kGroupWithoutName = 10,
    kSectionWithoutName = 11,
    kSectionWithoutValidId = 12,
};

/** The largest string, map or array the format can hold. */
inline constexpr uint64_t kMaxContainerSize = 0xFFFFFFFFu;

/** Validates the record, then replaces `out` by its encoding; `out` is left as it was on any
    failure. */
Result Write(const Metadata& record, std::vector<uint8_t>& out);

/** The first broken display-hint rule of the record, rule by rule (each over the whole map). */
Result ValidateParameterDescriptiveInfo(const Metadata& record);

/** The first broken navigation rule: performance page, group names, then the sections. */
Result ValidateParameterNavigation(const std::vector<Section>& performanceMode, const std::vector<Group>& groups);

namespace detail
{
/** The encoding step alone, with the container limit as a parameter so that the overflow path
    can be reached with small inputs. Throws std::exception on a type above 4, a style above 7
    or a container above `maxContainerSize`. */
std::vector<uint8_t> Encode(const Metadata& record, uint64_t maxContainerSize = kMaxContainerSize);

/** Write with the given container limit. */
Result Write(const Metadata& record, std::vector<uint8_t>& out, uint64_t maxContainerSize);
} // namespace detail

} // namespace nks::metadata::v1
