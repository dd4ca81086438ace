/*
 * Builds a spectrum display with equaliser curves from XML and keeps it in step with its
 * parameters and the mouse. Create sorts the parameters into roles, the constructor binds them and
 * sets the filter count, and InitFromXML then fills in the look of those filters. In the force
 * modes a parameter change or a new layout marks the curve dirty, and the timer rebuilds it while
 * the component is showing. In feedback mode the curves arrive as bytes from data parameters. A
 * press picks a band and opens gestures, a drag writes values and the release closes the gestures.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EQSpectrum.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqSpectrumNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = EqSpectrumNames;

namespace
{
constexpr std::uint32_t kDefaultFilterColour = 0xFFFFE4C4u;
constexpr int kMaxFillingAlpha = 255;

std::string Text(std::string_view view)
{
    return std::string(view);
}

// Throws instead of giving a fallback, so a slot handler is left before it changes a colour or
// repaints.
juce::Colour ParseColourOrThrow(const std::string& text)
{
    std::uint32_t argb = 0;
    if (!AColour::ParseColourValue(text, argb))
        CORVELL_THROW("unknown colour " + text);
    return juce::Colour(argb);
}

/** The parameter roles of one force mode, read from the parameters' names. */
struct NamedRoles
{
    // Indexed by stream number minus 1; an entry is -1 until a parameter claims it.
    std::vector<std::int32_t> streams;
    // Follows the order of the mode's role names, which lets Create copy the ids into the setup by
    // position.
    std::vector<std::int32_t> roles;
    // Stays -1 when no parameter has the edited band's name. Unlike a gap in the two lists above,
    // this is not an error here.
    std::int32_t editedBand = -1;
};

// Gives each id to the role, edited band or stream that its name stands for, then checks that no
// role and no stream was left out. ids and names are read by the same index, so names must be at
// least as long as ids; Create makes sure that the sizes are equal. If two parameters share a
// name, the later one wins.
NamedRoles AssignNamedRoles(const std::string& title, std::string_view modeWord, std::span<const std::string_view> roleNames,
                            bool acceptsEditedBand, const std::vector<std::int32_t>& ids,
                            const std::vector<std::string>& names, int streamCount)
{
    NamedRoles named;
    named.streams.assign(static_cast<std::size_t>(streamCount), -1);
    named.roles.assign(roleNames.size(), -1);
    // The extra character is the space between the prefix and the number.
    const std::size_t prefixLength = Names::kSpectrumStreamPrefix.size() + 1;
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const std::string& name = names[k];
        const auto role = std::find(roleNames.begin(), roleNames.end(), name);
        if (role != roleNames.end())
            named.roles[static_cast<std::size_t>(role - roleNames.begin())] = ids[k];
        else if (acceptsEditedBand && name == Names::kEditedBandName)
            named.editedBand = ids[k];
        else if (name.rfind(Names::kSpectrumStreamPrefix, 0) == 0)
        {
            // "Spectrum Stream 2": the number from the 17th character on, counted from 1.
            int number = 0;
            // A name that is just the prefix is shorter than prefixLength. The minimum keeps the
            // pointer inside the string, and from_chars then fails on an empty range.
            const char* first = name.data() + std::min(prefixLength, name.size());
            const auto [end, error] = std::from_chars(first, name.data() + name.size(), number);
            // A number too large for int also sets error. With two streams, "Spectrum Stream 2"
            // fills streams[1] and "Spectrum Stream 3" throws.
            if (error != std::errc() || end == first || number < 1 || number > streamCount)
                CORVELL_THROW(title + ": parameter \"" + name + "\" names no stream in 1.." + std::to_string(streamCount)
                              + " (nb-spectrum-streams).");
            named.streams[static_cast<std::size_t>(number - 1)] = ids[k];
        }
        else
            CORVELL_THROW(title + ": unknown parameter for " + Text(modeWord) + " mode.");
    }
    // Having enough parameters does not mean having the right ones: two with the same name pass
    // the count check in Create but leave another place at -1.
    for (std::size_t r = 0; r < roleNames.size(); ++r)
        if (named.roles[r] == -1)
            CORVELL_THROW(title + ": no parameter named \"" + Text(roleNames[r]) + "\" for " + Text(modeWord) + " mode.");
    for (std::size_t s = 0; s < named.streams.size(); ++s)
        if (named.streams[s] == -1)
            CORVELL_THROW(title + ": no parameter named \"" + Text(Names::kSpectrumStreamPrefix) + " " + std::to_string(s + 1)
                          + "\".");
    return named;
}

} // namespace

