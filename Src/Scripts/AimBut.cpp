/*
 * Turns a press of the aim button into the final shot: it asks for slow motion, lets the player
 * shoot, hides the button and has the map place its aim at the angle Aim has at that moment. A
 * missing game, player, map or Aim skips the steps that need it.
 */
#include "Src/Scripts/AimBut.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Player/Player.h"
#include "UI/Button.h"
#include "UI/RectTransform.h"

ENGINE_COMPONENT(AimBut, 0)

void AimBut::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("Aim", Aim);
    r.Field("bButtonNewStep", bButtonNewStep);
}

void AimBut::Start() {
    if (bButtonNewStep) {
        bButtonNewStep->onClick.AddListener([this] { NewStep(); }, this);
    } else {
        engine::Debug::LogError("AimBut: no aim button (bButtonNewStep) set", this);
    }
}

void AimBut::NewStep() {
    if (game()) game()->SlowMotion(1.0f);
    if (player()) player()->FinalShoot();
    // Hidden so that the shot cannot be repeated while the button is away. The reference needs no
    // check, as Start wires this method only when the button is set.
    bButtonNewStep->gameObject().SetActive(false);
    if (game() && game()->mapMain && Aim)
        game()->mapMain->PlacementAim(Aim->transform().localEulerAngles().z);
}
