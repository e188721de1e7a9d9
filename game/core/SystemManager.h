#pragma once
// The world manager of the main scene: the game clock and calendar, the player's place, the frame slot
// counter, the time-of-day sky and light, the main music, the area visibility flags and the door list,
// and the references to the player's body, the camera, the HUD panels and the touch controls.
//
// The per-frame step and the set-up live in SystemManager.cpp; the sky, the music and the area
// visibility each have their own source file (SystemManagerSky.cpp, SystemManagerMusic.cpp,
// SystemManagerAreas.cpp). Operations of the later HUD, talk, money and popularity work appear here in
// their least form; that work completes them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Light.h"
#include "game/conversation/SentakuManager.h"

namespace engine {
class Camera;
class EventSystem;
class Image;
class Material;
class SkinnedMeshRenderer;
class Text;
class TouchButton;
}  // namespace engine

namespace game {

namespace Yuremono {
class YureManager;
}
namespace Fennick {
class SpringManager;
}

class CharacterStatus;
class DoorOpen;
class ShoppingTrigger;
class VehicleCameraController;
class VehicleController;

namespace PlayerRig {
class AnimatorMonitor;
class CameraController;
class Inventory;
class RigidbodyCharacterController;
namespace Abilities {
class Fly;
}
}  // namespace PlayerRig

class SystemManager : public engine::Component {
    KV_COMPONENT(SystemManager, engine::Component)
public:
    enum class PlaceID {
        None,
        SchoolOut,
        SchoolIn,
        SchoolGym,
        SchoolClub,
        SchoolGround,
        SchoolBaseBall,
        Yuhodo,
        Jutaku,
        Yuenchi
    };
    enum class BGM_MainID {
        None,
        main_Morning,
        main_Afternoon,
        main_AfterShool,
        main4,
        main5,
        Yuenchi,
        Battle1,
        BattleUFO
    };

    // A holder of one list of scene objects (per playable body: its enemies in battle, its lovers).
    struct ValueList {
        ValueList() = default;
        explicit ValueList(std::vector<engine::Ref<engine::GameObject>> list) : List(std::move(list)) {}
        static void Reflect(engine::RecordReflector<ValueList>& r);
        std::vector<engine::Ref<engine::GameObject>> List;
    };

    static constexpr int kCharaCount = 6;
    static constexpr int kMaxCharacter = 150;
    static constexpr int kSlotCount = 31;  // FrameCnt runs 0..30
    static constexpr float kDaySeconds = 86400;
    static constexpr float kStartTime = 26500;
    static constexpr int kDoorSlots = 20;
    static constexpr int kChatSlots = 10;
    static constexpr int kSkinnedSlots = 20;

    static void Reflect(engine::Reflector<SystemManager>& r);
    static SystemManager* Instance() { return instance.get(); }

    // Creation and start steps, and the per-frame step.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The per-frame work; Update runs it unless the main camera had no third-person camera at start.
    void FrameStep();

    // ---- State and set-up ----
    void GetSkinnedMeshRenderer();
    void SetDragThreshold(int num);
    void SetDragThreshold_Game();
    void SetDragThreshold_ScrollView();
    void ChangeFPS();
    void PopCalcBegin();
    void OnLowMemory();
    // The world scene's own statics back to their first values (a world entered again after a return
    // to the title); settings-like statics (DisplayDistance, FPS_Limit, NowFPS) keep theirs.
    static void ResetWorldStatics();

    // ---- Main loop ----
    // The place of a position by the place boxes (strict bounds, first match wins); stores it in mx/my/mz.
    PlaceID NowPlace(float x, float y, float z);
    PlaceID NowPlace(const engine::Vec3& p) { return NowPlace(p.x, p.y, p.z); }
    bool isMidnight() const;
    void NextTime();
    // Sets the calendar to a day restored from a save: its weekday follows, and it counts as no change
    // of weekday.
    void RestoreDay(int d);
    void AItime_UpdateFlagON();
    std::string GetWeekStr(int) const { return {}; }
    void EventShowCheck();
    void FPS_Visible(bool bl);
    // Rebuilds the clock line into TimeStr and the clock text (no allocation once warmed up).
    void BuildClockLine();
    // The distance penalty step (one step per frame towards -20 below 10 fps, towards 0 at 11 or more).
    static void StepFpsMinusDistance();

