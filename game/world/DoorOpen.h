#pragma once
// An automatic door: its trigger volume counts the bodies inside; while someone is in, the leaves
// open (sliding apart or swinging), and once shut and empty the door leaves the world manager's list
// of moving doors. The world manager steps every listed door once per frame through DoorAnime. An
// occlusion portal on the door object opens as someone comes in and shuts once the door is shut.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/OcclusionPortal.h"

namespace game {

class DoorOpen : public engine::Component {
    KV_COMPONENT(DoorOpen, engine::Component)
public:
    enum class OpenType { Rotate, Slide };

    static constexpr int MaxBuffer = 10;
    // Frames fully open after which the presence check runs (sliding, swinging).
    static constexpr int kSlideCheckFrames = 200;
    static constexpr int kRotateCheckFrames = 400;
    static constexpr float kPresenceRadius = 2;

    static void Reflect(engine::Reflector<DoorOpen>& r);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // One frame of leaf motion; unregisters the door once it is shut with nobody inside.
    void DoorAnime();
    // Stops holding the door open.
    void DoorClose();
    // Looks for bodies near the door; with none, the door is told to close. True when one was found.
    bool DoorHitObjCheck();
    // Shuts the door at once (the next step snaps the leaves).
    void DoorCloseInstant();

    bool ScriptAnimationON = true;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> DoorL;
    engine::Ref<engine::GameObject> DoorR;
    engine::Vec3 PosOriginalL{0, 0, 0};
    engine::Vec3 PosOriginalR{0, 0, 0};
    engine::Vec3 RotateOriginalL{0, 0, 0};
    engine::Vec3 RotateOriginalR{0, 0, 0};
    OpenType openType = OpenType::Slide;
    // Axis of the motion: 0 x, 1 y, 2 z.
    int moveXYZ = 0;
    float RotateLimit = 95;
    float SlideLimit = 1;
    // Units per second when sliding; x 200 degrees per second when swinging.
    float Speed = 1.6f;
    std::array<float, 3> Slide{0, 0, 0};
    std::array<float, 3> Rotate{0, 0, 0};
    int HitCnt = 0;
    bool Open = false;
    // The portal on the door object, if any (taken when the door is made).
    engine::Ref<engine::OcclusionPortal> m_OcclusionPortal;
    int OpenedWaitCnt = 0;

    // Leaves of a door or gate placed by its opening: sliding leaves part along the axis (the right
    // one the other way), swinging leaves turn in mirror.
    struct Leaves {
        engine::GameObject* left;
        engine::GameObject* right;
        engine::Vec3 posL, posR, rotL, rotR;
    };
    // A leaf's last turn: the angles it was given and the rotation they made.
    struct LeafTurn {
        bool made = false;
        engine::Vec3 angles{0, 0, 0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    // The rotation math::Euler(angles) makes, to the bit. A leaf turned about one axis only (the
    // other two angles zero) is worked from that angle's sine and cosine alone: the other two turns
    // and the products with them leave exactly the one axis's rotation, with +0 on the other axes.
    static engine::Quat LeafRotation(const engine::Vec3& angles);
    // Without turns every leaf is placed. With them (a door whose opening stands still passes its
    // last turns) a leaf already where its opening puts it is left alone, and the turns are kept.
    static void PlaceLeaves(const Leaves& leaves, bool sliding, const std::array<float, 3>& slide,
                            const std::array<float, 3>& rotate, std::array<LeafTurn, 2>* turns = nullptr);

private:
    static bool Opens(const engine::Collider& other);
    int Axis() const;
    void StepSlide(int a, float dt);
    void StepRotate(int a, float dt);

    std::array<LeafTurn, 2> turns_{};
};

}  // namespace game
