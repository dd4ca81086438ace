#pragma once

/** The steps of the effect's description (GetEffectDescriptions is declared with the AAX
    description interfaces). */

#include "platform/aax/AAXDescription.h"

/** The effect descriptor: name, category, the algorithm and the two factories. */
AAX_Result AAXBridge_GetPlugInDescription(AAX_IEffectDescriptor& effect);

/** The algorithm: render context fields, properties and the render callback. */
void AAXBridge_DescribeAlgorithmComponent(AAX_IComponentDescriptor& component);
