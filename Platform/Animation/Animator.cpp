/*
 * Runs one state machine: it keeps the parameter values, the current state and the time spent in
 * it. Each step advances the time, sends the clip events that came due and then takes at most one
 * transition. Events call into other components, which may destroy the animator or restart it
 * midway, so a counter raised on each state entry and rebind tells the loops to stop. The value
 * list runs parallel to the controller's parameters, and both are read with the same index.
 */
#include "Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Animation/AnimatorSystem.h"
#include "Engine/Content/JsonReflector.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

ENGINE_COMPONENT(Animator, 0)

namespace {

// Indexed by the numeric value of ParameterType, so the order must follow that enum.
constexpr std::string_view kTypeNames[] = {"Float", "Int", "Bool", "Trigger"};
// currentStateName returns a reference, so the no-state answer needs a string that outlives the
// call.
const std::string kNoState;

bool Compare(AnimatorController::ConditionMode mode, float value, float threshold) {
    using Mode = AnimatorController::ConditionMode;
    switch (mode) {
        case Mode::Greater:
            return value > threshold;
        case Mode::Less:
            return value < threshold;
        case Mode::Equals:
            return value == threshold;
        case Mode::NotEqual:
            return value != threshold;
        // These two ask for a flag, so on a number they never hold.
        case Mode::If:
        case Mode::IfNot:
            break;
    }
    return false;
}

// How the caller named a parameter, for warnings; built only when one is due, as the setters run
// every frame.
std::string DescribeParameter(int id, std::string_view name) {
    if (name.empty()) return std::string("with id ").append(std::to_string(id));
    return std::string("\"").append(name).append("\"");
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs, so ids can be computed once and kept.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the id depend
        // on the platform's char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Ids can be negative: "a" hashes to 0xE40C292C, which becomes -468965076.
    return static_cast<int>(hash);
}

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    Rebind();
}

void Animator::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("controller", controller_);
}

void Animator::OnEnable() {
    if (std::exchange(rebindOnEnable_, false)) Rebind();
    World::current().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    World::current().System<AnimatorSystem>().Remove(*this);
    // When the object itself goes inactive, the next enable starts afresh; switching off just this
    // component keeps its state and parameter values.
    if (!gameObject().activeInHierarchy()) rebindOnEnable_ = true;
}

void Animator::Rebind() {
    values_.clear();
    state_.reset();
    stateTime_ = 0.0;
    // Raised here too, because without a controller the return below skips EnterState and a
    // running event loop must still notice.
    ++stateChanges_;
    const auto* controller = controller_.get();
    if (!controller) return;
    for (const auto& parameter : controller->parameters()) {
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    EnterState(controller->defaultState());
}

const std::string& Animator::currentStateName() const {
    const auto* controller = controller_.get();
    return controller && state_ ? controller->states()[*state_].name : kNoState;
}

std::optional<size_t> Animator::Find(int id, ParameterType type, std::string_view name) const {
    const auto* controller = controller_.get();
    if (!controller || values_.empty()) {
        Debug::LogWarning(std::string("Animator has no controller parameters; can't use parameter ")
                              .append(DescribeParameter(id, name)),
                          this);
        return std::nullopt;
    }
    const auto& parameters = controller->parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Id and type must both match: a Bool's id given to SetFloat is reported and changes
        // nothing.
        if (parameters[i].nameHash == id && parameters[i].type == type) return i;
    }
    Debug::LogWarning(std::string("Animator has no ")
                          .append(kTypeNames[static_cast<size_t>(type)])
                          .append(" parameter ")
                          .append(DescribeParameter(id, name)),
                      this);
    return std::nullopt;
}

void Animator::SetTrigger(int id, std::string_view name) {
    // The flag stays up until a taken transition that tests it, or a rebind, clears it.
    if (auto slot = Find(id, ParameterType::Trigger, name)) values_[*slot].flag = true;
}
void Animator::SetBool(int id, bool value, std::string_view name) {
    if (auto slot = Find(id, ParameterType::Bool, name)) values_[*slot].flag = value;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
    if (auto slot = Find(id, ParameterType::Int, name)) values_[*slot].integer = value;
}
void Animator::SetFloat(int id, float value, std::string_view name) {
    if (auto slot = Find(id, ParameterType::Float, name)) values_[*slot].number = value;
}
bool Animator::GetBool(int id, std::string_view name) const {
    const auto slot = Find(id, ParameterType::Bool, name);
    return slot && values_[*slot].flag;
}
int Animator::GetInteger(int id, std::string_view name) const {
    const auto slot = Find(id, ParameterType::Int, name);
    return slot ? values_[*slot].integer : 0;
}
float Animator::GetFloat(int id, std::string_view name) const {
    const auto slot = Find(id, ParameterType::Float, name);
    return slot ? values_[*slot].number : 0.0f;
}

void Animator::EnterState(size_t state) {
    state_ = state;
    stateTime_ = 0.0;
    ++stateChanges_;
}