    // ---- Least forms of the HUD, talk, money and popularity operations ----
    void ShowGameSetting();
    void ShowTalk();
    void HideTalk();
    void HideSentakusi();
    void SousaCanvasActive(bool on);
    void Touch_ChangeButtonVisible_Adventure();
    void StartScreenShot();
    void ResetAbilityIndicatorShare();
    void Touch_LookJoySickONOFF(bool on);
    void HairPhysicsONOFF(bool on);

    // ---- Touch controls and the operation canvas (SystemManagerControls.cpp) ----
    // The button sets by the player's state; Adventure, Touch_LookJoySickONOFF and HairPhysicsONOFF
    // above belong to this group too.
    void Touch_ChangeButtonVisible_Swim();
    void Touch_ChangeButtonVisible_Dive();
    void Touch_ChangeButtonVisible_Car();
    void Touch_HideButtonOnDie();
    void Touch_ChangeButtonVisible_Buy(bool on);
    void Touch_ChangeButtonVisible_Camera(bool on);
    // The look stick shows when on and the stick is chosen, the trackpad when on and it is not.
    void Touch_LookActive(bool on);
    // The look speed: the scales of the axes "Mouse X" and "Mouse Y", kept in the game settings.
    void CameraSpeedSet(float X, float Y);
    void ShowTouchCanvas(bool on);
    // Puts twelve HUD controls back at their home positions.
    void Touch_SousaBugReset();
    static void ReflectControls(engine::Reflector<SystemManager>& r);
    engine::Ref<engine::GameObject> Touch_ButtonSprint;
    // The sway-bone and spring-bone managers; each registers itself when it is created.
    static inline std::vector<engine::Ref<Yuremono::YureManager>> YureManagers;
    static inline std::vector<engine::Ref<Fennick::SpringManager>> SpringManagers;

    // ---- HUD widgets and world-manager utilities (SystemManagerHud.cpp) ----
    void ShowCarSpeed(bool on);
    // The update-when-off-screen flag of the played body's skinned meshes, up to the first empty slot.
    void SkinnedMeshRendererVisible(bool on);
    void CharacterUnVisible(engine::GameObject* chara);
    // Whether the last frame's player position lies in the sushi bar.
    bool InSusiya();
    void ResetAll();
    void DebugLog(const std::string& message);
    void DebugLogError(const std::string& message);
    static void ReflectHud(engine::Reflector<SystemManager>& r);

    // ---- Talk, choices and speech bubbles (SystemManagerTalk.cpp) ----
    // ShowTalk, HideTalk, HideSentakusi and SousaCanvasActive above belong to this group too.
    // Opens the general choice panel: the list waits (ChoiceSentakusi -1), the controls freeze and time
    // stops. The stored context is exactly what this opener passes (none clears an earlier one).
    void ShowSentakusi(const std::string& title, const std::vector<std::string>& rows, engine::GameObject* EventChara,
                       engine::GameObject* EventObj, SentakuManager::Sentaku sentakutype);
    // Abandons a waiting list without a pick (a respawn, a scene change): answers 0 and closes it, so
    // that no reader acts on it later.
    void CancelSentakusi();
    // Shows a spoken line (already looked up) in the speaker's bubble with the speaker's name.
    void ChatNewText(engine::GameObject* speaker, const std::string& text, float offsetY, float distance,
                     float ChatVisibleTime, engine::Transform* Ctrm);
    // The name over a speaker's bubble; empty for an ID without a row in the name table.
    std::string ChatName(const CharacterStatus& status, bool japanese) const;
    void SetTalkCnt(float seconds);
    static void ReflectTalk(engine::Reflector<SystemManager>& r);
    // Counts the lists opened, so that a reader can tell its own list from a later one.
    int SentakuOpenCount = 0;
    // For the runner: the time scale (0 while a panel holds the game) and the lines now up in the
    // bubbles as "Name: line", in pool order.
    float TimeScaleNow() const;
    std::vector<std::string> SpeechLines() const;

