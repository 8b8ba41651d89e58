/*
 * A press goes from Click to Run for the calls wired in content and ends with the onClick event.
 * Run finds its method by name at click time, reflecting the target's components in turn through a
 * MethodFinder, so a wrong name shows up as an error line on the press and not earlier.
 */
#include "UI/Button.h"

#include "Engine/Content/JsonReflector.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

ENGINE_COMPONENT(Button, 0)

namespace {

// "Canvas/MenuHome/bPlay": where an object sits, for trace and error lines.
std::string HierarchyPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* at = object.transform().parent(); at; at = at->parent()) {
        path = at->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace

void Button::WiredCall::Reflect(Reflector& reflector) {
    reflector.Field("target", target);
    reflector.Field("method", method);
    reflector.Field("argument", argument);
}

void Button::Click() {
    // A refused click returns before the trace line, so the trace holds accepted clicks only.
    if (!clickable()) return;
    Trace::Line("ui", "click " + HierarchyPath(gameObject()));
    // A wired call may free this button at once; the rest of the press is then dropped.
    const auto control = this->control();
    for (size_t i = 0; i < wiredCalls_.size(); ++i) {
        Run(wiredCalls_[i]);
        // Checked after the last call too, because onClick belongs to the button and can't be
        // touched once it is gone.
        if (!control->live) return;
    }
    onClick.Invoke();
}

void Button::Run(const WiredCall& call) const {
    const std::string where =
        "Button " + HierarchyPath(gameObject()) + ": onClick call \"" + call.method + "\"";
    GameObject* target = call.target.get();
    // A missing target is logged and skipped; Click still goes on to the next call.
    if (!target) {
        Debug::LogError(where + " has no target object", this);
        return;
    }
    for (const auto& component : target->components()) {
        MethodFinder finder(call.method);
        component->Reflect(finder);
        if (finder.found()) {
            finder.found()(call.argument);
            return;
        }
    }
    Debug::LogError(where + ": no component on " + HierarchyPath(*target) + " declares that method", this);
}

void Button::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("interactable", interactable_);
    reflector.Field("image", image_);
    reflector.Field("onClick", wiredCalls_);
}

}  // namespace engine
