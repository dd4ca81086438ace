#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The controller bound to `id` among `view`'s parameters; null when `id` is -1 or no entry
    is bound to it. Views that may be rebound look it up again at each use. */
inline IParameterController* FindBoundController(const IViewControlled& view, std::int32_t id)
{
    if (!IsBoundParamId(id))
        return nullptr;
    for (const IViewControlled::BoundParameter& entry : view.GetBoundParameters())
        if (entry.mParamId == id && entry.mController)
            return entry.mController.get();
    return nullptr;
}

/** Whether `controller` has the data face and its parameter holds a text or data block. */
inline bool IsDataController(const IParameterController* controller)
{
    const auto* data = dynamic_cast<const IDataParameterController*>(controller);
    return data != nullptr && data->IsDataParameter();
}

/** The text of a data controller's block; empty for a controller without the data face. */
inline std::string DataText(const IParameterController* controller)
{
    const auto* data = dynamic_cast<const IDataParameterController*>(controller);
    if (data == nullptr)
        return {};
    std::string text = data->GetValueData();
    // Fixed-size blocks are zero-filled after the text.
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