    // ---- Messages, notices and money (SystemManagerMessages.cpp) ----
    // A line for the message box (held back while a settings panel is shown).
    void MessageAdd(const std::string& text);
    void MessageAddAfterSet(const std::string& text);
    bool isSetMessageAfter() const { return !messtrAfter.empty(); }
    // Adds the seconds to the box's time when now is greater than that time.
    void MessageTimePlus(float now, float seconds);
    void MessageTimePlus(float seconds);
    void MessageProcessTimePlus();
    void CaptionChange(const std::string& text);
    // Queues a banner text (already localised); dropped while the EventNotice setting is off.
    void ShowEventNotice(const std::string& text);
    void ShowEventNoticeInvoke();
    void HideEventNoticeInvoke();
    // The one money operation of every character: the record of chara, or the player's without one;
    // capped at 999 999 999; the till sound with the sound flag, and the player's line when chara is
    // the player's body. FrameCnt = 0 so the clock line shows it on the next frame.
    void MoneyAddPay(int amount, bool sound, engine::GameObject* chara = nullptr);
    static void ReflectMessages(engine::Reflector<SystemManager>& r);

    // ---- Popularity and battle counters (SystemManagerPopularity.cpp) ----
    // PopCalcBegin above belongs to this group too. One step of the popularity count: five positions.
    void PopCalc();
    void PopCalcDelete();
    int GetLoversCnt(bool refresh);
    // Adds or removes an enemy of the played body; without an enemy, prunes the list. Switches the
    // battle music on and off by the count.
    void BattleCntAdd(engine::GameObject* enemy, bool add);
    void EnemysTunnelOFF();
    // The character counted at a position of the popularity count (null for none).
    engine::GameObject* PopCalcCharacter(int position) const;
    static void ReflectPopularity(engine::Reflector<SystemManager>& r);

    // ---- Time of day, music and chimes, area visibility and doors ----
    engine::Color GetLightTimeColor() const;
    engine::Color GetSkyboxTimeColor() const;
    void LightUpDown(const engine::Color& color, float Speed);
    void SkyboxUpDown(const engine::Color& color, float Speed);
    void LightReset(float Speed);
    void SetLightAngle(float x, float y);
    void CarLightON();
    void NightFog();
    void FogOFF() {}
    void RoomLight();
    engine::Routine Lights_NightStart();
    engine::Routine Lights_MidnightStart();
    // Phases by the clock (per clock-line refresh) and the light and sky fades (every frame).
    void TimePhaseCheck();
    void LightFadeStep(float dt);
    // The sky material by the authored name skyboxMaterial_Morning (null when the scene has none).
    engine::Material* SkyboxMaterial();

    void Play_BGM_Main();
    void Play_BGM_Morning();
    void Play_BGM_Afternoon();
    void Play_BGM_AfterSchool();
    void Play_BGM_Yuenchi();
    void Play_BGM_Battle1();
    void Play_BGM_BattleUFO();
    void Play_BGM_TeddyShow();
    void Play_chime();
    void PlayBGM_FromID(int bgmID);
    void BattleCheckBGM();
    void PauseDanceBGM();
    void ResumeDanceBGM();
    // The school chimes by TimeStr (per clock-line refresh).
    void ChimeCheck();

    static void VisibleArea(const std::string& AreaName, int num, bool bl);
    void DoorAnimeObjSet(DoorOpen* door);
    void DoorAnimeObjDestory(DoorOpen* door);
    void DoorAnimeObjNullCheck();
    // Applies the changed visibility flags (per frame) and steps the moving doors (per frame).
    void VisibleFlagsApply();
    void DoorAnimeStep();
    // The visibility flags and goods cursors back to their first values (world scene entered again).
    static void ResetAreaStatics();
    // The visibility flags, goods cursors and door list for get and dump.
    static void ReflectAreas(engine::Reflector<SystemManager>& r);

