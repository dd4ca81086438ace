#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Turns the choice of a discrete parameter into a connection mask for a data parameter.

    Every item of the source names an algorithm file; when the source changes, the chosen file
    is read and its "dest"/"src" pairs (8 destinations by 6 sources) are packed into 6 bytes,
    bit d x 6 + (s - 1), which are written to the destination as a data value.
    @code
    <xml_data_loader src="AlgoSelect" dest="AlgoMatrix">
        <child path="algos/algo1.xml"/> <child path="algos/algo2.xml"/>
    </xml_data_loader>
    @endcode
    A file that is missing or invalid is logged and leaves the destination as it was.
*/
class XMLDataLoader : public IParamAction
{
public:
    static constexpr size_t kMaskBytes = 6;
    static constexpr int kDestinationCount = 8;
    static constexpr int kSourceCount = 6;
    using Mask = std::array<uint8_t, kMaskBytes>;

    /** Reads the element; throws CException for an invalid declaration. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~XMLDataLoader() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** The mask of an algorithm file's "rootnode"; false (and a logged error) for an entry
        that is missing its id or lies outside the matrix. Throws std::exception for an id
        that is not a number. */
    static bool BuildMask(const JuceCorvellLib::XmlNode& root, Mask& mask, const std::string& path);

    const std::vector<std::string>& GetFiles() const noexcept { return mFiles; }

private:
    XMLDataLoader(uint32_t sourceId, uint32_t destinationId, std::vector<std::string> files,
                  IParamManager* manager);

    void LoadFile(const std::string& path);

    uint32_t mSourceId;
    uint32_t mDestinationId;
    std::vector<std::string> mFiles;
    IParamManager* mManager;
    std::vector<uint8_t> mMask;
    float mLastValue = -1.0f;
};

} // namespace Corvell::WrapperLib
