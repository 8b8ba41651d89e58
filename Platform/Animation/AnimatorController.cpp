/*
 * Turns a JSON controller file into an AnimatorController made of plain lists that refer to each
 * other by index. Load checks the file as a whole, then has ControllerReader read parameters,
 * states and transitions in that order, because a transition turns the names it mentions into
 * positions in the two earlier lists. Entries that fail a check are logged and dropped, so an
 * index counts the kept entries, not those in the file. Load then sorts the transitions into lists
 * by source state and picks the default state. A static initialiser registers Load with Resources
 * as the loader for this type.
 */
#include "Animation/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Animation/Animator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

using nlohmann::json;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Reserved as the "from" of a transition that applies in any state. States refuses it as a state
// name, so as a "to" it finds no state and the transition is dropped.
constexpr std::string_view kAnyState = "Any";
// The order must match ParameterType, since EnumFromName turns a position straight into the enum
// value: "Bool" is at 2, which is ParameterType::Bool. A new enumerator needs its name at the same
// place here.
constexpr std::string_view kParameterTypes[] = {"Float", "Int", "Bool", "Trigger"};
// In the order of ConditionMode, for the same reason.
constexpr std::string_view kConditionModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// The text under `key`, or `fallback` when it is absent or not text.
std::string TextOr(const json& entry, const char* key, std::string fallback) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Matches the exact spelling, case included, and casts the position to the enum. An unknown name
// gives none, which callers report in their own words.
template <class Enum, size_t N>
std::optional<Enum> EnumFromName(const std::string_view (&names)[N], std::string_view name) {
    const auto at = std::ranges::find(names, name);
    if (at == std::end(names)) return std::nullopt;
    return static_cast<Enum>(at - std::begin(names));
}

// Reads the sections of one controller file. An unusable entry gives one error line naming the
// file and the place and is left out; the rest of the file still loads.
class ControllerReader {
public:
    explicit ControllerReader(std::string source) : source_(std::move(source)) {}

    void Error(const std::string& pointer, std::string_view message) const {
        Debug::LogError(source_ + ": " + pointer + ": " + std::string(message));
    }

    std::vector<AnimatorController::Parameter> Parameters(const json& list) {
        std::vector<AnimatorController::Parameter> parameters;
        ForEachEntry(list, "/parameters", [&](const json& entry, const std::string& at) {
            auto parameter = ReadParameter(entry, at);
            if (!parameter) return;
            // The first parameter of a name wins. Names have to be unique because conditions look
            // parameters up by name.
            if (std::ranges::find(parameters, parameter->name, &AnimatorController::Parameter::name) !=
                parameters.end()) {
                Error(at + "/name", "the parameter name \"" + parameter->name + "\" is taken");
                return;
            }
            parameters.push_back(std::move(*parameter));
        });
        return parameters;
    }

    std::vector<AnimatorController::State> States(const json& list) {
        std::vector<AnimatorController::State> states;
        ForEachEntry(list, "/states", [&](const json& entry, const std::string& at) {
            auto state = ReadState(entry, at);
            if (!state) return;
            if (state->name == kAnyState || FindState(states, state->name)) {
                Error(at + "/name", "the state name \"" + state->name + "\" is taken");
                return;
            }
            states.push_back(std::move(*state));
        });
        return states;
    }

    std::vector<AnimatorController::Transition> Transitions(
        const json& list, const std::vector<AnimatorController::State>& states,
        const std::vector<AnimatorController::Parameter>& parameters) {
        std::vector<AnimatorController::Transition> transitions;
        ForEachEntry(list, "/transitions", [&](const json& entry, const std::string& at) {
            if (auto transition = ReadTransition(entry, at, states, parameters))
                transitions.push_back(std::move(*transition));
        });
        return transitions;
    }