    // ---- Identity and the player's body ----
    engine::Ref<engine::GameObject> m_Character;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    // Set at start from m_Character and the main camera (not authored).
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_CharacterController;
    engine::Ref<PlayerRig::Inventory> m_CharacterInventory;
    engine::Ref<PlayerRig::AnimatorMonitor> m_CharacterAnimatorMonitor;
    engine::Ref<PlayerRig::Abilities::Fly> m_Fly;
    engine::Ref<PlayerRig::CameraController> m_CameraController;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::GameObject> m_CameraBehind;
    engine::Ref<engine::Light> m_light;
    std::vector<engine::Ref<engine::GameObject>> ChangeCharacter;
    int m_CharaNum = 1;
    // The playable-body number of an object by its name (of the played body without one); 5 for none.
    int GetPlayerNum(const engine::GameObject* obj) const;
    int GetPlayerNum() const { return GetPlayerNum(m_Character.get()); }
    bool ChangeCharaAION = true;
    std::array<std::string, kCharaCount> m_CharacterFileName{};
    std::array<engine::Vec3, kCharaCount> m_CharacterFacePos{};
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_SkinnedMeshRenderers =
        std::vector<engine::Ref<engine::SkinnedMeshRenderer>>(kSkinnedSlots);
    engine::Ref<engine::GameObject> MixamoRagdollBoy;
    engine::Ref<engine::GameObject> MixamoRagdollGirl;
    engine::Ref<engine::GameObject> BlobShadow;
    engine::Ref<engine::GameObject> Particle_AttackSpark1;
    engine::Ref<VehicleController> m_Vehicle;
    std::vector<engine::Ref<VehicleController>> Cars;
    engine::Ref<engine::GameObject> CarObjs;
    engine::Ref<VehicleCameraController> m_VehicleCameracontroller;
    bool DriveModeNow = false;
    engine::Ref<ShoppingTrigger> m_ShoppingTrigger;
    engine::Ref<engine::GameObject> m_ShopCharacter;
    engine::Ref<engine::EventSystem> mEventSystem;
    bool isLowMemory = false;

    // ---- Clock, calendar and slots ----
    float GameTime = kStartTime;
    float GameTimeSpeed = 15;
    // The game's first day (day 0) is a Monday (week 1); week counts from Sunday, 0, to Saturday, 6.
    static constexpr int kFirstWeekday = 1;
    // The most days a game can count, far beyond any play; a stored day above it is damage.
    static constexpr int kMaxDay = 100000;
    // The weekday the clock's roll-over (NextDay) reaches on day d of a game.
    static constexpr int WeekdayOf(int d) { return (kFirstWeekday + d % 7) % 7; }
    int day = 0;
    int week = kFirstWeekday;
    int weekb = kFirstWeekday;
    std::string TimeStr;
    std::string strb;  // the clock line's builder (capacity kept between refreshes)
    int chimeFlag = -1;
    static inline int FrameCnt = 0;
    int MaxCharacter = kMaxCharacter;
    std::array<bool, kMaxCharacter> AItimeUpdate{};
    bool Initialize = false;

    // ---- Place, view and frame rate ----
    PlaceID m_CharaPlace = PlaceID::None;
    float mx = 0, my = 0, mz = 0;
    engine::Vec3 cPos{0};
    float Mx = 0, My = 0, Mz = 0;
    static inline float DisplayDistance = 140;
    static inline int FpsMinusDistance = 0;
    static inline double NowFPS = 10;
    static inline int FPS_Limit = 30;
    bool AutoDistance = true;

    // ---- Talk probe and choice state ----
    float TalkSphereSize = 0.3f;
    float TalkCnt = 0;
    engine::RaycastHit m_RaycastHit;
    uint32_t m_PlayerLayer = 0;
    uint32_t m_RagdollLayer = 0;
    bool isMovingB = true;
    int ChoiceSentakusi = -1;
    bool isWaitingSentaku = false;
    bool isCharacterSitting = false;
    bool isCharacterSat = false;

    // ---- Sky, light and fog ----
    std::string skyboxMaterial_Morning;  // the shared sky material's name; its tint is "_Tint"
    int skyboxID = 0;
    bool SkyBoxChange = false;
    engine::Color SkyBoxChangeColor{0, 0, 0, 1};
    float SkyBoxChangeSpeed = 2;
    bool LightChange = false;
    bool LightChanged = false;
    engine::Color LightChangeColor{0, 0, 0, 1};
    float LightChangeSpeed = 0;
    bool LightRoomON = false;
    bool isMidnightOn = false;
    bool FogBU = false;
    engine::Color SkyboxColor1900 = Rgb(28, 28, 49);
    engine::Color SkyboxColor1800 = Rgb(66, 40, 60);
    engine::Color SkyboxColor1700 = Rgb(127, 60, 70);
    engine::Color SkyboxColor1630 = Rgb(127, 80, 90);
    engine::Color SkyboxColor1600 = Rgb(127, 100, 110);
    engine::Color SkyboxColor0700 = Rgb(127, 131, 135);
    engine::Color ColorLight1900 = Rgb(85, 95, 104);
    engine::Color ColorLight1800 = Rgb(120, 120, 120);
    engine::Color ColorLight1700 = Rgb(200, 123, 124);
    engine::Color ColorLight1630 = Rgb(230, 153, 124);
    engine::Color ColorLight1600 = Rgb(240, 203, 184);
    engine::Color ColorLight0700 = Rgb(240, 233, 214);
    std::vector<engine::Ref<engine::GameObject>> Lights_Night;
    std::vector<engine::Ref<engine::GameObject>> Lights_Midnight;
    engine::Ref<engine::GameObject> YuenchiKanranLight;
    engine::Ref<engine::GameObject> SpotLightShow;
    std::vector<engine::Ref<engine::GameObject>> NavMeshObstacleAfterSchool;