// Picks the mode by its word and hands the constructor a finished setup. Feedback mode assigns
// parameters by their position, the other modes by their names. An unknown type is logged and
// gives null, while too few or wrongly named parameters throw, so a caller has to deal with both.
std::unique_ptr<EQSpectrum> EQSpectrum::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    // A lone parameter given without a list is treated as a list of one.
    if (ids.empty() && DeclarativeUI::IsBoundParamId(parameters.mId))
        ids.push_back(parameters.mId);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const int streamCount = JuceCorvellLib::GetAttribute<int>(Names::kNbSpectrumStreams, &element, style, 0,
                                                              shared.mNumericConstants, std::numeric_limits<int>::max());
    const bool editedBand = GetBoolAttributeOrDefault(Names::kEditedBandParam, &element, style, false,
                                                      shared.mNumericConstants);
    const std::string type = GetRequiredAttributeValue(Names::kFilterCurveType, &element, title);
    // Has to come before the cast to size_t below, which would turn -1 into a huge count.
    if (streamCount < 0)
        CORVELL_THROW(title + ": " + Text(Names::kNbSpectrumStreams) + " must not be negative.");
    const auto n = static_cast<std::int64_t>(ids.size());
    const auto nS = static_cast<std::size_t>(streamCount);

    EqSpectrumSetup setup;
    std::int32_t editedBandId = -1;
    if (type == Names::kModeWords[0])
    {
        const int feedbackCount = JuceCorvellLib::GetAttribute<int>(Names::kNbFilterFeedbacks, &element, style, 0,
                                                                    shared.mNumericConstants, std::numeric_limits<int>::max());
        // Added up in 64 bits because each count may be as large as int allows. The 1 stands for
        // the width parameter: 2 streams and 3 feedbacks need at least 6 ids.
        if (feedbackCount < 0 || n < static_cast<std::int64_t>(streamCount) + 1 + feedbackCount)
            CORVELL_THROW(title + ": not enough stream/feedback parameters provided. nb-spectrum-streams = "
                          + std::to_string(streamCount) + " . nb-filter-feedbacks = " + std::to_string(feedbackCount));
        setup.mode = EQSpectrumMode::kFeedback;
        setup.streamIds.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(nS));
        setup.feedbackIds.assign(ids.begin() + static_cast<std::ptrdiff_t>(nS),
                                 ids.begin() + static_cast<std::ptrdiff_t>(nS) + feedbackCount);
        // Streams come first, then feedbacks, and the width is taken from the end. With 2 streams,
        // 3 feedbacks and 8 ids, the ids at index 5 and 6 get no role and the one at index 7
        // receives the width.
        setup.widthParamId = ids.back();
        auto eq = std::make_unique<EQSpectrum>(title, parameters.mGenerator, setup);
        eq->InitFromXML(shared, title, element, static_cast<std::uint32_t>(ids.size()));
        // Not fatal: the attribute has no effect in this mode and the component is still returned.
        if (editedBand)
            CLog::Log("gui", kLogError, "EQSpectrum ", title, ": edited-band-param has no band to edit in feedback mode");
        return eq;
    }

    struct ForceMode
    {
        std::string_view word;
        EQSpectrumMode mode;
        std::span<const std::string_view> roleNames;
        bool acceptsEditedBand;
        const char* countMessage;
    };
    // The first mode word is feedback, dealt with above. These rows hold what differs between the
    // modes whose parameters are found by name, so the code below can serve all three.
    const ForceMode modes[] {
        { Names::kModeWords[1], EQSpectrumMode::kForceEq, Names::kForceEqParamNames, true,
          ": not enough spectrum stream + force EQ parameters provided." },
        { Names::kModeWords[2], EQSpectrumMode::kForceFilter, Names::kForceFilterParamNames, true,
          ": not enough spectrum stream + force Filter parameters provided." },
        { Names::kModeWords[3], EQSpectrumMode::kSimpleHpLp, Names::kHpLpParamNames, false,
          ": not enough spectrum stream + Hp Lp parameters provided." },
    };
    const auto mode = std::find_if(std::begin(modes), std::end(modes), [&](const ForceMode& m) { return m.word == type; });
    if (mode == std::end(modes))
    {
        CLog::Log("gui", kLogError, "EQSpectrum ", title, ": unknown ", Text(Names::kFilterCurveType), " \"", type,
                  "\"; no component is created");
        return nullptr;
    }
    // The edited band adds to the count only if the attribute asks for it and the mode accepts it.
    const std::int64_t required = static_cast<std::int64_t>(streamCount + mode->roleNames.size())
                                  + (editedBand && mode->acceptsEditedBand ? 1 : 0);
    if (n < required)
        CORVELL_THROW(title + mode->countMessage);
    if (parameters.mNames.size() != ids.size())
        CORVELL_THROW(title + ": Each parameter must be named.");
    const NamedRoles named = AssignNamedRoles(title, mode->word, mode->roleNames, mode->acceptsEditedBand, ids,
                                              parameters.mNames, streamCount);
    setup.mode = mode->mode;
    setup.streamIds = named.streams;
    // The copy writes as many ids as the mode has role names, so each target array must be at
    // least as long as its list of names.
    if (setup.mode == EQSpectrumMode::kForceEq)
        std::copy(named.roles.begin(), named.roles.end(), setup.roles.eq.begin());
    else if (setup.mode == EQSpectrumMode::kForceFilter)
        std::copy(named.roles.begin(), named.roles.end(), setup.roles.filter.begin());
    else
        std::copy(named.roles.begin(), named.roles.end(), setup.roles.hpLp.begin());
    editedBandId = named.editedBand;

    auto eq = std::make_unique<EQSpectrum>(title, parameters.mGenerator, setup);
    eq->InitFromXML(shared, title, element, static_cast<std::uint32_t>(streamCount));
    // This is also the one mode in which GetParamInfo and GetParamDescriptionInfo return a record.
    if (setup.mode == EQSpectrumMode::kSimpleHpLp)
        DeclarativeUI::ApplyParametersAttributes(*eq, *eq, shared.mParamTooltipManager, parameters);
    // The attribute switches the feature on and the name supplies the parameter. Without the
    // attribute, a parameter with that name is accepted but not bound as the edited band.
    if (editedBand)
    {
        if (DeclarativeUI::IsBoundParamId(editedBandId))
            eq->SetEditedBandParam(editedBandId);
        else
            CLog::Log("gui", kLogError, "EQSpectrum ", title, ": edited-band-param is set but no parameter is named \"",
                      Text(Names::kEditedBandName), "\"");
    }
    return eq;
}

