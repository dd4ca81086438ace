/*
 * Checks that ParameterAt answers just as the SDK's getParameterByIndex does, inside and outside
 * the range of a container. Both calls go through Outcome, which turns a parameter, a null or an
 * out_of_range into one comparable text, so a different way of failing shows up too.
 */
#include "wrapperlib/src/Params/VstParam.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Corvell::WrapperLib;
using Steinberg::Vst::Parameter;
using Steinberg::Vst::ParameterContainer;

namespace
{

/** Either the parameter the index names or "throws". */
template <class Get>
std::string Outcome(Get get)
{
    try
    {
        const Parameter* parameter = get();
        return parameter == nullptr ? "null" : std::to_string(parameter->getInfo().id);
    }
    catch (const std::out_of_range&)
    {
        return "throws";
    }
}

} // namespace

TEST(ParameterAt, GivesWhatGetParameterByIndexGives)
{
    ParameterContainer empty;
    ParameterContainer filled;
    filled.init(4);
    for (Steinberg::Vst::ParamID id : { 7u, 3u, 1000001u })
        filled.addParameter(new Parameter(STR16("p"), id));
    // Three parameters are added, so 3, 4, -1 and 1 << 30 miss even the filled container, and each
    // index misses the empty one.
    const Steinberg::int32 indexes[] = { 0, 1, 2, 3, 4, -1, 1 << 30 };
    for (const ParameterContainer* container : { &empty, &filled })
        for (const Steinberg::int32 index : indexes)
            EXPECT_EQ(Outcome([&] { return ParameterAt(*container, index); }),
                      Outcome([&] { return container->getParameterByIndex(index); }))
                << index << (container == &empty ? " in the empty container" : "");
    // Outcome compares ids only; here both calls must give the very same object, the third one
    // added.
    EXPECT_EQ(ParameterAt(filled, 2), filled.getParameter(1000001u));
}
