/*
 * Drives the ball through a per-frame state function, physics callbacks and tweens that share one
 * body, one collider and a set of flags. Update calls `state`, which watches the distance to the
 * player and is empty during a pipe ride, while FixedUpdate spins the mesh and drifts the ball
 * into the player's lane. Shoot starts a wind-up whose completion runs Release, where the kick is
 * applied. Boom launches the final shot, and the contact callbacks then end it as a failure or as
 * a goal in But. InitBall must run before a level is replayed, because it clears the flags that
 * these endings leave set.
 */
#include "Src/Scripts/Ball.h"

#include <algorithm>
#include <string>

#include "Effects/MeshRenderer.h"
#include "Effects/ParticleSystem.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"
#include "Physics/RigidbodyTweens.h"
#include "Src/Scripts/Ally.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/ExplosionDetector.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Net.h"
#include "Src/Scripts/Opponent.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/Player.h"
#include "Tween/Tweens.h"

ENGINE_COMPONENT(Ball, 0)

namespace {
using engine::Vector3;

constexpr float kNearDistance = 5.0f;
constexpr float kBehindDistance = 2.0f;
// After a kick the ball stays free of steering for this long; a dribble touch uses the shorter
// delay below.
constexpr float kKickDelay = 3.0f;
constexpr float kDribbleDelay = 0.4f;
constexpr float kWindUpSeconds = 0.2f;
constexpr float kWindUpTimeScale = 0.3f;
constexpr float kShotSpeed = 30.0f;
constexpr float kFinalShotSpeed = 30.0f;
constexpr float kSmashSpeed = 50.0f;
constexpr float kBounceBackSpeed = 15.0f;
constexpr int kWallCost = 8;
constexpr int kStylePerTouch = 5;
constexpr int kStylePerPipe = 12;
constexpr float kWinDelay = 1.0f;
constexpr float kMinLength = 0.00001f;

// Normalised, or the zero vector when too short to have a direction.
Vector3 Direction(const Vector3& v) {
    const float length = v.magnitude();
    // The guard avoids dividing by a near-zero length; callers then get no push along that
    // direction.
    return length <= kMinLength ? Vector3::zero() : v / length;
}
}  // namespace

void Ball::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("HeartStream", HeartStream);
    r.Field("_hit", _hit);
    r.Field("ballFire", ballFire);
    r.Field("ballElectric", ballElectric);
    r.Field("ballIce", ballIce);
    r.Field("_Confetti", _Confetti);
    r.Field("_HeartTrail", _HeartTrail);
    r.Field("_Explosion", _Explosion);
    r.Field("_meshBall", _meshBall);
    r.Field("_explosionDetector", _explosionDetector);
    r.Field("ballsSkin", ballsSkin);
    r.Field("currentSkin", currentSkin);
    r.Field("timeToComeBack", timeToComeBack);
}

void Ball::col(engine::Collider* collider) {
    _col = collider;
}
void Ball::Rb(engine::Rigidbody* body) {
    _rb = body;
}

void Ball::Awake() {
    OVBehaviour::Awake();
    // Set before the first Update, which does nothing while `state` is empty.
    state = [this] { defaultMovement(); };
    _rb = GetComponent<engine::Rigidbody>();
    // Fallback collider: SelectSkin replaces it below, but keeps it when skin 0 is missing.
    _col = GetComponentInChildren<engine::Collider>();
    if (!_rb) engine::Debug::LogError("Ball: no Rigidbody on the ball", this);
    SelectSkin(0);
}

void Ball::SelectSkin(int selectedSkinIndex) {
    // A bad index or an empty slot leaves the current skin and its collider as they were.
    if (selectedSkinIndex < 0 || static_cast<size_t>(selectedSkinIndex) >= ballsSkin.size() ||
        !ballsSkin[static_cast<size_t>(selectedSkinIndex)]) {
        engine::Debug::LogError("Ball: no skin object " + std::to_string(selectedSkinIndex), this);
        return;
    }
    // The old skin goes off before the new one comes on, so selecting the same skin twice still
    // ends with it active.
    if (currentSkin) currentSkin->SetActive(false);
    currentSkin = ballsSkin[static_cast<size_t>(selectedSkinIndex)];
    currentSkin->SetActive(true);
    // Pulls, wind-ups and pipe rides switch the collider through _col, so it must follow the
    // active skin.
    _col = currentSkin->GetComponent<engine::Collider>();
}

