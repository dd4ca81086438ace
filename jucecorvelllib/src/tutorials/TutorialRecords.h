#pragma once

#include "basictools/constants/ConstantMap.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace juce
{
class Component;
}

namespace Corvell::JuceCorvellLib
{

/** One listed tutorial file: its name is the file name without ".xml". */
struct TutorialFileEntry
{
    std::string name;
    std::string path;
};

/** Style of one text of a screen; the numbers are those of TutorialTextStyles.h. */
enum TutoTextStyle : std::int32_t
{
    kTutoStyleTitle = 0,
    kTutoStyleHeader = 1,
    kTutoStyleBody = 2,
    kTutoStyleHeader2 = 3,
    kTutoStyleBody2 = 4,
    kTutoStyleHeader3 = 5,
    kTutoStyleBody3 = 6,
    kTutoStyleTips = 7,
    kTutoStyleImage = 8,
    kTutoStyleMainTitle = 9
};

/** How a step ends: "next" waits for the user's next, "" means no condition. */
enum TutoCondition : std::int32_t
{
    kTutoCondNext = 0,
    kTutoCondNone = 1
};

inline constexpr ConstantMap<std::string_view, std::int32_t, 2> TutoConditionByName { {
    { "next", kTutoCondNext },
    { "", kTutoCondNone },
} };

/** One parameter setting of a step: a normalised value, or with setToMapped a value index
    (discrete) or a plain value (continuous). */
struct TutoParamSet
{
    std::int32_t paramIndex = -1;
    float value = 0.0f;
    bool setToMapped = false;
};

/** One slot call of a step: the slot of `dest` called with the "|"-separated arguments. */
struct TutoSignal
{
    std::string dest;
    std::string slot;
    std::string value;
};

/** A highlighted area, in editor units before the GUI zoom. */
struct TutoZone
{
    std::string id;
    juce::Rectangle<int> area;
    juce::Rectangle<int> displayArea;
    juce::Rectangle<int> effectiveArea;
    std::int32_t offsetY = 0;
    /** Empty: the zone lies in the main viewport's content and scrolls with it. */
    std::string parent;
    juce::Component* parentComponent = nullptr;

    /** displayArea = the smallest integer rectangle holding area × scale. */
    static void UpdateDisplayArea(TutoZone& zone, float scale);
};

struct TutoTooltip : TutoZone
{
    std::string text;
    bool noCoords = false;
};

struct TutoScreen
{
    std::string title;
    std::string subtitle;
    std::string footer;
    std::vector<std::pair<TutoTextStyle, std::string>> texts;
    std::int32_t cond = kTutoCondNone;
    std::string components;
    std::vector<TutoZone> zones;
    std::unordered_map<std::string, std::vector<TutoTooltip>> tooltips;
};

struct TutoStep
{
    std::string preset;
    std::vector<TutoParamSet> paramSets;
    std::vector<TutoSignal> signals;
    TutoScreen screen;
};

struct Tutorial
{
    std::string name;
    std::string category;
    std::string path;
    std::string preset;
    std::vector<TutoStep> steps;
    TutoStep closingStep;
};

} // namespace Corvell::JuceCorvellLib
