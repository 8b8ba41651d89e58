/*
 * Feeds the actions of a touch script to the game in step with game time. Play stores the script
 * and rewinds to its start; from then on each call of Input passes the due actions to HandOver,
 * which writes a trace line and then calls the touch system, the user interface or the world's
 * pause switch. `next_` marks the first action not yet played and moves on with each one, so no
 * action is repeated.
 */
#include "App/ScriptedInput.h"

#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/PrintableText.h"
#include "Engine/Runtime/Trace.h"
#include "Touch/TouchSystem.h"
#include "UI/UISystem.h"

namespace {

// Game time adds up single-precision frame steps, so an action due exactly on a frame can find the
// clock a hair short of it.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void ScriptedInput::Play(TouchScript script) {
    script_ = std::move(script);
    next_ = 0;
}

void ScriptedInput::Input() {
    const auto& actions = script_.actions();
    // Stops at the first action that is not due, which relies on the script being in time order.
    // Several due actions go out in the same frame, in script order.
    while (next_ < actions.size() && actions[next_].time <= engine::Time::time() + kTimeTolerance) {
        HandOver(actions[next_++]);
    }
}

void ScriptedInput::HandOver(const TouchAction& action) {
    std::ostringstream text;
    text << ActionName(action.kind);
    if (action.kind == TouchAction::Kind::Click) {
        // Escaped, never cut: whoever reads the trace matches the whole path.
        text << ' ' << engine::PrintableText(action.button, std::string::npos);
    } else if (action.kind == TouchAction::Kind::Pause || action.kind == TouchAction::Kind::Resume) {
        // The application itself: nothing more to say.
    } else {
        text << ' ' << action.x << ' ' << action.y << " finger=" << action.finger;
    }
    // Traced before delivery, so this line stands ahead of any that the action's own effects
    // print.
    engine::Trace::Line("input", text.str());

    auto& world = engine::World::current();
    const engine::Vector2 at(action.x, action.y);
    switch (action.kind) {
        case TouchAction::Kind::Down:
            world.System<engine::TouchSystem>().Down(action.finger, at);
            break;
        case TouchAction::Kind::Move:
            world.System<engine::TouchSystem>().Move(action.finger, at);
            break;
        case TouchAction::Kind::Up:
            world.System<engine::TouchSystem>().Up(action.finger, at);
            break;
        case TouchAction::Kind::Click:
            Click(action);
            break;
        case TouchAction::Kind::Pause:
            world.SetPaused(true);
            break;
        case TouchAction::Kind::Resume:
            world.SetPaused(false);
            break;
    }
}

void ScriptedInput::Click(const TouchAction& action) {
    auto& ui = engine::World::current().System<engine::UISystem>();
    if (ui.HasActiveButton(action.button)) {
        ui.ClickButton(action.button);
        return;
    }
    // The script plays on after a miss; the count makes Run return a failure status at the end.
    ++missedClicks_;
    std::cerr << "striker: touch script " << script_.source() << ": entry [" << action.entry
              << "]: \"button\": no active button at "
              << engine::PrintableText(action.button, TouchScript::kMaxPrintedName) << '\n';
}