// ---- Sounds and effects ----

// The pitch is drawn here, after the clip's variant, so a seeded run draws them in a fixed order.
void Ball::Sound(std::string_view name, float volume, float pitchMin, float pitchMax, bool loop) {
    PlaySound(name, volume, engine::Random::Range(pitchMin, pitchMax), loop);
}

engine::GameObject* Ball::Spawn(const engine::Ref<engine::GameObject>& original) const {
    if (!original) return nullptr;
    // The copy starts at the ball but hangs under the level, so it does not travel with the ball.
    return &Instantiate(*original, transform().position(), engine::Quaternion::identity(), levelTransform());
}

engine::GameObject* Ball::Spawn(const engine::Ref<engine::ParticleSystem>& effect) const {
    return effect ? Spawn(engine::Ref<engine::GameObject>(&effect->gameObject())) : nullptr;
}

void Ball::Impulse(const Vector3& impulse) {
    // An impulse changes velocity at once and in inverse proportion to the body's mass, so the
    // kick strengths in this class depend on that mass.
    if (_rb) _rb->AddForce(impulse, engine::ForceMode::Impulse);
}

// ---- Level start ----

void Ball::InitBall() {
    _wall = 0;
    // Parented first, because the local position set next is relative to this parent.
    if (game()) transform().SetParent(&game()->transform());
    transform().SetLocalPosition({0.5f, 0.8f, 2.0f});
    _touchByOpponent = false;
    ShootOffensive(false);
    _but = false;
    // StopBall leaves the body kinematic and Boom switches gravity off; both are undone here.
    if (_rb) {
        _rb->SetUseGravity(true);
        _rb->SetVelocity(Vector3::zero());
        _rb->SetAngularVelocity(Vector3::zero());
        _rb->SetIsKinematic(false);
    }
    _finalShot = false;
    if (_indexSkinBalls == kSkinBomb) {
        // Explode hides the bomb's mesh at the end of a level, so it has to be shown again.
        if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>()) mesh->SetEnabled(true);
    }
}

// ---- Movement ----

void Ball::Update() {
    if (state) state();
}

void Ball::defaultMovement() {
    Player* thePlayer = player();
    if (!thePlayer) return;
    const Vector3 here = transform().position();
    const Vector3 playerAt = thePlayer->transform().position();
    if (auto* menu = display()) {
        // Squared lengths are compared to avoid a square root: the ball is near below 25, which is
        // 5 units.
        menu->BallNear((playerAt - here).sqrMagnitude() < kNearDistance * kNearDistance);
    }
    Ball* playersBall = thePlayer->ball.get();
    // Running goes along +z. With the player at z 10, a ball below z 8 is behind: after an
    // opponent's touch this loses the run unless the player is a giant or shielded; otherwise the
    // ball is pulled back.
    if (here.z < playerAt.z - kBehindDistance) {
        if (_touchByOpponent && !thePlayer->IsGiant() && !thePlayer->IsShield()) {
            if (game() && game()->state() == Game::States::Playing) thePlayer->LoosePlayer(true);
        } else if (playersBall) {
            playersBall->BallTooFarBack();
        }
    } else if (here.z > playerAt.z + thePlayer->playerRange && !shootPlayer && !_finalShot && !_but &&
               !shootOffensive && playersBall) {
        // Reached when the ball outruns playerRange by itself; shots and goals are excluded above,
        // since those are meant to leave the player.
        playersBall->BallTooFarForward();
    }
    // Ends the free flight after a kick or touch. A kick at time 10 with a delay of 3 hands the
    // ball back to steering after time 13, and from then on opponent contacts no longer count as
    // hits by a shot. A pass in progress holds this off until the ally receives it.
    if (engine::Time::time() > timeShootDelay + timeDelay && !approachPlayer && !thePlayer->IsPassing()) {
        shootPlayer = false;
        approachPlayer = true;
        if (_explosionDetector) _explosionDetector->gameObject().SetActive(false);
    }
}

