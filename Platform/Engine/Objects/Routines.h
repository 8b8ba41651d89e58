#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Objects/Object.h"

namespace engine {

class Component;

// Identifies a running routine so that it can be stopped.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Delayed and polling routines of one world, each owned by a component (or by nobody).
class Routines {
public:
    struct Clock {
        double gameTime;
        double realTime;
        std::uint64_t frame;
    };

    RoutineHandle Delay(const Object* owner, double due, bool realTime, std::uint64_t frame,
                        std::function<void()> action);
    RoutineHandle Poll(const Object* owner, std::uint64_t frame, std::function<bool()> step);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Object& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const { return routines_.size(); }

    // Runs every routine that is due, in the order they were started; never one started this frame.
    void Run(const Clock& clock);

private:
    struct Routine {
        std::uint64_t id;
        std::shared_ptr<ObjectControl> owner;  // null: owned by nobody
        double due;
        bool realTime;
        std::uint64_t startFrame;
        std::function<void()> action;
        std::function<bool()> poll;
        bool stopped = false;
    };
    bool Finished(Routine& routine, const Clock& clock);

    std::vector<std::shared_ptr<Routine>> routines_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