void Animator::Step(float deltaSeconds) {
    if (deltaSeconds <= 0.0f || !state_ || !controller_) return;
    const double from = stateTime_;
    stateTime_ += deltaSeconds;
    const auto changes = stateChanges_;
    // `self` is tested first below, as the counter and the controller are members that are gone
    // once the animator is.
    const Ref<Animator> self(this);
    for (const auto& event : DueEvents(from, stateTime_)) {
        SendEvent(event);
        // A handler may destroy this animator, rebind it or give it another controller.
        if (!self || changes != stateChanges_ || !controller_) return;
    }
    // Time past the exit point isn't carried over; the next state starts at 0.
    TakeTransition();
}

// Gathers the events after `from` and up to and including `to`. With a looping clip of length 1
// and an event at 0.25, stepping from 0.9 to 1.3 covers loops 0 and 1: 0.25 has passed and 1.25 is
// due. A step spanning several loops yields the event once per loop.
std::vector<AnimatorController::Event> Animator::DueEvents(double from, double to) const {
    const auto& state = controller_->states()[*state_];
    const double length = state.length;
    std::vector<AnimatorController::Event> due;
    // Each loop of the clip replays its events; a clip that doesn't loop plays them once.
    const double firstLoop = std::floor(from / length);
    const double lastLoop = state.loop ? std::floor(to / length) : 0.0;
    for (double loop = state.loop ? firstLoop : 0.0; loop <= lastLoop; ++loop) {
        for (const auto& event : state.events) {
            const double at = loop * length + event.time;
            // Entering a state sets its time to 0, so an event at 0 needs this exception to be due
            // in the first step.
            const bool started = at > from || (from == 0.0 && at == 0.0);
            if (started && at <= to) due.push_back(event);
        }
    }
    return due;
}

std::vector<AnimatorController::Event> Animator::UnreachedAlwaysEvents() const {
    const auto& state = controller_->states()[*state_];
    // Only the current pass counts: at 4.5 in a looping clip of length 2, `played` is 0.5, so a
    // flagged event at 1.5 is unreached.
    const double played = state.loop ? std::fmod(stateTime_, static_cast<double>(state.length)) : stateTime_;
    std::vector<AnimatorController::Event> unreached;
    for (const auto& event : state.events) {
        if (event.always && event.time > played) unreached.push_back(event);
    }
    return unreached;
}

void Animator::SendEvent(const AnimatorController::Event& event) {
    // Every component of the object that declares the method receives it, disabled ones too;
    // an event that nothing receives is ignored.
    std::vector<Ref<Component>> receivers;
    // The references are gathered first, since a handler may add or remove components while the
    // loop runs.
    for (const auto& component : gameObject().components()) receivers.emplace_back(component.get());
    for (const auto& receiver : receivers) {
        if (!receiver) continue;
        MethodFinder finder(event.functionName);
        receiver->Reflect(finder);
        if (finder.found()) finder.found()(event.argument);
    }
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
    using Mode = AnimatorController::ConditionMode;
    if (transition.exitTime) {
        const double length = controller_->states()[*state_].length;
        // exitTime counts clip lengths: 0.75 of a 2 second clip waits until 1.5. The state time
        // isn't wrapped, so in a looping clip a value of 2 waits for two full passes.
        if (stateTime_ < *transition.exitTime * length) return false;
    }
    for (const auto& condition : transition.conditions) {
        const auto& value = values_[condition.parameter];
        bool holds = false;
        switch (controller_->parameters()[condition.parameter].type) {
            case ParameterType::Bool:
            case ParameterType::Trigger:
                // If wants the flag up; every other mode wants it down.
                holds = value.flag == (condition.mode == Mode::If);
                break;
            case ParameterType::Int:
                holds = Compare(condition.mode, static_cast<float>(value.integer), condition.threshold);
                break;
            case ParameterType::Float:
                holds = Compare(condition.mode, value.number, condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition() {
    // Transitions from any state are tried first, then the current state's own, in file order.
    const auto& transitions = controller_->transitions();
    const AnimatorController::Transition* taken = nullptr;
    for (const auto* from :
         {&controller_->TransitionsFrom(std::nullopt), &controller_->TransitionsFrom(state_)}) {
        const auto at = std::ranges::find_if(*from, [&](size_t index) { return Holds(transitions[index]); });
        if (at != from->end()) {
            taken = &transitions[*at];
            break;
        }
    }
    if (!taken) return;
    // Only triggers tested by the taken transition are used up; others stay set. This precedes the
    // events below, so a trigger set by their handlers isn't cleared here.
    for (const auto& condition : taken->conditions) {
        if (controller_->parameters()[condition.parameter].type == ParameterType::Trigger)
            values_[condition.parameter].flag = false;
    }
    // Must come before EnterState, which replaces the state and the time this is computed from.
    const auto cut = UnreachedAlwaysEvents();
    EnterState(taken->to);
    // Read after EnterState, whose own increment would otherwise stop the loop at its first event.
    const auto changes = stateChanges_;
    const Ref<Animator> self(this);
    for (const auto& event : cut) {
        SendEvent(event);
        // As in a step: a handler may destroy this animator or start it afresh.
        if (!self || changes != stateChanges_) return;
    }
}

}  // namespace engine