void Ball::FixedUpdate() {
    const Player* thePlayer = player();
    // Steering stops once the final shot flies or a goal is scored, so it can't bend the ball's
    // path.
    if (!thePlayer || !game() || game()->state() != Game::States::Playing || _but || _finalShot ||
        thePlayer->IsJuggling())
        return;
    RotationBall();
    if (approachPlayer) ApproachPlayer();
}

void Ball::RotationBall() {
    if (!_rb || !_meshBall) return;
    const Vector3 velocity = _rb->velocity();
    // Velocity is added as degrees per physics step, so a forward speed of 6 turns the mesh by 6
    // degrees each step. Sideways speed turns it about z and forward speed about x.
    _rotZ += velocity.x;
    _rotX += velocity.z;
    _rotY = 0.0f;
    _meshBall->SetEulerAngles({_rotX, _rotY, _rotZ});
}

void Ball::ApproachPlayer() {
    Vector3 at = transform().position();
    // Closes a fraction of the sideways gap per step: a delta of 0.02 gives 0.06, so a gap of 1
    // shrinks to 0.94. The clamp keeps a long step from overshooting the player. FixedUpdate has
    // already checked that the player exists.
    const float step = std::clamp(3.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    at.x += (player()->transform().position().x - at.x) * step;
    transform().SetPosition(at);
}

void Ball::BallTooFarBack() {
    Player* thePlayer = player();
    // Called again on each frame the ball stays behind, so ballComingBack keeps a second tween
    // from starting over the first.
    if (ballComingBack || !thePlayer || thePlayer->IsPassing() || thePlayer->IsLose()) return;
    ballComingBack = true;
    // With the collider off, the ball passes through opponents and obstacles on its way back.
    if (_col) _col->SetEnabled(false);
    const Vector3 target = thePlayer->transform().position() + Vector3{0.0f, 0.5f, _offsetBall};
    // The target is fixed when the pull starts. With the default timeToComeBack of 1 the move
    // takes 0.25 seconds.
    engine::Tweens::Move(transform(), target, 0.25f * timeToComeBack)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            if (_col) _col->SetEnabled(true);
            // The flag outlives the move by a further delay, which gives the ball time to settle
            // before either pull may start again.
            InvokeCallback(1.0f, [this] { ballComingBack = false; });
        });
}

void Ball::BallTooFarForward() {
    Player* thePlayer = player();
    // A stolen ball is not pulled back from ahead; it must be able to fall behind the player,
    // which is how the run is lost.
    if (_touchByOpponent || !game() || game()->state() != Game::States::Playing || !thePlayer ||
        thePlayer->IsPassing() || ballComingBack)
        return;
    ballComingBack = true;
    if (_col) _col->SetEnabled(false);
    if (_rb) _rb->SetVelocity(_rb->velocity() * 0.5f);
    // Aims where the player will be when the tween ends. At a maxSpeed of 10 and a timeToComeBack
    // of 1 the target lies 13 ahead, which is 3 ahead of a player who keeps that speed.
    const Vector3 target = thePlayer->transform().position() +
                           Vector3{0.0f, 0.5f, _offsetBall + thePlayer->maxSpeed * timeToComeBack};
    engine::Tweens::Move(transform(), target, timeToComeBack)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            if (_col) _col->SetEnabled(true);
            ballComingBack = false;
        });
}

