/*
 * Tracks what lies ahead of the player through trigger enter and exit events, sorted by tag into
 * lists and two flags. Changing a flag through its setter also refreshes the middle button. The
 * lists and flags are emptied on start and at each game state change, and Player::Pass asks
 * OrderList for the nearest ally.
 */
#include "Src/Scripts/Player/Detector.h"

#include <algorithm>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Physics/BoxCollider.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Detector, 0)

namespace {
// Erases the first match only. An opponent with two colliders in the box is listed twice, so it
// stays listed after one of them leaves.
void RemoveOne(Detector::Transforms& list, const engine::Transform& entry) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.get() == &entry; });
    if (found != list.end()) list.erase(found);
}
}  // namespace

void Detector::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("nearBut", nearBut);
    r.Field("nearAlly", nearAlly);
    r.Field("_boxCollider", _boxCollider);
}

void Detector::NearBut(bool value) {
    nearBut = value;
    UpdateButtons();
}

void Detector::NearAlly(bool value) {
    nearAlly = value;
    UpdateButtons();
}

void Detector::Start() {
    ClearAll();
    const float range = player() ? player()->playerRange : 40.0f;
    if (_boxCollider) {
        // The centre moves out with the range so that the near face stays 1 ahead of the origin: a
        // range of 40 gives centre 21 and spans z from 1 to 41.
        _boxCollider->SetCenter({0.0f, 3.0f, 1.0f + range * 0.5f});
        _boxCollider->SetSize({50.0f, 30.0f, range});
    }
}

void Detector::OnEnable() {
    if (game()) game()->onStateChange.AddListener([this](Game::States) { ClearAll(); }, this);
}

void Detector::OnDisable() {
    if (game()) game()->onStateChange.RemoveListeners(this);
}

void Detector::ClearAll() {
    opponentsInRange.clear();
    alliesInRange.clear();
    obstaclesInRange.clear();
    nearBut = false;
    nearAlly = false;
}

void Detector::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Opponent")) {
        opponentsInRange.emplace_back(&other.transform());
    } else if (other.CompareTag("Obstacle")) {
        obstaclesInRange.emplace_back(&other.transform());
    } else if (other.CompareTag("Ally")) {
        alliesInRange.emplace_back(&other.transform());
        NearAlly(true);
    } else if (other.CompareTag("CanShoot")) {
        NearBut(true);
    }
}

void Detector::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Opponent")) {
        RemoveOne(opponentsInRange, other.transform());
    } else if (other.CompareTag("Obstacle")) {
        RemoveOne(obstaclesInRange, other.transform());
    } else if (other.CompareTag("Ally")) {
        RemoveOne(alliesInRange, other.transform());
        // Another ally, or another collider of the same one, may still be inside, so the flag
        // follows the list instead of dropping to false.
        NearAlly(!alliesInRange.empty());
    } else if (other.CompareTag("CanShoot")) {
        NearBut(false);
    }
}

Detector::Transforms Detector::OrderList(const Transforms& list) const {
    Transforms ordered;
    // Dead references are dropped first because the comparison below dereferences each entry.
    std::copy_if(list.begin(), list.end(), std::back_inserter(ordered),
                 [](const auto& t) { return bool(t); });
    // Without a player there is no point to measure from, so the live entries keep their order.
    if (!player()) return ordered;
    const auto from = player()->transform().position();
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
        return (a->position() - from).sqrMagnitude() < (b->position() - from).sqrMagnitude();
    });
    return ordered;
}

void Detector::PlayerIsGiant(bool isTrue) {
    transform().SetLocalScale(isTrue ? engine::Vector3{0.5f, 0.5f, 0.5f} : engine::Vector3::one());
}

void Detector::UpdateButtons() {
    if (auto* menu = display()) {
        menu->DisplayMiddleButton(nearBut || nearAlly, nearBut);
    }
}
