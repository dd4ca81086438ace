/*
 * Maps each slider "type" string to a compile-time recipe for building the matching class. A tag
 * has no instance data: it carries the string and an alias template that wraps a given view class
 * in SliderComposer together with the tag itself and an ordered set of mix-ins. Because the view
 * is a template parameter, one tag serves several view classes. LibraryFeatureTags gathers the
 * tags into a single type, so a new tag has to be added to that list, and its stated count raised,
 * as well as defined here.
 */
#pragma once

// The feature tags of the slider family: each names a feature set by its XML "type" and
// joins a view with that set's mix-ins, in the order the composition asks them. The rows
// stand in the order the type strings are declared.

#include "jucecorvelllib/src/widgets/sliders/SliderComposer.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithCustomResetValue.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithDiscretization.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFaderRandom.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithGhost.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithHideOnDefaultValue.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithMappedSensitivity.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithMouseDownParam.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithParamSum.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithVaryingColor.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A list of feature tags. */
template <class... Tags>
struct FeatureTagList
{
};

// Gives the plain slider the same shape as the others, a tag with one mix-in, so code that walks
// the tag list needs no special case for a view without features.
struct NoFeature
{
    // An inline static member may be defined in a header included by several source files; the
    // program still holds one string per tag.
    static inline const std::string kType = "";
    template <class View>
    using Composition = SliderComposer<View, NoFeature, WithNoFeature>;
};
// The pattern the other tags follow. The tag passes itself to SliderComposer, so two tags give two
// distinct types even if their mix-in lists were the same, and the composed class can reach its
// own type string through the tag.
struct Fader
{
    static inline const std::string kType = "fader";
    // Nothing is instantiated until a view is supplied: Fader::Composition<SomeView> names
    // SliderComposer<SomeView, Fader, WithFader>.
    template <class View>
    using Composition = SliderComposer<View, Fader, WithFader>;
};
struct Double
{
    static inline const std::string kType = "double";
    template <class View>
    using Composition = SliderComposer<View, Double, WithSecondaryParam>;
};
struct Modulation
{
    static inline const std::string kType = "modulation";
    template <class View>
    using Composition = SliderComposer<View, Modulation, WithModulationDisplay>;
};
struct Feedback
{
    static inline const std::string kType = "feedback";
    template <class View>
    using Composition = SliderComposer<View, Feedback, WithFeedback>;
};
// The order of the mix-ins differs from that of the words in the type string: WithFeedback is
// asked before WithFader. Swapping the two would change which one gets the first say.
struct FaderFeedback
{
    static inline const std::string kType = "faderfeedback";
    template <class View>
    using Composition = SliderComposer<View, FaderFeedback, WithFeedback, WithFader>;
};
struct Ghost
{
    static inline const std::string kType = "ghost";
    template <class View>
    using Composition = SliderComposer<View, Ghost, WithGhost>;
};
// Brings in WithDiscretization too, which neither the name nor the type string tells. A change to
// that mix-in therefore reaches "ghostfader" views, while plain "ghost" views stay untouched.
struct GhostFader
{
    static inline const std::string kType = "ghostfader";
    template <class View>
    using Composition = SliderComposer<View, GhostFader, WithGhost, WithFader, WithDiscretization>;
};
struct Magnetic
{
    static inline const std::string kType = "magnetic";
    template <class View>
    using Composition = SliderComposer<View, Magnetic, WithMagnetism>;
};
// The one combination with magnetism in which WithMagnetism does not come first:
// WithSecondaryParam is asked ahead of it. Keep this in mind when copying a neighbouring row.
struct DoubleMagnetic
{
    static inline const std::string kType = "doublemagnetic";
    template <class View>
    using Composition = SliderComposer<View, DoubleMagnetic, WithSecondaryParam, WithMagnetism>;
};
// As in the other magnetic combinations except DoubleMagnetic, WithMagnetism leads and is asked
// before the mix-in that follows it.
struct MagneticFader
{
    static inline const std::string kType = "magneticfader";
    template <class View>
    using Composition = SliderComposer<View, MagneticFader, WithMagnetism, WithFader>;
};
struct MagneticModulation
{
    static inline const std::string kType = "magneticmodulation";
    template <class View>
    using Composition = SliderComposer<View, MagneticModulation, WithMagnetism, WithModulationDisplay>;
};
// Extends the list of MagneticModulation with WithFader at the end, so the first two mix-ins are
// asked in the same order in both types.
struct MagneticModFader
{
    static inline const std::string kType = "magneticmodfader";
    template <class View>
    using Composition = SliderComposer<View, MagneticModFader, WithMagnetism, WithModulationDisplay, WithFader>;
};
// WithHideOnDefaultValue and WithVaryingColor appear as a pair, in this order, in the three tags
// that use them; no tag offers one without the other.
struct HiddenAndVarying
{
    static inline const std::string kType = "hiddenandvarying";
    template <class View>
    using Composition = SliderComposer<View, HiddenAndVarying, WithHideOnDefaultValue, WithVaryingColor>;
};
struct MagneticHiddenAndVarying
{
    static inline const std::string kType = "magnetichiddenandvarying";
    template <class View>
    using Composition = SliderComposer<View, MagneticHiddenAndVarying,
                                       WithMagnetism, WithHideOnDefaultValue, WithVaryingColor>;
};
struct MappedSensitivity
{
    // This string has an underscore, while the discretized variant below is written without one.
    // The strings are what the XML has to match, so neither can be made uniform without breaking
    // existing views.
    static inline const std::string kType = "mapped_sensitivity";
    template <class View>
    using Composition = SliderComposer<View, MappedSensitivity, WithMappedSensitivity>;
};
struct DoubleAndModulation
{
    // Shorter than the struct's name, as is "modfader" below. Look a type up by its string, not by
    // the name of its struct.
    static inline const std::string kType = "doubleandmod";
    template <class View>
    using Composition = SliderComposer<View, DoubleAndModulation, WithModulationDisplay, WithSecondaryParam>;
};
struct ModulationFader
{
    static inline const std::string kType = "modfader";
    template <class View>
    using Composition = SliderComposer<View, ModulationFader, WithModulationDisplay, WithFader>;
};
// WithSecondaryParam comes last here and in DoubleAndModulation, but first in DoubleMagnetic, so
// its place does not follow one rule across the family.
struct DoubleModulationFader
{
    static inline const std::string kType = "doublemodfader";
    template <class View>
    using Composition = SliderComposer<View, DoubleModulationFader,
                                       WithModulationDisplay, WithFader, WithSecondaryParam>;
};
struct Constrained
{
    static inline const std::string kType = "constrained";
    template <class View>
    using Composition = SliderComposer<View, Constrained, WithParamConstrainer>;
};
// WithCustomResetValue is used by this tag alone, as WithNotifyOnMouseUp, WithMouseDownParam and
// WithParamSum are by theirs. Those four features cannot be combined with others through the tags
// defined here.
struct CustomReset
{
    static inline const std::string kType = "customreset";
    template <class View>
    using Composition = SliderComposer<View, CustomReset, WithCustomResetValue>;
};
struct Switch
{
    static inline const std::string kType = "switch";
    template <class View>
    using Composition = SliderComposer<View, Switch, WithSwitch>;
};
struct Discretized
{
    static inline const std::string kType = "discretized";
    template <class View>
    using Composition = SliderComposer<View, Discretized, WithDiscretization>;
};
// Here WithDiscretization is asked first, while in the other combinations that use it the mix-in
// stands last.
struct DiscretizedMappedSensitivity
{
    static inline const std::string kType = "discretizedmappedsensitivity";
    template <class View>
    using Composition = SliderComposer<View, DiscretizedMappedSensitivity, WithDiscretization, WithMappedSensitivity>;
};
struct ModulationDiscretized
{
    static inline const std::string kType = "modulationdiscretized";
    template <class View>
    using Composition = SliderComposer<View, ModulationDiscretized, WithModulationDisplay, WithDiscretization>;
};
struct Highlight
{
    static inline const std::string kType = "highlight";
    template <class View>
    using Composition = SliderComposer<View, Highlight, WithHighlightedRegion>;
};
struct ModulationHighlight
{
    static inline const std::string kType = "modulationhighlight";
    template <class View>
    using Composition = SliderComposer<View, ModulationHighlight, WithModulationDisplay, WithHighlightedRegion>;
};
struct ModulationHighlightDiscretized
{
    static inline const std::string kType = "modulationhighlightdiscretized";
    template <class View>
    using Composition = SliderComposer<View, ModulationHighlightDiscretized,
                                       WithModulationDisplay, WithHighlightedRegion, WithDiscretization>;
};
// The longest recipe, along with MagneticHiddenAndVaryingFeedback, at four mix-ins. It is
// ModulationHighlightDiscretized with WithMagnetism put in front, so the order of the remaining
// three is the same in both and should be changed together.
struct MagneticModulationHighlightDiscretized
{
    static inline const std::string kType = "magneticmodulationhighlightdiscretized";
    template <class View>
    using Composition = SliderComposer<View, MagneticModulationHighlightDiscretized,
                                       WithMagnetism, WithModulationDisplay, WithHighlightedRegion, WithDiscretization>;
};
// The same list as the tag above without WithDiscretization.
struct MagneticModulationHighlight
{
    static inline const std::string kType = "magneticmodulationhighlight";
    template <class View>
    using Composition = SliderComposer<View, MagneticModulationHighlight,
                                       WithMagnetism, WithModulationDisplay, WithHighlightedRegion>;
};
struct MouseUpNotifier
{
    static inline const std::string kType = "mouseupnotifier";
    template <class View>
    using Composition = SliderComposer<View, MouseUpNotifier, WithNotifyOnMouseUp>;
};
struct MagneticSwitch
{
    static inline const std::string kType = "magneticswitch";
    template <class View>
    using Composition = SliderComposer<View, MagneticSwitch, WithMagnetism, WithSwitch>;
};
// WithSwitch closes the list, as it does in MagneticSwitch; WithFader is put between it and the
// magnetism.
struct MagneticFaderSwitch
{
    static inline const std::string kType = "magneticfaderswitch";
    template <class View>
    using Composition = SliderComposer<View, MagneticFaderSwitch, WithMagnetism, WithFader, WithSwitch>;
};
struct MouseDownParam
{
    static inline const std::string kType = "mousedownparam";
    template <class View>
    using Composition = SliderComposer<View, MouseDownParam, WithMouseDownParam>;
};
// Uses WithFaderRandom in place of WithFader, not on top of it. No tag lists both, so a change to
// WithFader's entry in the other recipes does not reach the random faders.
struct RandomFader
{
    static inline const std::string kType = "randomfader";
    template <class View>
    using Composition = SliderComposer<View, RandomFader, WithFaderRandom>;
};
struct MagneticRandomFader
{
    static inline const std::string kType = "magneticrandomfader";
    template <class View>
    using Composition = SliderComposer<View, MagneticRandomFader, WithMagnetism, WithFaderRandom>;
};
struct ParameterSum
{
    static inline const std::string kType = "parametersum";
    template <class View>
    using Composition = SliderComposer<View, ParameterSum, WithParamSum>;
};
struct MagneticDiscretized
{
    static inline const std::string kType = "magneticdiscretized";
    template <class View>
    using Composition = SliderComposer<View, MagneticDiscretized, WithMagnetism, WithDiscretization>;
};
struct MagneticFeedback
{
    static inline const std::string kType = "magneticfeedback";
    template <class View>
    using Composition = SliderComposer<View, MagneticFeedback, WithMagnetism, WithFeedback>;
};
// The MagneticHiddenAndVarying list with WithFeedback added at the end. WithFeedback is also last
// in MagneticFeedback, but stands before the fader in FaderFeedback.
struct MagneticHiddenAndVaryingFeedback
{
    static inline const std::string kType = "magnetichiddenandvaryingfeedback";
    template <class View>
    using Composition = SliderComposer<View, MagneticHiddenAndVaryingFeedback,
                                       WithMagnetism, WithHideOnDefaultValue, WithVaryingColor, WithFeedback>;
};
// The ConstrainedFader list led by WithMagnetism, so magnetism is asked before the constrainer and
// the constrainer before the fader.
struct MagneticConstrainedFader
{
    static inline const std::string kType = "magneticconstrainedfader";
    template <class View>
    using Composition = SliderComposer<View, MagneticConstrainedFader, WithMagnetism, WithParamConstrainer, WithFader>;
};
struct ConstrainedFader
{
    static inline const std::string kType = "constrainedfader";
    template <class View>
    using Composition = SliderComposer<View, ConstrainedFader, WithParamConstrainer, WithFader>;
};

/** The 42 tags every build accepts. */
struct LibraryFeatureTags : FeatureTagList<
    NoFeature,
    Fader,
    Double,
    Modulation,
    Feedback,
    FaderFeedback,
    Ghost,
    GhostFader,
    Magnetic,
    DoubleMagnetic,
    MagneticFader,
    MagneticModulation,
    MagneticModFader,
    HiddenAndVarying,
    MagneticHiddenAndVarying,
    MappedSensitivity,
    DoubleAndModulation,
    ModulationFader,
    DoubleModulationFader,
    Constrained,
    CustomReset,
    Switch,
    Discretized,
    DiscretizedMappedSensitivity,
    ModulationDiscretized,
    Highlight,
    ModulationHighlight,
    ModulationHighlightDiscretized,
    MagneticModulationHighlightDiscretized,
    MagneticModulationHighlight,
    MouseUpNotifier,
    MagneticSwitch,
    MagneticFaderSwitch,
    MouseDownParam,
    RandomFader,
    MagneticRandomFader,
    ParameterSum,
    MagneticDiscretized,
    MagneticFeedback,
    MagneticHiddenAndVaryingFeedback,
    MagneticConstrainedFader,
    ConstrainedFader>
{
};

} // namespace Corvell::JuceCorvellLib