void Ball::DribblingBall(bool isPlayer) {
    // This also shortens a running shot: its remaining window becomes 0.4 seconds from this touch.
    timeDelay = kDribbleDelay;
    if (_indexSkinBalls == kSkinPig) PlayVariant("Pig", 4, 1.0f);
    Sound("SoccerDribbling", 1.0f, 0.8f, 1.2f);
    const Vector3 playerAt = player() ? player()->transform().position() : transform().position();
    const Vector3 d = Direction(transform().position() - playerAt);
    // Only the sideways part follows the contact direction; lift and forward push are fixed. With
    // d.x at 0.6 the player's touch gives (3, 1, 6), while an opponent's touch sends the ball back
    // with -7.
    Impulse(isPlayer ? Vector3{d.x * 5.0f, 1.0f, 6.0f} : Vector3{d.x * 5.0f, 1.0f, -7.0f});
    approachPlayer = false;
    timeShootDelay = engine::Time::time();
}

// ---- Kicks ----

void Ball::Shoot(TypeShoot type, engine::Transform* pos) {
    Player* thePlayer = player();
    if (!thePlayer) return;
    timeDelay = kKickDelay;
    // Restarts the free-flight timer that defaultMovement checks; approachPlayer must be false
    // too, or the timer would never be looked at.
    timeShootDelay = engine::Time::time();
    approachPlayer = false;
    if (game()) game()->SlowMotion(kWindUpTimeScale);
    // Marks opponent contacts as hits by a shot instead of steals until the timer runs out.
    shootPlayer = true;
    if (_explosionDetector) _explosionDetector->gameObject().SetActive(true);
    // Nothing can touch the ball during the wind-up; Release switches the collider on again.
    if (_col) _col->SetEnabled(false);
    // Read when the kick starts, so the strength holds even if the electric power ends during the
    // wind-up.
    const float multiplier = thePlayer->IsElectric() ? 2.0f : 1.0f;
    if (auto* menu = display()) menu->HideAllButtons(true);
    // The callback runs later, so it keeps a Ref in place of the raw pointer, and Release tests it
    // before reading a position.
    engine::Ref<engine::Transform> target(pos);
    engine::Tweens::Move(transform(), thePlayer->transform().position() + Vector3{0.0f, 0.5f, 3.0f},
                         kWindUpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, type, target, multiplier] { Release(type, target, multiplier); });
}

void Ball::Release(TypeShoot type, const engine::Ref<engine::Transform>& pos, float multiplier) {
    Player* thePlayer = player();
    // The buttons, collider and time scale changed by Shoot are restored before the player check,
    // so they come back even without a player.
    if (auto* menu = display()) menu->HideAllButtons(false);
    // Starting from rest makes the kick's result independent of the speed the ball had before.
    if (_rb) _rb->SetVelocity(Vector3::zero());
    if (_col) _col->SetEnabled(true);
    if (game()) game()->SlowMotion(1.0f);
    PlaySound(Variant("Soccerball", 4), 3.0f);
    engine::Trace::Line(
        "ball", "kick " + std::string(engine::EnumNames<TypeShoot>::names[static_cast<size_t>(type)]));
    if (!thePlayer) return;
    // Points from the player to the ball, which the wind-up has just placed in front of where the
    // player stood.
    const Vector3 d = Direction(transform().position() - thePlayer->transform().position());
    switch (type) {
        case TypeShoot::Pass:
            // While passing, the ball is neither pulled back nor handed back to steering;
            // AllyContact clears the flag.
            thePlayer->IsPassing(true);
            if (cam()) cam()->CamPass();
            if (_rb && pos)
                engine::RigidbodyTweens::Jump(*_rb, pos->position(), 3.0f, 1, 1.0f)
                    .SetEase(engine::Ease::Linear);
            if (_meshBall) {
                engine::Tweens::Rotate(*_meshBall, {360.0f, 0.0f, 0.0f}, 1.0f,
                                       engine::RotateMode::FastBeyond360)
                    .SetRelative();
            }
            break;
        case TypeShoot::Lob:
            Impulse({d.x * 5.0f, 12.0f, d.z * 8.0f});
            break;
        case TypeShoot::Shoot:
            if (pos) {
                ShootOffensive(true);
                const Vector3 t = Direction(pos->position() - transform().position());
                const float speed = kShotSpeed * multiplier;
                // A ball above 2 follows the full line to the target plus a lift of 5; a lower one
                // keeps only the ground direction and gets a fixed lift. For t of (0, -0.6, 0.8)
                // and speed 30 this gives (0, -13, 24) when high and (0, 5, 24) when low.
                Impulse(transform().localPosition().y > 2.0f ? t * speed + Vector3{0.0f, 5.0f, 0.0f}
                                                             : Vector3{t.x * speed, 5.0f, t.z * speed});
            } else if (thePlayer->detector && thePlayer->detector->nearBut) {
                // Without a target but near the goal, the shot keeps its full strength and goes
                // along the line from player to ball.
                ShootOffensive(true);
                Impulse({d.x * kShotSpeed * multiplier, 5.0f, d.z * kShotSpeed * multiplier});
            } else {
                // With neither target nor goal the kick is soft, is not marked offensive and
                // ignores the electric multiplier.
                Impulse({d.x * 5.0f, 5.0f, d.z * 10.0f});
            }
            break;
    }
}

