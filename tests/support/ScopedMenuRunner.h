#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include <utility>

namespace KeystrandTest
{

/** Answers the editor's menus in place of the toolkit while it lives, so that a test picks an
    item without a display; the toolkit's menu comes back afterwards. */
class ScopedMenuRunner
{
public:
    explicit ScopedMenuRunner(Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::Runner runner)
    {
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(std::move(runner));
    }
    ~ScopedMenuRunner() { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }
    ScopedMenuRunner(const ScopedMenuRunner&) = delete;
    ScopedMenuRunner& operator=(const ScopedMenuRunner&) = delete;
};

} // namespace KeystrandTest