    // ---- Music and battle ----
    BGM_MainID Sound_BGM_MainID = BGM_MainID::None;
    bool BattleMode = false;
    std::array<int, kCharaCount> BattleCnt{};
    std::vector<ValueList> BattleObj = std::vector<ValueList>(kCharaCount);
    std::vector<ValueList> LoverObj = std::vector<ValueList>(kCharaCount);

    // ---- Popularity ----
    bool PopularityCalcFlag = false;
    float PopLike = 0;
    int PopCalcCnt = 0;
    int PopRank = 0;
    int FriendsCnt = 0;
    int LoversCnt = 0;
    static constexpr int LikeAcquaintance = 1;
    static constexpr int LikeFriend = 30;
    static constexpr int LikeCloseFriend = 50;
    static constexpr int LikeLover = 70;

    // ---- HUD, touch controls and messages ----
    engine::Ref<engine::GameObject> Touch_MoveJoyStick, Touch_LookTrackpad, Touch_LookJoyStick, Touch_ButtonFire;
    engine::Ref<engine::TouchButton> TouchButton_ButtonFire;
    engine::Ref<engine::Image> Image_ButtonFire_Base, Image_ButtonFire_Sprite;
    engine::Ref<engine::GameObject> Touch_ButtonZoom, Touch_ButtonJump, Touch_ButtonAction, Touch_ButtonCrouch,
        Touch_ButtonThrow, Touch_ButtonReload, Touch_ButtonJetPack, Touch_ButtonDive, Touch_ButtonTalk,
        Touch_ButtonWeaponR, Touch_ButtonBuy, Touch_ButtonCamera, Touch_WheelControll, Touch_ButtonGasPedal,
        Touch_ButtonBrakePedal, Touch_ButtonSiren, Touch_ButtonHelp, Touch_ButtonWeapon, Touch_ButtonRadar,
        Touch_ButtonTrophy, Touch_ButtonPut, Touch_ButtonItem, Touch_Setting, Touch_CarCameraChange, Touch_CarLight,
        Touch_WaterJet, RigCanvas_RightHandWeapon;
    bool Touch_LookJoyStickON = false;
    engine::Ref<engine::GameObject> m_CanvasSystemSetting, m_CanvasGameSetting, m_CanvasUserController, m_CanvasCommand,
        m_CanvasTalk;
    engine::Ref<engine::Text> m_CanvasTimeText;
    engine::Ref<engine::GameObject> m_CanvasCarSpeed;
    engine::Ref<engine::Text> m_CanvasCarSpeedText;
    engine::Ref<engine::GameObject> m_CanvasScore;
    engine::Ref<engine::Text> m_CanvasScoreText;
    engine::Ref<engine::GameObject> m_Message;
    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<engine::GameObject> m_CanvasEventNotice;
    engine::Ref<engine::Text> m_EventNoticeText;
    engine::Ref<engine::GameObject> m_HealthMonitor, m_AbilityIndicatorTexts;
    engine::Ref<engine::Text> AbilityIndicatorShare;
    engine::Ref<engine::GameObject> ChatFukidasiBase;
    std::vector<engine::Ref<engine::GameObject>> chatUI = std::vector<engine::Ref<engine::GameObject>>(kChatSlots);
    float mesTime = 0;
    float mesProcessTime = 0;
    std::vector<std::string> messtr;
    std::string messtrAfter;
    std::string capstr;
    std::vector<std::string> EventNoticeTxt;
    bool Notice_Jugyou_PC = false, Notice_Jugyou_Kokugo = false, Notice_Jugyou_Kateika_Ankou = false,
         Notice_Jugyou_Eigo = false, Notice_Jugyou_Taiiku_Marathon = false, Notice_Jugyou_Taiiku_Ballet = false;
    int CarSpeedInt = 0;
    bool TrophyCar230Clear = false;
    bool isSportsCar = false;
    bool Action_SaisenON = false;
    bool SaisenNG = false;
    // Set by the world's return to the title; the next title start asks for a native ad and clears it.
    static inline bool requaireNative = false;
    bool FPSVisible = false;
    bool HairPhysics = true;