void Ball::ShootOffensive(bool isActive) {
    shootOffensive = isActive;
    const Player* thePlayer = player();
    const bool electric = thePlayer && thePlayer->IsElectric();
    const bool ice = thePlayer && thePlayer->IsIce();
    // Love, electric and ice are tested separately, so two of them can show their effects
    // together; fire is the fallback when none applies.
    if (love) {
        if (isActive) Sound("LoveShoot", 0.5f, 0.9f, 1.1f);
        ShowEffect(_HeartTrail, isActive);
    }
    if (electric) {
        if (isActive) Sound("ShootLightning", 1.0f, 0.9f, 1.1f);
        ShowEffect(ballElectric, isActive);
    }
    if (ice) {
        if (isActive) Sound("ShootIce", 1.0f, 0.9f, 1.1f);
        ShowEffect(ballIce, isActive);
    }
    if (!electric && !ice && !love) ShowEffect(ballFire, isActive);
}

void Ball::ShockBounce() {
    Impulse({0.0f, 10.0f, 0.0f});
    // Clears the steal, so a ball that now drops behind is pulled back and does not lose the run.
    _touchByOpponent = false;
}

void Ball::StopBall() {
    if (_rb) _rb->SetVelocity(Vector3::zero());
    // A running pull or wind-up moves the transform directly, so zeroing the velocity alone would
    // not stop it.
    engine::Tweens::Kill(transform());
    if (_rb) _rb->SetIsKinematic(true);
    if (player()) player()->LoosePlayer(false);
}

void Ball::pipeMovement(engine::Transform* pipeParent, float timeToPass) {
    // The pipe's children are its path points, so a pipe without children is ignored and nothing
    // is switched off.
    if (!pipeParent || pipeParent->childCount() == 0) return;
    if (auto* menu = display()) menu->HideAllButtons(true);
    // Without a state the distance checks pause, so the ride can neither lose the run nor trigger
    // a pull.
    state = nullptr;
    if (_col) _col->SetEnabled(false);
    approachPlayer = false;
    if (_rb) _rb->SetIsKinematic(true);
    std::vector<Vector3> path{pipeParent->position()};
    for (auto* child : pipeParent->GetComponentsInChildren<engine::Transform>()) {
        // The search returns the parent as well, which already opens the path and must not appear
        // twice.
        if (child != pipeParent) path.push_back(child->position());
    }
    engine::Tweens::Move(transform(), pipeParent->position(), 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, path = std::move(path), timeToPass] {
            engine::Tweens::ShakeRotation(transform(), 0.5f, 180.0f, 20, 90.0f, true)
                .OnComplete([this, path, timeToPass] {
                    Sound("Pipe", 1.0f, 0.8f, 1.2f);
                    Sound("Air1", 1.0f, 0.8f, 1.2f, true);
                    // Ends the looping air sound shortly before the exit: for a ride of 2 seconds,
                    // at 1.6 seconds.
                    InvokeCallback(0.8f * timeToPass, [this] {
                        if (auto* sound = ovManager() ? ovManager()->soundManager.get() : nullptr)
                            sound->StopEffect("Air1");
                        Sound("Pipe", 1.0f, 0.8f, 1.2f);
                    });
                    engine::Tweens::Path(transform(), path, timeToPass).OnComplete([this] {
                        auto* menu = display();
                        if (menu) menu->ChangePointStyle(kStylePerPipe);
                        // The body must leave kinematic mode before the upward velocity below is
                        // set, because a kinematic body does not move by velocity.
                        if (_rb) _rb->SetIsKinematic(false);
                        if (menu) menu->HideAllButtons(false);
                        if (_col) _col->SetEnabled(true);
                        approachPlayer = true;
                        if (_rb) _rb->SetVelocity({0.0f, 2.0f, 0.0f});
                        // Resumes the distance checks last, when body and collider work again.
                        state = [this] { defaultMovement(); };
                    });
                });
        });
}

