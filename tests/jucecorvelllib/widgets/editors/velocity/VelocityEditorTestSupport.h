/*
 * Holds the parameter layout and event helpers that the velocity tests share. VelocityParams fills
 * a TestParameterModel and offers the same ids as a list or as XML, so editors made directly and
 * editors built from a view get one layout. EventsOf and CountEvents then read what the model
 * recorded.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KeystrandTest
{

// Binary mode keeps line ends as they are, for exact comparisons. A file that cannot be opened
// gives an empty string, like an empty file.
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** The velocity editors' parameter list over a test model: played velocities 1000..1127, the
    count 2000 (`pairs` + 1 items), then x/y of pair k at 3000 + 2k and 3001 + 2k. */
struct VelocityParams
{
    static constexpr std::int32_t kPlayed = 1000;
    static constexpr std::int32_t kCount = 2000;
    static constexpr std::int32_t kPoints = 3000;

    // The order of mIds is part of the layout; 8 pairs make 128 + 1 + 16 = 145 ids.
    VelocityParams(TestParameterModel& model, int pairs) : mPairs(pairs)
    {
        for (std::int32_t k = 0; k < 128; ++k)
            mIds.push_back(kPlayed + k);
        mIds.push_back(kCount);
        for (std::int32_t k = 0; k < 2 * pairs; ++k)
            mIds.push_back(kPoints + k);
        for (const std::int32_t id : mIds)
            model.mParameters[id].mName = "p" + std::to_string(id);
        std::vector<std::string> items;
        for (int k = 0; k <= pairs; ++k)
            items.push_back(std::to_string(k));
        model.mParameters[kCount].mItems = items;
    }

    /** The same list as "multiple_params" children. */
    std::string Xml() const
    {
        std::string xml;
        for (const std::int32_t id : mIds)
            xml += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
        return xml;
    }

    // No range check: X(2) is 3004, but a point of mPairs or more gives an id outside mIds.
    static std::int32_t X(int point) { return kPoints + 2 * point; }
    static std::int32_t Y(int point) { return kPoints + 2 * point + 1; }

    int mPairs;
    std::vector<std::int32_t> mIds;
};

/** The events of `model` that name `id`, in order ("perform"/"quiet" lines, gestures). */
inline std::vector<std::string> EventsOf(const TestParameterModel& model, std::int32_t id)
{
    std::vector<std::string> events;
    // Begin and end lines are matched without a closing space, which relies on ids of equal
    // length, as 1000 to 3015 are.
    const std::string suffix = " " + std::to_string(id);
    for (const std::string& event : model.mEvents)
        if (event.rfind("begin" + suffix, 0) == 0 || event.rfind("end" + suffix, 0) == 0
            || event.rfind("quiet" + suffix + " ", 0) == 0 || event.rfind("perform" + suffix + " ", 0) == 0)
            events.push_back(event);
    return events;
}

// "begin" counts the gestures of all parameters, "begin 3002" those of one.
inline std::size_t CountEvents(const TestParameterModel& model, const std::string& prefix)
{
    std::size_t count = 0;
    for (const std::string& event : model.mEvents)
        count += event.rfind(prefix, 0) == 0 ? 1u : 0u;
    return count;
}

} // namespace KeystrandTest