// The handles get a lookup function instead of controllers, because the parameters of their bands
// are bound only in the body below. Looking up an id that is not bound yet throws in
// ControllerFor.
EQSpectrum::EQSpectrum(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const EqSpectrumSetup& setup)
    : Spectrum(name, generator, setup.streamIds, 4.0f),
      mSetup(setup),
      mHandles(setup.mode, setup.roles,
               [this](std::int32_t id) -> const DeclarativeUI::IParameterController& { return ControllerFor(id); })
{
    if (setup.mode == EQSpectrumMode::kFeedback)
    {
        if (!setup.feedbackIds.empty())
            Init(setup.feedbackIds);
        if (DeclarativeUI::IsBoundParamId(setup.widthParamId))
            Init({ setup.widthParamId });
        // One filter per feedback id, in the same order; UpdateViewFromModel relies on this to
        // find a curve's filter. The other modes work with the single filter at index 0.
        // InitFromXML reads this count, so it has to be set before that call.
        mFilters.SetFilterCount(setup.feedbackIds.size());
    }
    else
    {
        for (int band = 0; band < mHandles.GetBandCount(); ++band)
            for (const std::int32_t id : mHandles.GetBandParams(band))
                Init({ id });
        mFilters.SetFilterCount(1);
    }
    RegisterEqSlots();
}