// ---- Contacts ----

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag("Player")) {
        DribblingBall(true);
        _touchByOpponent = false;
    }
    if (other.CompareTag("Opponent")) OpponentContact(other);
    if (other.CompareTag("Ally")) AllyContact(collision);
    // Runs for any tag, since the final shot fails on whatever it hits other than a net.
    FinalShotContact(other);
    // A shot that lands more than 5 units from the player is over, so its effect goes off; closer
    // bounces keep it.
    if ((other.CompareTag("Floor") || other.CompareTag("Obstacle")) && player() &&
        (transform().position() - player()->transform().position()).sqrMagnitude() >
            kNearDistance * kNearDistance)
        ShootOffensive(false);
}

void Ball::OpponentContact(engine::GameObject& other) {
    Player* thePlayer = player();
    if (!thePlayer) return;
    auto* opponent = other.GetComponent<Opponent>();
    auto* menu = display();
    // Dribbling through an opponent earns style points and pushes him away; it also prevents the
    // steal further down.
    if (thePlayer->IsDribbling()) {
        if (opponent) opponent->Pushback(10);
        if (menu) menu->ChangePointStyle(kStylePerTouch);
    }
    if (shootPlayer) {
        // Love takes precedence: the opponent falls in love and neither explosions nor knock-downs
        // apply.
        if (love) {
            if (opponent) opponent->FallInLove();
        } else if (shootOffensive || niceShot) {
            if (thePlayer->IsElectric()) {
                if (_explosionDetector) _explosionDetector->ExplosionElectric();
                if (opponent) opponent->FallCharacter(2.0f);
            }
            if (thePlayer->IsIce() && _explosionDetector) _explosionDetector->ExplosionIce();
            // The plain knock-down applies only without powers. Electric has its own longer fall
            // above, and ice relies on the explosion.
            if (!thePlayer->IsElectric() && !thePlayer->IsIce() && opponent) opponent->FallCharacter(1.0f);
            DribblingBall(false);
        }
        ShootOffensive(false);
        _touchByOpponent = false;
    } else {
        if (!thePlayer->IsDribbling()) {
            if (!_touchByOpponent) engine::Trace::Line("ball", "stolen");
            // From now on the run is lost when the ball drops more than 2 behind the player,
            // unless he touches it first or is protected.
            _touchByOpponent = true;
        }
        DribblingBall(false);
    }
}