    // ---- Warp points ----
    engine::Ref<engine::Transform> WarpPointSchlGate, WarpPointSchlEntrance, WarpPointSchl2F, WarpPointSchl3F,
        WarpPointSchlOkujou, WarpPointSchlGym, WarpPointSchlGround, WarpPointSchlPool, WarpPointHome, WarpPointHomeBoy,
        WarpPointConvenienceStore, WarpPointPark1, WarpPointCafe1, WarpPointCakeShop, WarpPointTavrekCorporation,
        WarpPointHospital, WarpPointKoban, WarpPointSushi, WarpPointYuenchi, WarpPointTekkoujo, WarpPointCarRepairShop,
        WarpPointHarbor, WarpPointChapel, WarpPointMomogumi, WarpPointYuhodo, WarpPointJinja;

    // ---- Other statics and group roots ----
    static inline bool SwimModeNow = false;
    static inline bool DiveModeNow = false;
    static inline bool SwimModeCancel = false;
    engine::Ref<engine::GameObject> CharacterBoys, CharacterGirls, CharacterClerks, CharacterTeachers, CharacterPolices,
        CharacterEnemy, Chara_MobAll, PlayerTriggerDummy, Mesh_Machi, Mesh_School, CanvasMark_MySeat;
    std::vector<engine::Ref<engine::GameObject>> Trees;

    // ---- Area visibility and doors: static flags ----
    static inline bool Visible_SchlTukueIsuSet1_1 = false, Visible_SchlTukueIsuSet1_2 = false,
                       Visible_SchlTukueIsuSet2_1 = false, Visible_SchlTukueIsuSet2_2 = false,
                       Visible_SchlTukueIsuSet3_1 = false, Visible_SchlTukueIsuSet3_2 = false,
                       Visible_SchlTukueIsuSetLOD1 = false, Visible_SchlTukueIsuSetLOD0Moto = false;
    static inline bool Visible_GymDoor = false, Visible_SchlPoolCaustic = false,
                       Visible_ConvenienceSyohinCollHit1 = false, Visible_ConvenienceSyohinCollHit2 = false;
    static inline bool Visible_HomeAoiKagu = false, Visible_HomeBokuKagu = false, Visible_HomeChildrenKagu = false;
    static inline bool Visible_SusiyaNaka = false;
    static inline bool Visible_YuenchiAtt = false, Visible_JetCoaster = false, Visible_FreeFallCage = false,
                       Visible_CoffeeCupDodai = false;
    static inline bool Visible_Seitokai3F = false, Visible_Bijutu3F = false, Visible_Ongaku3F = false,
                       Visible_Kateika2F = false, Visible_Rika2F = false, Visible_PC2F = false, Visible_Tosyo2F = false,
                       Visible_Housou1F = false, Visible_Koutyou1F = false, Visible_Syokuin1F = false,
                       Visible_Hoken1F = false, Visible_GymNaka = false, Visible_SchlToire1F = false,
                       Visible_SchlToire2F = false, Visible_SchlToire3F = false, Visible_YuenchiShowNaka = false,
                       Visible_YakuzaBiruKagu = false, Flag_BeachFar = false;
    static inline std::array<bool, 3> Visible_SchlTyurinCollHits{};
    static inline int FrameUnvisibleCntKonbiniA = 0;
    static inline int FrameUnvisibleCntKonbiniB = 0;