// The timer callback and the slots use this object's handles and filters, so both are ended here,
// before the members are destroyed. Gestures still open from a drag are closed first.
EQSpectrum::~EQSpectrum()
{
    mDragGestures.clear();
    stopTimer();
    EndSlotLifetime();
}

// Searches the bound parameters one by one and throws if the id is missing or has no controller,
// so callers can use the reference without a null check.
DeclarativeUI::IParameterController& EQSpectrum::ControllerFor(std::int32_t paramId) const
{
    for (const BoundParameter& entry : GetBoundParameters())
        if (entry.mParamId == paramId && entry.mController != nullptr)
            return *entry.mController;
    CORVELL_THROW("EQSpectrum " + getName().toStdString() + ": parameter " + std::to_string(paramId) + " is not bound");
}

void EQSpectrum::SetEditedBandParam(std::int32_t paramId)
{
    mEditedBandParamId = paramId;
    Init({ paramId });
    // With a band selected from the start, even a first press beside the handles writes to this
    // parameter, as mouseDown tests the selection and not the grab.
    mSelectedBand = 0;
}

// Reads the look of the curves from the node or its predefined style, after the base class has
// read its own attributes. It needs the filter count from the constructor, since that decides
// which attribute names are looked up.
void EQSpectrum::InitFromXML(DeclarativeUI::SShared& shared, const std::string& name, const XmlNode& node,
                             std::uint32_t colourCount)
{
    Spectrum::InitFromXML(shared, name, node, colourCount);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto colour = [&](std::string_view key, juce::Colour fallback) {
        const XmlAttribute* found = FindAttributeNode(key, &node, style);
        return found != nullptr ? juce::Colour(AColour::ColourFromAttribute(found, shared)) : fallback;
    };
    const auto number = [&](std::string_view key, float fallback) {
        return JuceCorvellLib::GetAttribute<float>(key, &node, style, fallback, shared.mNumericConstants, FLT_MAX);
    };
    const auto alpha = [&](std::string_view key) {
        return JuceCorvellLib::GetAttribute<int>(key, &node, style, 0, shared.mNumericConstants, kMaxFillingAlpha);
    };

    const std::size_t count = mFilters.GetFilterCount();
    const float sharedThickness = number(Names::kFilterCurveThickness, 4.0f);
    for (std::size_t k = 0; k < count; ++k)
    {
        EqFilterSet::Filter& filter = mFilters.GetFilter(k);
        // A lone filter uses the plain attribute names. With several, each name ends in the
        // filter's number counted from 1, so the second filter reads names ending in "-2".
        const std::string suffix = count == 1 ? std::string() : "-" + std::to_string(k + 1);
        filter.colour = colour(Text(Names::kFilterColor) + suffix, juce::Colour(kDefaultFilterColour));
        filter.thickness = sharedThickness;
        if (count > 1)
            // The numbered thickness is the node's own attribute, not its style's.
            filter.thickness = JuceCorvellLib::GetAttribute<float>(Text(Names::kFilterCurveThickness) + suffix, &node,
                                                                   nullptr, sharedThickness, shared.mNumericConstants, FLT_MAX);
        // A negative value would wrap in the cast to eight bits, turning -1 into 255, so it is
        // raised to 0 first.
        filter.fillingAlpha = static_cast<std::uint8_t>(std::max(alpha(Text(Names::kFilterUseFillingAlpha) + suffix), 0));
    }
    mRightClickControl = GetBoolAttributeOrDefault(Names::kEnableRightClickControl, &node, style, false,
                                                   shared.mNumericConstants);
    mFilterMinDb = number(Names::kFilterMinDb, -30.0f);
    mFilterMaxDb = number(Names::kFilterMaxDb, 20.0f);
    mLegendColour = colour(Names::kFilterLegendColor, juce::Colour(kDefaultFilterColour));
    const juce::Colour fillColour = colour(Names::kFillBetweenFiltersColor, juce::Colour(kDefaultFilterColour));
    mControlPointsColour = colour(Names::kFilterControlPointsColor, juce::Colour(0xFFFFFFFFu));
    const float fadeInMs = number(Names::kFillBetweenFiltersFadeIn, 0.0f);
    // A timer period of 0 would give no step count at all; a fade time that is no number
    // ("0/0") gives one step.
    const float steps = mPullPeriodMs > 0 ? std::min(fadeInMs / static_cast<float>(mPullPeriodMs), 1.0e6f) : 1.0f;
    // The fraction is dropped: 500 ms at a period of 40 ms gives 12.5 and so 12 steps. The cap of
    // a million keeps the cast within the range of int, and any comparison with NaN is false,
    // which selects 1.
    mFilters.SetFillColourAndSteps(fillColour, steps >= 1.0f ? static_cast<int>(steps) : 1);
    // Looked up on the node alone, without the style. Constants are replaced before the text is
    // parsed, and a pair that cannot be used is logged while the rest of the setup stays in force.
    if (const XmlAttribute* pair = FindAttributeNode(Names::kFillBetweenFilters, &node, nullptr))
    {
        const std::string text = shared.ReplaceConstants(std::string_view(pair->value(), pair->value_size()));
        if (!mFilters.AddFillPair(text))
            CLog::Log("gui", kLogError, "EQSpectrum ", name, ": ", Text(Names::kFillBetweenFilters), " \"", text,
                      "\" is not two filter numbers in 1..", count, " separated by \",\"");
    }
}

