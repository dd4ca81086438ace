/*
 * Turns one slider element into a slider object by reducing it to a view name and a type name,
 * finding a creator function for that pair and calling it. CreateSlider passes FindCreator as the
 * lookup, while CreateSliderWith takes the lookup as an argument so that another build can reuse
 * the same steps. The lookups report failure as null; CreateSliderWith turns that null into an
 * exception.
 */
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderViewLookup.h"

namespace Corvell::JuceCorvellLib
{

namespace Sliders
{

namespace
{

constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/Sliders";
// These numbers go to CException together with kSource as fixed values, so they do not follow when
// lines in this file move.
constexpr int kViewUnknownLine = 357;
constexpr int kSliderUnknownLine = 364;
constexpr std::string_view kSliderView = ISlider::kViewName;

SliderCreator Find(std::string_view view, std::string_view type, SliderViewSet set)
{
    return FindInViews<LibraryFeatureTags>(view, type, set);
}

std::string AttributeText(const XmlAttribute& attribute, const DeclarativeUI::SShared& shared)
{
    return shared.ReplaceConstants(std::string_view(attribute.value(), attribute.value_size()));
}

void Record(DeclarativeUI::SShared& shared, const std::string& name)
{
    // The flag is read anew for every name.
    if (shared.mRecordUsedTags)
        shared.mUsedTags.insert(name);
}

} // namespace

bool IsSliderElement(std::string_view elementName) noexcept
{
    for (std::string_view name : { "slider", "softbar", "softknob", "softimageknob", "slidingknob", "imageslider",
                                   "textslider", "imagetextslider", "curveslopeslider" })
        if (elementName == name)
            return true;
    return false;
}

SliderCreator CreateSliderWithoutFeature(std::string_view view, std::string_view type)
{
    return Find(view, type, SliderViewSet::All);
}

SliderCreator CreateISliderByType(std::string_view type)
{
    return Find(kSliderView, type, SliderViewSet::SliderOnly);
}

SliderCreator CreateSliderByViewAndType(std::string_view view, std::string_view type)
{
    return Find(view, type, SliderViewSet::AllButSlider);
}

SliderCreator FindCreator(std::string_view view, std::string_view type)
{
    // The empty type is tested first because the search without a feature covers all views,
    // "slider" included. With a type, the two calls split the views: "slider" goes to one, the
    // rest to the other.
    if (type.empty())
        return CreateSliderWithoutFeature(view, type);
    return view == kSliderView ? CreateISliderByType(type) : CreateSliderByViewAndType(view, type);
}

std::unique_ptr<ISlider> CreateSliderWith(CreatorLookup lookup, bool productBuild, const XmlNode& node,
                                          const std::string& title, MidiConfigManager* midiManager,
                                          DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const XmlAttribute* typeAttribute = FindAttributeNode("type", &node, style);
    std::string view(node.name(), node.name_size());
    // The name test keeps other elements fixed: a "softknob" element with view="textslider" stays
    // a softknob.
    if (const XmlAttribute* viewAttribute = FindAttributeNode("view", &node, style);
        viewAttribute != nullptr && view == kSliderView)
        view = AttributeText(*viewAttribute, shared);
    const std::string type = typeAttribute != nullptr ? AttributeText(*typeAttribute, shared) : std::string();

    const bool withoutFeature = type.empty() || type == kSliderView;
    const SliderCreator creator = lookup(view, withoutFeature ? std::string_view() : std::string_view(type));
    // Without a feature only the view can be unknown, so this failure has its own message.
    if (creator == nullptr && withoutFeature)
        throw CException("ISlider: view unknown:'" + view + "'", kSource, kViewUnknownLine);
    if (creator == nullptr)
        throw CException("ISlider: slider unknown. view:'" + view + "', type='" + type + "'", kSource,
                         kSliderUnknownLine);
    // The used names are recorded after this call, so a creator that throws adds none of them
    // below.
    std::unique_ptr<ISlider> slider = creator(node, title, midiManager, shared);

    Record(shared, "ISlider");
    // Type "fader" with view "softknob" is recorded as "fader_softknob"; without a type the view
    // name stands alone.
    Record(shared, type.empty() ? view : type + "_" + view);
    if (productBuild)
        Record(shared, "custom_slider_features");
    return slider;
}

std::unique_ptr<ISlider> CreateSlider(const XmlNode& node, const std::string& title, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared)
{
    return CreateSliderWith(&FindCreator, false, node, title, midiManager, shared);
}

} // namespace Sliders

} // namespace Corvell::JuceCorvellLib
