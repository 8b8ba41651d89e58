#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Transform.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"

namespace engine::testing {

// Keeps a body moving across a floor and notes what a player would see of its contact with it:
// the contact hooks, and how far its height and vertical speed stray while it is on the floor.
class FloorRun : public Script {
public:
    Vector3 velocity;         // horizontal
    bool drive = false;       // set the velocity again every step, as a running character does
    float watchUntil = 0.0f;  // how far along the floor its height and speed are watched
    int enters = 0;
    int exits = 0;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    float fastestVertical = 0.0f;
    float leftAt = 0.0f;  // how far along it was when the contact ended

    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        const float height = transform().position().y;
        const float along = Vector3::Dot(transform().position(), velocity.normalized());
        if (enters == 1 && exits == 0 && along < watchUntil) {
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
            fastestVertical = std::max(fastestVertical, std::abs(body->velocity().y));
        }
        if (drive) body->SetVelocity({velocity.x, body->velocity().y, velocity.z});
    }
    void OnCollisionEnter(const Collision& /*collision*/) override { ++enters; }
    void OnCollisionExit(const Collision& /*collision*/) override {
        ++exits;
        leftAt = Vector3::Dot(transform().position(), velocity.normalized());
    }

    // One enter when it started, one exit once it was past `edge`, and between them its height
    // stayed at `resting` and it did not move up or down.
    void ExpectOneSteadyContact(float resting, float edge) const {
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        EXPECT_GT(leftAt, edge);
        EXPECT_NEAR(lowest, resting, 0.01f);
        EXPECT_NEAR(highest, resting, 0.01f);
        EXPECT_LT(fastestVertical, 0.1f);
    }

    // Starts it moving; a ball rolls without sliding from the start.
    void Launch(float ballRadius = 0.0f) {
        auto* body = GetComponent<Rigidbody>();
        body->SetVelocity(velocity);
        if (ballRadius > 0.0f)
            body->SetAngularVelocity(Vector3(velocity.z, 0.0f, -velocity.x) * (1.0f / ballRadius));
    }
};

}  // namespace engine::testing