// Makes the look of the curves changeable through named slots. Handlers that parse a colour text
// are wrapped in GuardSlot because ParseColourOrThrow can throw; the others report a bad argument
// through log.
void EQSpectrum::RegisterEqSlots()
{
    const std::string name = getName().toStdString();
    // Holds its own copy of the name, since the handlers that copy this lambda run long after this
    // method has returned.
    const auto log = [name](std::string_view slot, const std::string& what) {
        CLog::Log("gui", kLogError, "EQSpectrum ", name, ": ", Text(slot), " ", what);
    };
    // Slots count filters from 1, while GetFilter counts from 0. A number outside the range
    // changes no filter but is logged.
    RegisterSlot<void(int, int)>(Text(Names::kDisplayFilterSlot), std::function<void(int, int)>([this, log](int i, int show) {
                                     if (!mFilters.Display(i, show))
                                         log(Names::kDisplayFilterSlot, "filter " + std::to_string(i) + " is outside 1.."
                                                                            + std::to_string(mFilters.GetFilterCount()));
                                     repaint();
                                 }));
    // Takes whole dB, whereas the XML attribute may have a fraction.
    RegisterSlot<void(int)>(Text(Names::kSetFilterMinDbSlot), std::function<void(int)>([this](int value) {
                                mFilterMinDb = static_cast<float>(value);
                                repaint();
                            }));
    RegisterSlot<void(int)>(Text(Names::kSetFilterMaxDbSlot), std::function<void(int)>([this](int value) {
                                mFilterMaxDb = static_cast<float>(value);
                                repaint();
                            }));
    RegisterSlot<void(const std::string&, int)>(
        Text(Names::kFillBetweenFiltersSlot),
        std::function<void(const std::string&, int)>([this, log](const std::string& pair, int on) {
            if (!mFilters.FillBetween(pair, on))
                log(Names::kFillBetweenFiltersSlot, "\"" + pair + "\" is not two filter numbers separated by \",\"");
            repaint();
        }));
    RegisterSlot<void(const std::string&)>(
        Text(Names::kSetFillBetweenFiltersColorSlot),
        DeclarativeUI::GuardSlot<const std::string&>(Text(Names::kSetFillBetweenFiltersColorSlot), name,
                                                     [this](const std::string& text) {
                                                         mFilters.SetFillColour(ParseColourOrThrow(text));
                                                         repaint();
                                                     }));
    RegisterSlot<void(const std::string&, int)>(
        Text(Names::kSetFilterColorSlot),
        DeclarativeUI::GuardSlot<const std::string&, int>(Text(Names::kSetFilterColorSlot), name,
                                                          [this, log](const std::string& text, int i) {
                                                              // The colour is parsed before SetColour is entered,
                                                              // so a bad colour text is reported even if the
                                                              // filter number is wrong too.
                                                              if (!mFilters.SetColour(i, ParseColourOrThrow(text)))
                                                                  log(Names::kSetFilterColorSlot,
                                                                      "filter " + std::to_string(i) + " is outside 1.."
                                                                          + std::to_string(mFilters.GetFilterCount()));
                                                              repaint();
                                                          }));
    RegisterSlot<void(const std::string&)>(
        Text(Names::kSetControlPointsColorSlot),
        DeclarativeUI::GuardSlot<const std::string&>(Text(Names::kSetControlPointsColorSlot), name,
                                                     [this](const std::string& text) {
                                                         mControlPointsColour = ParseColourOrThrow(text);
                                                         repaint();
                                                     }));
}