void Ball::AllyContact(const engine::Collision& collision) {
    Player* thePlayer = player();
    auto* ally = collision.gameObject->GetComponent<Ally>();
    if (!thePlayer || !ally) return;
    if (cam()) cam()->CamInit();
    if (auto* menu = display()) menu->ChangePointStyle(kStylePerTouch);
    // The two bodies are about to trade places, so their colliders must not push each other apart.
    if (collision.collider && thePlayer->Col())
        engine::PhysicsWorld::current().IgnoreCollision(*collision.collider, *thePlayer->Col());
    // Both positions are read before either is written; otherwise the second move would use the
    // first one's result. The player goes on from the ally's spot.
    const Vector3 playerWas = thePlayer->transform().position();
    const Vector3 allyWas = ally->transform().position();
    thePlayer->transform().SetPosition(allyWas);
    ally->transform().SetPosition(playerWas);
    ally->transform().SetRotation(engine::Quaternion::identity());
    engine::Trace::Line("ball", "pass received");
    thePlayer->CalibratePositionAlly(allyWas.x);
    ally->DontMove();
    // Ends the jump tween that Release started on the body, so it no longer competes with the pull
    // below.
    if (_rb) engine::Tweens::Kill(*_rb, true);
    // Must come before the pull, because BallTooFarBack returns at once while the player is
    // passing.
    thePlayer->IsPassing(false);
    BallTooFarBack();
}

void Ball::FinalShotContact(const engine::GameObject& other) {
    const bool net = other.CompareTag("Net");
    if (_finalShot && !net && !_but) {
        engine::Tweens::Kill(transform());
        ShootOffensive(false);
        // Cleared so that further contacts of the same ball don't report the failure again.
        _finalShot = false;
        if (_rb) {
            _rb->SetIsKinematic(false);
            _rb->SetUseGravity(true);
        }
        engine::Trace::Line("shot", "failed on " + other.name());
        if (player()) player()->FailedShot();
    } else if (net && !(game() && game()->ABGaugeStyle() && shootOffensive)) {
        // The spin in the net is skipped for an offensive shot in gauge mode, because that ball
        // has to fly on through the net.
        TouchNet();
    }
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    // The flag makes a goal count once, however many net triggers the ball enters.
    if (other.CompareTag("Net") && !_but) But();
    if (other.CompareTag("Wall")) TouchWall(other.gameObject());
}

// ---- The end of a level ----

void Ball::Boom() {
    PlaySound(Variant("Soccerball", 4), 3.0f);
    PlayVariant("ShootMan", 5, 1.0f);
    if (niceShot) {
        Sound("NiceShot", 1.0f, 0.8f, 1.2f);
        // Marks the shot offensive, which But later needs to choose the net smash.
        ShootOffensive(true);
    }
    Game* controller = game();
    if (controller && controller->mapMain && player())
        controller->mapMain->PlacementAim(player()->transform().localPosition().x);
    // Without a game the target is the ball's own place, which gives a zero direction and no
    // speed.
    Vector3 target = transform().position();
    // With a goalkeeper the shot goes to the chosen slot; an index past the list or an empty slot
    // falls back to the aim point.
    if (controller && controller->AbGoalKeeper() && controller->net &&
        static_cast<size_t>(shootPos) < controller->net->posShoots.size() &&
        controller->net->posShoots[static_cast<size_t>(shootPos)]) {
        target = controller->net->posShoots[static_cast<size_t>(shootPos)]->position();
    } else if (controller) {
        target = controller->AimPosition();
    }
    if (_rb) {
        _rb->SetVelocity(Direction(target - transform().position()) * kFinalShotSpeed);
        // Without gravity the ball keeps a straight line to the target.
        _rb->SetUseGravity(false);
    }
    Spawn(_hit);
    if (cam()) cam()->CamFollowBall();
    engine::Trace::Line("shot", shootOffensive ? "final offensive" : "final plain");
    niceShot = false;
    // From here steering is off and the next solid contact decides the shot.
    _finalShot = true;
}

