#include "Engine/Objects/Routines.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in floating point; a routine due within this much counts as due.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineHandle Routines::Delay(const Object* owner, double due, bool realTime, std::uint64_t frame,
                              std::function<void()> action) {
    auto routine = std::make_shared<Routine>(
        Routine{++lastId_, owner ? owner->control() : nullptr, due, realTime, frame, std::move(action), {}});
    routines_.push_back(routine);
    return {routine->id};
}

RoutineHandle Routines::Poll(const Object* owner, std::uint64_t frame, std::function<bool()> step) {
    auto routine = std::make_shared<Routine>(
        Routine{++lastId_, owner ? owner->control() : nullptr, 0.0, false, frame, {}, std::move(step)});
    routines_.push_back(routine);
    return {routine->id};
}

void Routines::Stop(RoutineHandle handle) {
    for (auto& routine : routines_) {
        if (routine->id == handle.id) routine->stopped = true;
    }
}

void Routines::StopOwnedBy(const Object& owner) {
    for (auto& routine : routines_) {
        if (routine->owner.get() == owner.control().get()) routine->stopped = true;
    }
}

bool Routines::IsRunning(RoutineHandle handle) const {
    return std::ranges::any_of(routines_, [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

bool Routines::Finished(Routine& routine, const Clock& clock) {
    if (routine.stopped || (routine.owner && !routine.owner->live)) return true;
    if (clock.frame <= routine.startFrame) return false;
    if (routine.poll) return routine.poll();
    const double now = routine.realTime ? clock.realTime : clock.gameTime;
    if (now + kTimeTolerance < routine.due) return false;
    routine.stopped = true;
    routine.action();
    return true;
}

void Routines::Run(const Clock& clock) {
    // Routines started by a running routine are appended past `due` and wait for the next frame.
    // Held by a copy of the handle: an append may move the list while the routine runs.
    const size_t due = routines_.size();
    for (size_t i = 0; i < due; ++i) {
        const auto routine = routines_[i];
        if (Finished(*routine, clock)) routine->stopped = true;
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