// --- parameters ---

bool EQSpectrum::IsOwnForcedParam(std::int32_t paramId) const
{
    for (int band = 0; band < mHandles.GetBandCount(); ++band)
        for (const std::int32_t id : mHandles.GetBandParams(band))
            if (id == paramId)
                return true;
    return false;
}

// Sends a changed parameter to the part that depends on it and leaves the rest to the base class.
// Feedback curves are copied at once. Parameters of the handles just set a flag, so a drag that
// changes several values between two timer ticks costs one rebuild.
void EQSpectrum::UpdateViewFromModel(std::int32_t paramId)
{
    if (GetMode() == EQSpectrumMode::kFeedback)
    {
        const auto found = std::find(mSetup.feedbackIds.begin(), mSetup.feedbackIds.end(), paramId);
        if (found != mSetup.feedbackIds.end())
        {
            // The position in feedbackIds is also the filter's index, as the constructor made one
            // filter per id.
            const auto k = static_cast<std::size_t>(found - mSetup.feedbackIds.begin());
            std::vector<float> curve;
            // If the controller carries no byte data, the curve stays empty and replaces the
            // earlier one.
            if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&ControllerFor(paramId)))
            {
                const std::vector<std::uint8_t> bytes = data->GetValueBytes();
                // Whole floats only: 10 bytes give 2 values and the last 2 bytes are left out.
                curve.resize(bytes.size() / sizeof(float));
                // An empty vector may have a null data pointer, which memcpy does not accept even
                // for a size of zero.
                if (!curve.empty())
                    std::memcpy(curve.data(), bytes.data(), curve.size() * sizeof(float));
            }
            mFilters.SetFeedbackCurve(k, curve);
            if (mFilters.GetFilter(k).shown)
                repaint();
            return;
        }
        // This value is written by UpdateChildrenBounds for the engine to read, so a change to it
        // needs no redraw.
        if (paramId == mSetup.widthParamId)
            return;
    }
    else if (IsOwnForcedParam(paramId))
    {
        mCurveDirty = true;
        return;
    }
    // A change from outside leaves the selected band as it is.
    if (paramId == mEditedBandParamId)
        return;
    Spectrum::UpdateViewFromModel(paramId);
}

// Describes the cutoff selected last. The list stays empty in the other modes and as long as no
// band is selected.
void EQSpectrum::GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    list.clear();
    if (GetMode() != EQSpectrumMode::kSimpleHpLp || mSelectedBand < 0)
        return;
    // Band 1 reads entry 1 and any other selection entry 0, so the index cannot leave the array.
    const std::int32_t id = mSetup.roles.hpLp[mSelectedBand == 1 ? 1 : 0];
    const auto& controller = ControllerFor(id);
    // The controller holds a value that its mapping turns into the plain one. A plain value of
    // 1234.6 with the unit Hz is shown as "1235 Hz".
    const float plain = controller.GetMapping().Map(controller.GetValue());
    char text[64];
    // Text that does not fit is cut after 63 characters, so a long unit cannot overrun the buffer.
    std::snprintf(text, sizeof(text), "%.0f %s", static_cast<double>(plain), controller.GetUnit().c_str());
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = id;
    record.mTitle = GetParamTitle(id);
    record.mText = text;
    record.mName = controller.GetName();
    list.push_back(std::move(record));
}

