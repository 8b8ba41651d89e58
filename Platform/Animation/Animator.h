#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorController.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

namespace engine {

// Plays an AnimatorController on its object in game time: keeps this object's parameter values,
// the current state and how long it has played, takes transitions and calls the clip events on
// the components of its object.
class Animator final : public Behaviour {
public:
    // The id of a parameter name, for the calls that take an id.
    static int StringToHash(std::string_view name);

    AnimatorController* controller() const { return controller_.get(); }
    // Takes another controller and starts it from its defaults.
    void SetController(AnimatorController* controller);

    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int id) { SetTrigger(id, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }

    // Every parameter back to its default and the default state from its start.
    void Rebind();

    // The state playing now ("" without a controller) and the seconds it has played, loops included.
    const std::string& currentStateName() const;
    double currentStateTime() const { return stateTime_; }

    // Advances the current state by `deltaSeconds` of game time: clip events, then transitions.
    void Step(float deltaSeconds);

    void Reflect(Reflector& reflector) override;

protected:
    void Awake() override { Rebind(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    using ParameterType = AnimatorController::ParameterType;
    struct ParameterValue {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;  // bools and triggers
    };

    void SetTrigger(int id, std::string_view name);
    void SetBool(int id, bool value, std::string_view name);
    void SetInteger(int id, int value, std::string_view name);
    void SetFloat(int id, float value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    int GetInteger(int id, std::string_view name) const;
    float GetFloat(int id, std::string_view name) const;
    // The value slot of the parameter, or none after a warning when there is no such parameter of
    // that type. `name` is empty when the caller gave an id.
    std::optional<size_t> Find(int id, ParameterType type, std::string_view name) const;

    void EnterState(size_t state);
    // The events of the current state whose times fall in (from, to] seconds of play; an event
    // at 0 is due on the first step.
    std::vector<AnimatorController::Event> DueEvents(double from, double to) const;
    // The `always` events of the current state that its clip has not reached yet in this loop.
    std::vector<AnimatorController::Event> UnreachedAlwaysEvents() const;
    void SendEvent(const AnimatorController::Event& event);
    // Moves on to the first state whose transition holds; a state left before its clip reached
    // its `always` events sends them as it is left.
    void TakeTransition();
    bool Holds(const AnimatorController::Transition& transition) const;

    Ref<AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::optional<size_t> state_;
    double stateTime_ = 0.0;
    std::uint64_t stateChanges_ = 0;  // tells a step that an event handler moved the state on
    bool rebindOnEnable_ = false;     // its object was deactivated: it starts afresh when back
};

}  // namespace engine
