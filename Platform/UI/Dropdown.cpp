/*
 * Holds the options and the chosen index, which SetValue and Reflect both clamp to the list; of
 * the methods here, SetValue alone raises the event.
 */
#include "UI/Dropdown.h"

#include <algorithm>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(Dropdown, 0)

void Dropdown::ClearOptions() {
    options_.clear();
    // The index goes back to 0 without raising onValueChanged.
    value_ = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::SetValue(int index) {
    // With three options, 7 becomes 2.
    const int chosen = ClampToOptions(index);
    if (chosen == value_) return;
    value_ = chosen;
    onValueChanged.Invoke(chosen);
}

int Dropdown::ClampToOptions(int index) const {
    return options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("options", options_);
    reflector.Field("value", value_);
    // The options must be reflected before this clamp.
    value_ = ClampToOptions(value_);
}

}  // namespace engine