// Follows the same conditions and picks the same parameter as GetParamInfo, but its text is the
// tooltip name instead of the value, and the title is left unset.
void EQSpectrum::GetParamDescriptionInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    list.clear();
    if (GetMode() != EQSpectrumMode::kSimpleHpLp || mSelectedBand < 0)
        return;
    const std::int32_t id = mSetup.roles.hpLp[mSelectedBand == 1 ? 1 : 0];
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = id;
    record.mText = GetTooltipName(id);
    record.mName = ControllerFor(id).GetName();
    list.push_back(std::move(record));
}

// --- layout and timer ---

void EQSpectrum::UpdateChildrenBounds()
{
    Spectrum::UpdateChildrenBounds();
    const int width = std::max(getWidth(), 0);
    // Bound in feedback mode only. The engine computes the curves, so it has to be told the width
    // in pixels, converted by Unmap to the form that SetValue takes.
    if (DeclarativeUI::IsBoundParamId(mSetup.widthParamId))
    {
        auto& controller = ControllerFor(mSetup.widthParamId);
        controller.SetValue(controller.GetMapping().Unmap(static_cast<float>(width)), false);
    }
    for (std::size_t k = 0; k < mFilters.GetFilterCount(); ++k)
    {
        EqFilterSet::Filter& filter = mFilters.GetFilter(k);
        // One point per pixel column, all reset, so nothing computed for the old width is kept.
        filter.points.assign(static_cast<std::size_t>(width), {});
        // The stroke of a polyline takes four floats per point.
        filter.strokeVertices.clear();
        // Reserving now avoids growing the buffer during drawing; a width of 400 reserves 1608
        // floats.
        filter.strokeVertices.reserve(4 * static_cast<std::size_t>(width) + 8);
    }
    // The computed curve depends on the frequency of each column, which changes with the width. In
    // feedback mode the new curve comes from the engine.
    if (GetMode() != EQSpectrumMode::kFeedback)
        mCurveDirty = true;
    mFilters.ResetFades();
}

void EQSpectrum::timerCallback()
{
    Spectrum::timerCallback();
    // The flag stays set while the component is hidden, so the first tick after it shows again
    // does the rebuild.
    if (!mCurveDirty || !isShowing())
        return;
    RebuildForcedCurve();
    // Cleared only after the rebuild: if a controller lookup throws, the curve still counts as
    // dirty.
    mCurveDirty = false;
    TriggerOpenGLRepaint();
}

void EQSpectrum::RebuildForcedCurve()
{
    // The simple mode also sets the dirty flag but has no curve to compute here, so for it the
    // timer just triggers a repaint.
    if (GetMode() != EQSpectrumMode::kForceEq && GetMode() != EQSpectrumMode::kForceFilter)
        return;
    // The frequencies come from the same bin edges that GetAxis hands to the handles, which keeps
    // curve and handles on one frequency axis.
    const std::vector<float> columns = ColumnFrequencies(mBinEdges, mBinCount, getWidth());
    // Filter 0 exists in both modes handled here, as the constructor sets the count to 1. The
    // curve is written in place through this reference.
    std::vector<float>& curve = mFilters.GetFilter(0).curveDb;
    if (GetMode() == EQSpectrumMode::kForceEq)
        ComputeForceEqCurve(mHandles.ReadForceEqSettings(), columns, curve);
    else
    {
        const auto [lowPass, highPass] = mHandles.ReadFilterStages();
        ComputeForceFilterCurve(lowPass, highPass, columns, curve);
    }
}

// Collected anew for each use, so hit tests and drags follow the current size. The frequencyToX
// function refers to this component, so the axis must not outlive it.
EqDisplayAxis EQSpectrum::GetAxis() const
{
    EqDisplayAxis axis;
    axis.width = getWidth();
    axis.height = getHeight();
    axis.paddingRatio = mPaddingRatio;
    axis.scale = GetScaleFactor();
    axis.frequencyToX = [this](float f) { return FrequencyToX(f); };
    axis.binEdges = mBinEdges;
    axis.displayBins = mBinCount;
    return axis;
}