    // Static and public because Load also needs it, for the default state. States keeps names
    // unique, so the first match is the only one.
    static std::optional<size_t> FindState(const std::vector<AnimatorController::State>& states,
                                           std::string_view name) {
        const auto at = std::ranges::find(states, name, &AnimatorController::State::name);
        if (at == states.end()) return std::nullopt;
        return static_cast<size_t>(at - states.begin());
    }

private:
    // Calls `visit` for each object in the list, with a pointer that uses the position in the
    // file, so it still fits after earlier entries were dropped. Callers pass a null list for an
    // absent section, which is accepted silently; any other value that is not a list gives one
    // error.
    template <class Visit>
    void ForEachEntry(const json& list, const std::string& pointer, Visit&& visit) {
        if (list.is_null()) return;
        if (!list.is_array()) {
            Error(pointer, "expected a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            if (list[i].is_object())
                visit(list[i], at);
            else
                Error(at, "expected an object");
        }
    }

    // For required names: an absent, non-text or empty value is an error, unlike in TextOr, which
    // falls back without a word.
    std::optional<std::string> Name(const json& entry, const std::string& at, const char* key) {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_string() || found->get<std::string>().empty()) {
            Error(at + "/" + key, "expected a name");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    // The value under `key`, `fallback` when absent, none (after an error line) when `fits` says
    // it is of another kind.
    template <class T>
    std::optional<T> Optional(const json& entry, const std::string& at, const char* key, T fallback,
                              bool (json::*fits)() const noexcept, std::string_view expected) {
        const auto found = entry.find(key);
        if (found == entry.end()) return fallback;
        // The kind is tested before the conversion because get throws on a mismatch. A key that is
        // present but null is not absent: it fails this test and is reported.
        if (!((*found).*fits)()) {
            Error(at + "/" + key, expected);
            return std::nullopt;
        }
        return found->template get<T>();
    }
    std::optional<float> Number(const json& entry, const std::string& at, const char* key, float fallback) {
        return Optional(entry, at, key, fallback, &json::is_number, "expected a number");
    }
    // A flag is false when absent.
    std::optional<bool> Flag(const json& entry, const std::string& at, const char* key) {
        return Optional(entry, at, key, false, &json::is_boolean, "expected true or false");
    }

    std::optional<AnimatorController::Parameter> ReadParameter(const json& entry, const std::string& at) {
        auto name = Name(entry, at, "name");
        // Name and type are both read before giving up, so an entry with two mistakes reports both
        // in one load.
        const auto type = EnumFromName<ParameterType>(kParameterTypes, TextOr(entry, "type", ""));
        if (!type) Error(at + "/type", "expected one of Float, Int, Bool, Trigger");
        if (!name || !type) return std::nullopt;
        AnimatorController::Parameter parameter;
        parameter.name = std::move(*name);
        // Uses the same hash as the Animator calls that take a name, so an id made there can match
        // this parameter.
        parameter.nameHash = Animator::StringToHash(parameter.name);
        parameter.type = *type;
        // Without a "default" the initial values in Parameter stand: 0 or false. A trigger fits
        // none of the cases below, so one with a default is rejected. An Int takes 3 but not 3.0,
        // while a Float takes both.
        const auto value = entry.find("default");
        if (value == entry.end()) return parameter;
        const bool fits = (*type == ParameterType::Bool && value->is_boolean()) ||
                          (*type == ParameterType::Int && value->is_number_integer()) ||
                          (*type == ParameterType::Float && value->is_number());
        if (!fits) {
            Error(at + "/default", "expected a default of the parameter's type");
            return std::nullopt;
        }
        if (*type == ParameterType::Bool) parameter.defaultBool = value->get<bool>();
        if (*type == ParameterType::Int) parameter.defaultInt = value->get<int>();
        if (*type == ParameterType::Float) parameter.defaultFloat = value->get<float>();
        return parameter;
    }

    std::optional<AnimatorController::State> ReadState(const json& entry, const std::string& at) {
        auto name = Name(entry, at, "name");
        // An absent length means 1 second. A value of the wrong kind has already been logged by
        // Number and drops the state below.
        const auto length = Number(entry, at, "length", 1.0f);
        // Shorter clips would make a state loop thousands of times a frame.
        constexpr float kShortestClip = 0.001f;
        const bool tooShort = length && *length < kShortestClip;
        if (tooShort) Error(at + "/length", "the clip length must be at least 0.001 s");
        if (!name || !length || tooShort) return std::nullopt;
        AnimatorController::State state;
        state.name = std::move(*name);
        state.length = *length;
        const auto loop = Flag(entry, at, "loop");
        if (!loop) return std::nullopt;
        state.loop = *loop;
        // Leaving the key out keeps the empty motion, the rest pose. Once the key is present it
        // must hold a non-empty name, or the whole state is dropped.
        if (entry.contains("motion")) {
            auto motion = Name(entry, at, "motion");
            if (!motion) return std::nullopt;
            state.motion = std::move(*motion);
        }
        // An unusable event is left out while its state stays, unlike a bad condition, which takes
        // its transition with it.
        ForEachEntry(entry.value("events", json()), at + "/events",
                     [&](const json& event, const std::string& eventAt) {
                         if (auto read = ReadEvent(event, eventAt)) state.events.push_back(std::move(*read));
                     });
        // Puts the events in the time order State promises. The sort is stable, so events at the
        // same time keep their file order: times 0.5, 0.2, 0.5 become 0.2, then the first 0.5,
        // then the second.
        std::ranges::stable_sort(state.events, {}, &AnimatorController::Event::time);
        return state;
    }

    std::optional<AnimatorController::Event> ReadEvent(const json& entry, const std::string& at) {
        auto function = Name(entry, at, "function");
        const auto time = Number(entry, at, "time", 0.0f);
        const auto always = Flag(entry, at, "always");
        if (!function || !time || !always) return std::nullopt;
        // Filled in the order of the members of Event, so reordering that struct means changing
        // this line. The argument starts empty and stays so when the entry has none.
        AnimatorController::Event event{*time, std::move(*function), {}, *always};
        const auto argument = entry.find("argument");
        if (argument == entry.end()) return event;
        if (argument->is_string()) {
            // The integer test has to come before the general number test, which integers also
            // pass: 3 is stored as an int, 3.0 as a float.
            event.argument = argument->get<std::string>();
        } else if (argument->is_number_integer()) {
            event.argument = argument->get<int>();
        } else if (argument->is_number()) {
            event.argument = argument->get<float>();
        } else {
            Error(at + "/argument", "expected a string, an int or a float");
            return std::nullopt;
        }
        return event;
    }

    std::optional<AnimatorController::Transition> ReadTransition(
        const json& entry, const std::string& at, const std::vector<AnimatorController::State>& states,
        const std::vector<AnimatorController::Parameter>& parameters) {
        AnimatorController::Transition transition;
        const auto from = Name(entry, at, "from");
        const auto to = Name(entry, at, "to");
        if (!from || !to) return std::nullopt;
        // For the any-state name `from` stays none, which is how Transition marks it. Other names
        // must be among the states kept, so a state dropped earlier also drops the transitions
        // that mention it.
        if (*from != kAnyState) {
            transition.from = FindState(states, *from);
            if (!transition.from) return NoState(at + "/from", *from);
        }
        const auto target = FindState(states, *to);
        if (!target) return NoState(at + "/to", *to);
        transition.to = *target;
        // The key is tested first so that an absent exit time stays none rather than becoming 0,
        // which would count as set. The unit is clip lengths: 1.5 on a 2 s clip means 3 s of play.
        if (entry.contains("exitTime")) {
            transition.exitTime = Number(entry, at, "exitTime", 0.0f);
            if (!transition.exitTime) return std::nullopt;
        }
        // One bad condition drops the whole transition, since with the rest alone it would be
        // taken more readily than the file says. The loop still goes on to the end, so each bad
        // condition gets its own error line.
        bool usable = true;
        ForEachEntry(entry.value("conditions", json()), at + "/conditions",
                     [&](const json& condition, const std::string& conditionAt) {
                         auto read = ReadCondition(condition, conditionAt, parameters);
                         usable = usable && read.has_value();
                         if (read) transition.conditions.push_back(*read);
                     });
        if (!usable) return std::nullopt;
        if (transition.conditions.empty() && !transition.exitTime) {
            // It would be taken on every frame.
            Error(at, "a transition needs conditions or an exit time");
            return std::nullopt;
        }
        return transition;
    }

    std::optional<AnimatorController::Condition> ReadCondition(
        const json& entry, const std::string& at,
        const std::vector<AnimatorController::Parameter>& parameters) {
        const auto name = Name(entry, at, "parameter");
        if (!name) return std::nullopt;
        // The position found here becomes Condition::parameter, an index into the controller's
        // parameters, so that list must not be reordered after the transitions are read.
        const auto parameter = std::ranges::find(parameters, *name, &AnimatorController::Parameter::name);
        if (parameter == parameters.end()) {
            Error(at + "/parameter", "no parameter \"" + *name + "\"");
            return std::nullopt;
        }
        // An absent mode means If, which only bools and triggers accept, so a condition on a Float
        // or Int has to name its mode. An unknown mode and one that doesn't suit the type give the
        // same error.
        const auto mode = EnumFromName<ConditionMode>(kConditionModes, TextOr(entry, "mode", "If"));
        const auto threshold = Number(entry, at, "threshold", 0.0f);
        if (!mode || !Accepts(parameter->type, *mode)) {
            Error(at + "/mode", "not a condition for a parameter of this type");
            return std::nullopt;
        }
        if (!threshold) return std::nullopt;
        return AnimatorController::Condition{static_cast<size_t>(parameter - parameters.begin()), *mode,
                                             *threshold};
    }

    // Triggers can only be tested for being set, bools for either value. Floats get no equality
    // test, while ints take Greater, Less, Equals and NotEqual.
    static bool Accepts(ParameterType type, ConditionMode mode) {
        switch (type) {
            case ParameterType::Trigger:
                return mode == ConditionMode::If;
            case ParameterType::Bool:
                return mode == ConditionMode::If || mode == ConditionMode::IfNot;
            case ParameterType::Float:
                return mode == ConditionMode::Greater || mode == ConditionMode::Less;
            case ParameterType::Int:
                return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        }
        return false;
    }

    // Returns nullopt itself, which converts to the caller's optional, so a caller can log and
    // give up in one return statement.
    std::nullopt_t NoState(const std::string& at, const std::string& name) const {
        Error(at, "no state \"" + name + "\"");
        return std::nullopt;
    }

    // Used only to begin the error lines.
    std::string source_;
};

// The comma expression makes the registration run while this variable is initialised and then
// yields true. Nothing reads the variable, hence maybe_unused.
[[maybe_unused]] const bool registered =
    (Resources::RegisterLoader(typeid(AnimatorController), {".json"}, AnimatorController::Load), true);

}  // namespace

std::unique_ptr<Asset> AnimatorController::Load(const std::filesystem::path& file) {
    const auto content = ReadJsonFile(file);
    if (!content) return nullptr;
    ControllerReader reader(file.string());
    // The object test also protects the reads below, as json::value throws on anything but an
    // object.
    if (!content->is_object() || TextOr(*content, "type", "") != "AnimatorController") {
        reader.Error("/type", "not an AnimatorController");
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters_ = reader.Parameters(content->value("parameters", json()));
    controller->states_ = reader.States(content->value("states", json()));
    // The default state is an index that starts at 0, so at least one state must exist for it to
    // be valid. Empty parameters or transitions are fine.
    if (controller->states_.empty()) {
        reader.Error("/states", "a controller needs at least one state");
        return nullptr;
    }
    controller->transitions_ = reader.Transitions(content->value("transitions", json()), controller->states_,
                                                  controller->parameters_);
    // An animator tries the transitions every step: it finds those that can apply without a search.
    controller->transitionsFrom_.resize(controller->states_.size());
    // Stores positions in transitions_, in file order. With Idle as state 0 and the transitions
    // Idle to Run, Any to Hit, Idle to Jump, the list for Idle is {0, 2} and the any-state list is
    // {1}. The resize gives every state a list, even an empty one; without it TransitionsFrom
    // would answer with the any-state list for a state that has no transitions.
    for (size_t i = 0; i < controller->transitions_.size(); ++i) {
        const auto& from = controller->transitions_[i].from;
        if (!from)
            controller->transitionsFromAny_.push_back(i);
        else if (*from < controller->transitionsFrom_.size())
            controller->transitionsFrom_[*from].push_back(i);
    }
    // A name that matches no state is logged but not fatal: defaultState_ keeps its initial 0, the
    // first state that was kept.
    if (content->contains("defaultState")) {
        const auto name = TextOr(*content, "defaultState", "");
        const auto state = ControllerReader::FindState(controller->states_, name);
        if (state)
            controller->defaultState_ = *state;
        else
            reader.Error("/defaultState", "no state \"" + name + "\"; the first state is the default");
    }
    return controller;
}

}  // namespace engine