void Ball::But() {
    // Set first, so later contacts and the steering already see a scored goal.
    _but = true;
    Game* controller = game();
    if (auto* menu = display()) menu->Reset();
    if (controller) controller->SlowMotion(1.0f);
    if (_Confetti) {
        Instantiate(_Confetti->gameObject(), transform().position(),
                    engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f), levelTransform());
    }
    if (_indexSkinBalls == kSkinDisco) PlayVariant("DiscoSound", 3, 1.0f);
    if (_indexSkinBalls == kSkinPig) PlayVariant("Pig", 4, 0.5f);
    PlaySound("But", 1.0f);
    Sound("PublicEnjoyLittle", 1.0f, 0.8f, 1.2f);
    engine::Trace::Line("goal", shootOffensive && _finalShot ? "smash" : "scored");
    MapMain* stadium = controller ? controller->mapMain.get() : nullptr;
    // The smash needs gauge mode and an offensive final shot. No win is scheduled here: the ball
    // flies on, and the wall that holds it calls Win.
    if (controller && controller->ABGaugeStyle() && shootOffensive && _finalShot) {
        if (_rb) _rb->SetVelocity({0.0f, 0.0f, kSmashSpeed});
        if (stadium && stadium->Net) {
            stadium->Net->SetActive(false);
            if (stadium->FractureWall) {
                Destroy(&Instantiate(*stadium->FractureWall, stadium->Net->transform().position(),
                                     engine::Quaternion::identity(), levelTransform()),
                        1.0f);
            }
        }
        if (stadium && stadium->NetCollision) stadium->NetCollision->SetActive(false);
        const int paid = display() ? display()->pointStyle() / kWallCost : 0;
        engine::Trace::Line("net", "smash walls " + std::to_string(paid));
        if (cam()) cam()->CamDestroyWall();
    } else {
        if (_indexSkinBalls == kSkinBomb) Explode();
        InvokeCallback(kWinDelay, [] { Game::Win(); });
    }
    // Cleared last, because the trace and the smash test above still read it.
    _finalShot = false;
}

void Ball::TouchWall(engine::GameObject& wall) {
    auto* menu = display();
    // Each broken wall costs 8 style points: a ball arriving with 20 breaks two, leaving 4, and
    // the third holds. A missing menu counts as too few points.
    if (!menu || menu->pointStyle() < kWallCost) {
        if (_rb) {
            _rb->SetIsKinematic(false);
            _rb->SetUseGravity(true);
            _rb->SetVelocity({0.0f, 0.0f, -kBounceBackSpeed});
        }
        PlayVariant("Soccerball", 4, 1.0f);
        ShootOffensive(false);
        if (_indexSkinBalls == kSkinBomb) Explode();
        engine::Trace::Line("wall", "holds " + wall.name());
        // A wall that holds still ends the level as a win, because the goal has been scored
        // before.
        InvokeCallback(kWinDelay, [] { Game::Win(); });
        return;
    }
    wall.SetActive(false);
    menu->ChangePointStyle(-kWallCost);
    if (cam()) cam()->CamShake(0.2f, 5.0f);
    MapMain* stadium = game() ? game()->mapMain.get() : nullptr;
    if (stadium) {
        Spawn(stadium->FractureWall);
        Spawn(stadium->Sphere);
    }
    // The pitch climbs with each wall broken since InitBall: 1.0, 1.1, 1.2 and so on.
    PlaySound("Combo", 1.0f, 1.0f + static_cast<float>(_wall) / 10.0f);
    _wall += 1;
    Sound("WallBreak", 1.0f, 0.8f, 1.2f);
    engine::Trace::Line("wall", "break " + std::to_string(_wall));
}

void Ball::TouchNet() {
    if (_rb) {
        // Held kinematic so physics doesn't disturb the spin; four turns of 0.2 seconds later the
        // ball drops under gravity.
        _rb->SetIsKinematic(true);
        _rb->SetUseGravity(false);
    }
    transform().SetRotation(engine::Quaternion::identity());
    engine::Tweens::Rotate(transform(), {360.0f, 0.0f, 0.0f}, 0.2f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(4, engine::LoopType::Restart)
        .OnComplete([this] {
            if (_rb) {
                _rb->SetIsKinematic(false);
                _rb->SetUseGravity(true);
            }
        });
}

void Ball::Explode() {
    Spawn(_Explosion);
    // Only the mesh is hidden; the ball object stays active so its delayed callbacks can still
    // run.
    if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>()) mesh->SetEnabled(false);
    Sound("Explosion", 1.0f, 0.8f, 1.2f);
}