// --- mouse ---

void EQSpectrum::StoreMouse(const juce::MouseEvent& event)
{
    mMouse = event.position.roundToInt();
}

void EQSpectrum::mouseMove(const juce::MouseEvent& event)
{
    StoreMouse(event);
}

void EQSpectrum::mouseDown(const juce::MouseEvent& event)
{
    StoreMouse(event);
    // A press can follow another without a release in between, for example with a second button.
    // Old gestures are closed before new ones open on what may be the same parameters.
    mDragGestures.clear();
    const int band = mHandles.HitTest(mMouse, GetAxis());
    // A miss stores -1, which makes mouseDrag do nothing, but the selected band is kept.
    mGrabbedBand = band;
    if (band >= 0)
    {
        mSelectedBand = band;
        // Decides which parameters of the band are edited. mouseDrag uses the same test, so the
        // gestures opened here match the values it writes while the button stays the same.
        const bool third = GetMode() == EQSpectrumMode::kForceEq && mRightClickControl && event.mods.isRightButtonDown();
        for (const std::int32_t id : mHandles.GetEditedParams(band, third))
            mDragGestures.push_back(std::make_unique<DeclarativeUI::ParamGesture>(ControllerFor(id)));
    }
    if (mSelectedBand >= 0 && DeclarativeUI::IsBoundParamId(mEditedBandParamId))
    {
        // Spreads the band number over 0 to 1: bands 0, 1 and 2 of the EQ give 0, 0.5 and 1, and
        // the two bands of the filter mode give 0 and 1.
        const float divisor = GetMode() == EQSpectrumMode::kForceEq ? 2.0f : 1.0f;
        auto& controller = ControllerFor(mEditedBandParamId);
        // Lives to the end of this block, so the single write below has a gesture of its own,
        // apart from those of the drag.
        DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValue(static_cast<float>(mSelectedBand) / divisor, false);
    }
    TriggerOpenGLRepaint();
}

void EQSpectrum::mouseUp(const juce::MouseEvent& event)
{
    StoreMouse(event);
    mGrabbedBand = -1;
    // Destroying the gestures ends them. The selection outlasts the release, so GetParamInfo can
    // still describe the band.
    mDragGestures.clear();
}

void EQSpectrum::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled() || mGrabbedBand < 0)
        return;
    const juce::Point<int> position = event.position.roundToInt();
    // Measured from the previous event and not from the press, so it must be taken before mMouse
    // is updated. Moving from y = 100 to 90 and on to 85 gives -10 and then -5.
    const int dy = position.y - mMouse.y;
    mMouse = position;
    const bool third = GetMode() == EQSpectrumMode::kForceEq && mRightClickControl && event.mods.isRightButtonDown();
    // DragWrites works out the new values and Write passes them to the controllers, inside the
    // gestures that mouseDown opened.
    for (const EqParamWrite& write : mHandles.DragWrites(mGrabbedBand, mMouse, dy, third, GetAxis()))
        Write(write);
    TriggerOpenGLRepaint();
}

void EQSpectrum::Write(const EqParamWrite& write)
{
    ControllerFor(write.paramId).SetValue(write.value, true);
}

void EQSpectrum::mouseDoubleClick(const juce::MouseEvent& event)
{
    StoreMouse(event);
    const int band = mHandles.HitTest(mMouse, GetAxis());
    if (band < 0)
        return;
    const bool third = GetMode() == EQSpectrumMode::kForceEq && mRightClickControl && event.mods.isRightButtonDown();
    // Resets the parameters that a drag with the same button would edit, so the right button can
    // reset a different set in the EQ mode.
    for (const std::int32_t id : mHandles.GetEditedParams(band, third))
    {
        auto& controller = ControllerFor(id);
        // Tested before the gesture is opened, so a parameter that cannot be reset does not get an
        // empty one.
        if (!controller.CanReset())
            continue;
        DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValue(controller.GetDefaultValue(), true);
    }
    TriggerOpenGLRepaint();
}

} // namespace Corvell::JuceCorvellLib