    // ---- Area visibility and doors: objects and their applied-state mirrors ----
    engine::Ref<engine::GameObject> Mesh_SchlTukueIsuSet1_1, Mesh_SchlTukueIsuSet1_2, Mesh_SchlTukueIsuSet2_1,
        Mesh_SchlTukueIsuSet2_2, Mesh_SchlTukueIsuSet3_1, Mesh_SchlTukueIsuSet3_2, Mesh_SchlTukueIsuSetLOD1;
    bool Mesh_SchlTukueIsuSet1_1_isActive = true, Mesh_SchlTukueIsuSet1_2_isActive = true,
         Mesh_SchlTukueIsuSet2_1_isActive = true, Mesh_SchlTukueIsuSet2_2_isActive = true,
         Mesh_SchlTukueIsuSet3_1_isActive = true, Mesh_SchlTukueIsuSet3_2_isActive = true,
         Mesh_SchlTukueIsuSetLOD1_isActive = true;
    engine::Ref<engine::GameObject> Mesh_GymDoor, Mesh_GymNaka1FKaguSyomei;
    bool Mesh_GymDoor_isActive = true;
    engine::Ref<engine::GameObject> SchlPoolCaustic;
    bool Mesh_SchlPoolCaustic_isActive = true;
    std::vector<engine::Ref<engine::GameObject>> Obj_ConSyohinsA, Obj_ConSyohinsB;
    engine::Ref<engine::GameObject> GaParentObj;
    bool GaVisible = true;
    engine::Ref<engine::GameObject> Mesh_ConvenienceTennai, Human_Conveni1, ConvenienceOdenYuge;
    bool Mesh_ConvenienceTennai_isActive = true;
    engine::Ref<engine::GameObject> Mesh_HomeAoiKagu, Mesh_HomeBokuKagu, Mesh_HomeChildrenKagu;
    bool Mesh_HomeAoiKagu_isActive = true, Mesh_HomeBokuKagu_isActive = true, Mesh_HomeChildrenKagu_isActive = true;
    engine::Ref<engine::GameObject> Mesh_SusiyaNaka, Mesh_SusiSet, Human_Susiya1;
    bool Mesh_SusiyaNaka_isActive = true;
    engine::Ref<engine::GameObject> Mesh_JetCoaster;
    std::vector<engine::Ref<engine::GameObject>> Human_YuenchiStaff;
    engine::Ref<engine::GameObject> Mesh_FreeFallCage, Mesh_FreeFallNoriba, Mesh_CoffeeCupDodai;
    bool Mesh_JetCoaster_isActive = true, Mesh_FreeFallCage_isActive = true, Mesh_CoffeeCupDodai_isActive = true;
    bool HumanConveniRunaway = false;
    // The moving doors: filled slots form a prefix, in order of registration.
    std::array<engine::Ref<DoorOpen>, kDoorSlots> DoorAnimeObj{};

private:
    static constexpr engine::Color Rgb(int r, int g, int b) {
        return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                             static_cast<float>(b) / 255.0f, 1.0f};
    }

    // Read-only views of the statics for the runner and the scene file.
    template <auto* Static>
    std::remove_cvref_t<decltype(*Static)> StaticValue() const {
        return *Static;
    }
    int FrameCntValue() const { return FrameCnt; }
    float DisplayDistanceValue() const { return DisplayDistance; }
    void SetDisplayDistanceValue(float v) { DisplayDistance = v; }
    int FpsMinusDistanceValue() const { return FpsMinusDistance; }
    double NowFPSValue() const { return NowFPS; }
    int PlaceValue() const { return static_cast<int>(m_CharaPlace); }

    // Removes a world manager left from an earlier load of the world scene.
    void RetirePrevious();
    // The numbered steps of the per-frame work, split so each reads on its own.
    void FirstFrame();
    void TakePlayerPlace();
    void StepViewDistance();
    void StepDriving();
    // False when the probe hit a character without life (the rest of the frame's work is skipped).
    bool TalkProbe();
    void BodyProbe();
    void AdvanceClock(float scaledDt);
    void NextDay();
    void ClockRefresh();
    void AdvanceFrameCnt();
    void SwimCancelCheck();
    void ButtonChecks();
    void SaisenCheck();
    void ChoiceCloseCheck();
    void MessageTimers(float dt);
    void WeekdayChange();
    void LessonNotices();
    void SusiyaCheck();
    void SetupChatBubbles();
    void SetupCamera();
    void ApplyFireButtonSwitch();
    float PlayerHealth() const;

    bool updateDisabled_ = false;  // no third-person camera: the per-frame work never runs
    int lowMemoryListener_ = -1;
    static inline engine::Ref<SystemManager> instance;
};

}  // namespace game
