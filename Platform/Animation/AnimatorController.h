#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

// The state machine an animator plays, loaded from a content file ("type": "AnimatorController"):
// parameters with defaults, states with a clip length and timed events, and the transitions between
// them. It is shared by every animator that uses it; each animator keeps its own parameter values.
class AnimatorController final : public Asset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        int nameHash = 0;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    // A method called by name on the animator's object when the clip reaches `time` seconds. An
    // event that must not be missed (the end of a move that hands control back) is `always` sent:
    // when a transition leaves the state before the clip reaches it, it is sent as the state is left.
    struct Event {
        float time = 0.0f;
        std::string functionName;
        MethodArgument argument;
        bool always = false;
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds of the clip
        bool loop = false;
        std::vector<Event> events;  // by time
        std::string motion;         // the body motion the clip shows when drawn; "" for the rest pose
    };
    struct Condition {
        size_t parameter = 0;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        std::optional<size_t> from;  // none: from any state
        size_t to = 0;
        std::vector<Condition> conditions;
        // When set, the transition waits until the state has played this many clip lengths.
        std::optional<float> exitTime;
    };

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    // Where in transitions() those from a state are (from any state for none), in file order.
    const std::vector<size_t>& TransitionsFrom(std::optional<size_t> state) const {
        return state && *state < transitionsFrom_.size() ? transitionsFrom_[*state] : transitionsFromAny_;
    }
    size_t defaultState() const { return defaultState_; }

    // The resource loader for controller files; none (after an error line) when the file is unusable.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file);

private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<size_t> transitionsFromAny_;
    std::vector<std::vector<size_t>> transitionsFrom_;  // by state
    size_t defaultState_ = 0;
};

}  // namespace engine
