#pragma once

#include <string>
#include <vector>

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Event.h"

namespace engine {

// A drop-down list of text options with one of them chosen; choosing another raises
// onValueChanged with its index. The chosen index stays within the list (0 when it is empty).
class Dropdown final : public Behaviour {
public:
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);

    int value() const { return value_; }
    void SetValue(int index);

    void Reflect(Reflector& reflector) override;

private:
    int ClampToOptions(int index) const;

    std::vector<std::string> options_;
    int value_ = 0;
};

}  // namespace engine
