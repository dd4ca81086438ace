/*
 * Names the parameters of a test model after the roles of the float piano rolls, so that a test
 * can bind them from XML and read their values back by role. The constructor fills the model once
 * from the role list. RoleChildren writes its binding tags with the same index-plus-one ids that
 * Id and Value use for their lookups.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/widgets/rolls/PianoRollWithFloatParams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KeystrandTest::FloatRollTest
{

/** The float rolls' roles over a test model: role i is parameter i + 1. Pitch parameters have
    `pitchValues` values, lengths `lengthValues`, the track length one per step. */
class FloatRollParameters
{
public:
    FloatRollParameters(std::int32_t steps, std::int32_t slots, std::size_t pitchValues, std::size_t lengthValues)
        : mNames(Corvell::JuceCorvellLib::PianoRollWithFloatParams::RoleNames(steps, slots))
    {
        for (std::size_t i = 0; i < mNames.size(); ++i)
        {
            auto& parameter = mModel.mParameters[static_cast<std::int32_t>(i) + 1];
            parameter.mName = mNames[i];
            // With position 0, rfind can match nowhere but at index 0, so this is a prefix test.
            if (mNames[i].rfind("Pitch", 0) == 0)
                parameter.mItems = std::vector<std::string>(pitchValues, "v");
            if (mNames[i].rfind("Length", 0) == 0)
                parameter.mItems = std::vector<std::string>(lengthValues, "v");
            if (mNames[i] == "TrackLength")
                parameter.mItems = std::vector<std::string>(static_cast<std::size_t>(steps), "v");
        }
    }

    /** The <multiple_params> children binding every role but `skipped`. */
    std::string RoleChildren(const std::string& skipped = {}) const
    {
        std::string children;
        for (std::size_t i = 0; i < mNames.size(); ++i)
            if (mNames[i] != skipped)
                children += R"(<multiple_params param=")" + std::to_string(i + 1) + R"(" title=")" + mNames[i] + R"("/>)";
        return children;
    }

    // The role must be one of mNames: for an unknown name find returns the end, which gives the id
    // one past the last role, e.g. 41 with 40 roles.
    std::int32_t Id(const std::string& role) const
    {
        return static_cast<std::int32_t>(std::find(mNames.begin(), mNames.end(), role) - mNames.begin()) + 1;
    }
    float Value(const std::string& role) { return mModel.mParameters[Id(role)].mValue; }

    std::vector<std::string> mNames;
    TestParameterModel mModel;
};

} // namespace KeystrandTest::FloatRollTest
