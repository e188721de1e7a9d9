/*
 * Runs the game world one frame at a time. Start wires the camera, the player's body and the HUD;
 * after that Update leads into FrameStep, which takes the player's place, probes for someone to
 * talk to, moves the clock and then applies buttons, choices and message timers. FrameCnt, a
 * counter from 0 to 30, is the shared timetable: it spreads the talk probes, the clock refresh and
 * the event managers' checks over the frames. The order inside FrameStep matters, since later
 * steps read what earlier ones set. Menus pause the world by setting the time scale to 0.
 */
#include "game/core/SystemManager.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/NameErrors.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ChatHP_UI.h"
#include "game/character/ImpulseTrigger.h"
#include "game/character/ItemListManager.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ShoppingTrigger.h"
#include "game/core/FrameRateCounter.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TSVReader.h"
#include "game/npc/MobPeopleManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/CanvasHelpManager.h"
#include "game/ui/CanvasInfoManager.h"
#include "game/ui/CanvasSystemMassageManager.h"
#include "game/ui/CanvasTrophyManager.h"
#include "game/ui/MapCamera.h"
#include "game/vehicles/CarManager.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleTireEffects.h"
#include "game/world/BeachBBQManager.h"
#include "game/world/ChapelEventManager.h"
#include "game/world/DoorOpen.h"
#include "game/world/GaAI_GotoPoints.h"
#include "game/world/HoneoManager.h"
#include "game/world/PoliceManager.h"
#include "game/world/RidingClubManager.h"
#include "game/world/SentaiManager.h"
#include "game/world/SuiroGaikotuManager.h"
#include "game/world/SusiyaManager.h"
#include "game/world/SwanManager.h"
#include "game/world/TrophyManager.h"
#include "game/world/UFOManager.h"
#include "game/world/YakuzaEventManager.h"

namespace game {

KV_ENUM(game::SystemManager::PlaceID, "None", "SchoolOut", "SchoolIn", "SchoolGym", "SchoolClub", "SchoolGround",
        "SchoolBaseBall", "Yuhodo", "Jutaku", "Yuenchi");
KV_ENUM(game::SystemManager::BGM_MainID, "None", "main_Morning", "main_Afternoon", "main_AfterShool", "main4", "main5",
        "Yuenchi", "Battle1", "BattleUFO");

KV_REGISTER_COMPONENT(SystemManager);

namespace {

using PlaceID = SystemManager::PlaceID;
using BGM = SystemManager::BGM_MainID;

constexpr const char* kNameTable = "Text/CharacterNameList";

// One place box: strict bounds on x and z.
struct PlaceBox {
    PlaceID place;
    float minX, maxX, minZ, maxZ;
};

// In order: the first box that holds the position wins (SchoolClub has no box).
constexpr PlaceBox kPlaceBoxes[] = {
    {PlaceID::SchoolIn, 20.03f, 143.36f, 87.97f, 103.3f}, {PlaceID::SchoolGym, 28.9f, 58.7f, 139.24f, 194.1f},
    {PlaceID::SchoolGround, 17, 228, 206, 332},           {PlaceID::SchoolBaseBall, 139, 228, 116, 210},
    {PlaceID::SchoolOut, 16.53f, 231.3f, 12.3f, 335.18f}, {PlaceID::Yuhodo, 254.4f, 457.7f, 18.1f, 326.4f},
    {PlaceID::Jutaku, -46.2f, 259.5f, -268.2f, 15.6f},    {PlaceID::Yuenchi, -276, -60.9f, -235, -6.4f},
};

// The marks NextTime skips to; at 86 400 the clock starts the next day.
constexpr float kNextTimeMarks[] = {3600,  7200,  10800, 14400, 18000, 21600, 27000, 31200, 34800, 38400, 42000, 45000,
                                    47400, 51000, 54000, 57600, 61200, 64800, 68400, 72000, 75600, 79200, 82800, 86400};

// One lesson notice: the window and, per playable body 0 and 1, the lesson key, its mission and the
// period text. A lesson's flag is shared by both bodies.
struct LessonNotice {
    // Looked up through Localize::FindEvent; without a Localize instance the key itself is shown.
    const char* key;
    // When MissionCheck answers true for this mission, the notice is skipped and its flag stays
    // unset.
    Trophy::ID mission;
    // A pointer to member, so this constant table can name a flag inside whichever manager is
    // running. One flag can serve two windows: Notice_Jugyou_Kokugo belongs to body 1 at 8:40 and
    // to body 0 at 10:40, so showing either notice silences the other.
    bool SystemManager::*flag;
    // Appended after the translated text as it stands; its leading newline puts the hours on a
    // line of their own.
    const char* period;
};
// Times are game clock seconds, begin included and end excluded: 31200 is 8 x 3600 + 40 x 60, or
// 8:40. The body array is indexed by m_CharaNum.
struct LessonRow {
    float begin, end;
    LessonNotice body[2];
};

// LessonNotices looks at this table once per 31-frame cycle, so a window must last longer than the
// game time that passes in one cycle or a lesson can slip by unannounced. At 60 frames a second a
// cycle is about half a second, so a 30-second window suits a clock running up to roughly 58 game
// seconds per second. The window starts are also marks in kNextTimeMarks, so a skip lands right at
// the opening of a window.
const LessonRow kLessonRows[] = {
    {31200,
     31230,
     {{"家庭科の授業", Trophy::ID::Jugyou_Kateika_Ankou, &SystemManager::Notice_Jugyou_Kateika_Ankou, "\n8:40-9:30"},
      {"国語の授業", Trophy::ID::Jugyou_Kokugo, &SystemManager::Notice_Jugyou_Kokugo, "\n8:40-9:30"}}},
    {34800,
     34830,
     {{"ＰＣの授業", Trophy::ID::Jugyou_PC, &SystemManager::Notice_Jugyou_PC, "\n9:40-10:30"},
      {"英語の授業", Trophy::ID::Jugyou_Eigo, &SystemManager::Notice_Jugyou_Eigo, "\n9:40-10:30"}}},
    {38400,
     38430,
     {{"国語の授業", Trophy::ID::Jugyou_Kokugo, &SystemManager::Notice_Jugyou_Kokugo, "\n10:40-11:30"},
      {"マラソンの授業", Trophy::ID::Jugyou_Taiiku_Marathon, &SystemManager::Notice_Jugyou_Taiiku_Marathon,
       "\n10:40-11:30"}}},
    {42000,
     42030,
     {{"英語の授業", Trophy::ID::Jugyou_Eigo, &SystemManager::Notice_Jugyou_Eigo, "\n11:40-12:30"},
      {"バレエの授業", Trophy::ID::Jugyou_Taiiku_Ballet, &SystemManager::Notice_Jugyou_Taiiku_Ballet,
       "\n11:40-12:30"}}},
    {47400,
     47430,
     {{"マラソンの授業", Trophy::ID::Jugyou_Taiiku_Marathon, &SystemManager::Notice_Jugyou_Taiiku_Marathon,
       "\n13:10-14:00"},
      {"家庭科の授業", Trophy::ID::Jugyou_Kateika_Ankou, &SystemManager::Notice_Jugyou_Kateika_Ankou,
       "\n13:10-14:00"}}},
    {51000,
     51600,
     {{"バレエの授業", Trophy::ID::Jugyou_Taiiku_Ballet, &SystemManager::Notice_Jugyou_Taiiku_Ballet, "\n14:10-15:00"},
      {"ＰＣの授業", Trophy::ID::Jugyou_PC, &SystemManager::Notice_Jugyou_PC, "\n14:10-15:00"}}},
};

// Accepts null, so callers can pass optional HUD references unchecked. An object already in the
// wanted state is left alone, which makes it cheap to call from per-frame code such as
// MessageTimers.
void SetActiveIfChanged(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Appends to the existing string without building a temporary one, since the clock and speed texts
// are rewritten often. The digits come from the magnitude and the sign goes in first, so padding
// falls between them and counts digits alone: 5 with minDigits 2 gives 05, and -5 gives -05. The
// 24-character buffer is ample for the 19 digits of a long long.
void AppendInt(std::string& out, long long value, int minDigits = 1) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    if (ec != std::errc()) return;
    if (value < 0) out.push_back('-');
    for (int pad = minDigits - static_cast<int>(end - buf); pad > 0; --pad) out.push_back('0');
    out.append(buf, end);
}

// The object a probe hit: the body that owns the collider (its rigid body's object), else the
// collider's own object.
engine::GameObject* HitObject(const engine::RaycastHit& hit) {
    if (engine::Transform* t = hit.transform.get()) return &t->gameObject();
    if (engine::Collider* c = hit.collider.get()) return &c->gameObject();
    return nullptr;
}

// Null for a null object as well as for one without Health. TalkProbe takes that as a lifeless
// body and PlayerHealth as zero health.
const PlayerRig::Health* HealthOf(const engine::GameObject* go) {
    return go ? go->GetComponent<PlayerRig::Health>() : nullptr;
}

// Calls a reflected method of one component by name; abilities the jet-pack and tiredness work
// complete say once that they are not there yet.
void CallByName(engine::Component* component, std::string_view method) {
    // A null component is ignored silently; a component that lacks the method is reported instead.
    if (!component) return;
    // The name is looked up before the call, so a missing method goes to NotThereYet and does not
    // reach CallMethod.
    if (!component->type().findMethod(method))
        return engine::NameErrors::NotThereYet("SystemManager", component->type().name(), method);
    engine::Engine::Get().CallMethod(*component, method, {}, "SystemManager");
}

}  // namespace

// Binds the names used from outside the code, such as scene data and calls by name, to members.
// The strings are the contract: a member may be renamed here freely, but changing its string
// breaks whoever uses the old name. FrameCnt, FpsMinusDistance and NowFPS are properties with a
// getter alone, while DisplayDistance also passes through a setter.
void SystemManager::Reflect(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    // Identity and the player's body.
    r.field("m_Character", &S::m_Character)
        .field("m_CharacterStatus", &S::m_CharacterStatus)
        .field("m_Camera", &S::m_Camera)
        .field("m_CameraBehind", &S::m_CameraBehind)
        .field("m_light", &S::m_light)
        .field("ChangeCharacter", &S::ChangeCharacter)
        .field("m_CharaNum", &S::m_CharaNum)
        .field("ChangeCharaAION", &S::ChangeCharaAION)
        .field("m_CharacterFileName", &S::m_CharacterFileName)
        .field("m_CharacterFacePos", &S::m_CharacterFacePos)
        .field("m_SkinnedMeshRenderers", &S::m_SkinnedMeshRenderers)
        .field("MixamoRagdollBoy", &S::MixamoRagdollBoy)
        .field("MixamoRagdollGirl", &S::MixamoRagdollGirl)
        .field("BlobShadow", &S::BlobShadow)
        .field("Particle_AttackSpark1", &S::Particle_AttackSpark1)
        .field("m_Vehicle", &S::m_Vehicle)
        .field("Cars", &S::Cars)
        .field("CarObjs", &S::CarObjs)
        .field("m_VehicleCameracontroller", &S::m_VehicleCameracontroller)
        .field("DriveModeNow", &S::DriveModeNow)
        .field("m_ShoppingTrigger", &S::m_ShoppingTrigger)
        .field("m_ShopCharacter", &S::m_ShopCharacter)
        .field("mEventSystem", &S::mEventSystem)
        .field("isLowMemory", &S::isLowMemory);
    // Clock, calendar and slots.
    r.field("GameTime", &S::GameTime)
        .field("GameTimeSpeed", &S::GameTimeSpeed)
        .field("day", &S::day)
        .field("week", &S::week)
        .field("weekb", &S::weekb)
        .field("TimeStr", &S::TimeStr)
        .field("chimeFlag", &S::chimeFlag)
        .property("FrameCnt", &S::FrameCntValue)
        .field("MaxCharacter", &S::MaxCharacter)
        .field("AItimeUpdate", &S::AItimeUpdate)
        .field("Initialize", &S::Initialize);
    // Place, view and frame rate.
    r.field("m_CharaPlace", &S::m_CharaPlace)
        .field("mx", &S::mx)
        .field("my", &S::my)
        .field("mz", &S::mz)
        .field("cPos", &S::cPos)
        .field("Mx", &S::Mx)
        .field("My", &S::My)
        .field("Mz", &S::Mz)
        .property("DisplayDistance", &S::DisplayDistanceValue, &S::SetDisplayDistanceValue)
        .property("FpsMinusDistance", &S::FpsMinusDistanceValue)
        .property("NowFPS", &S::NowFPSValue)
        .field("AutoDistance", &S::AutoDistance);
    // Talk probe and choice state.
    r.field("TalkSphereSize", &S::TalkSphereSize)
        .field("TalkCnt", &S::TalkCnt)
        .field("isMovingB", &S::isMovingB)
        .field("ChoiceSentakusi", &S::ChoiceSentakusi)
        .field("isWaitingSentaku", &S::isWaitingSentaku)
        .field("isCharacterSitting", &S::isCharacterSitting)
        .field("isCharacterSat", &S::isCharacterSat);
    // Sky, light and fog.
    r.field("skyboxMaterial_Morning", &S::skyboxMaterial_Morning)
        .field("skyboxID", &S::skyboxID)
        .field("SkyBoxChange", &S::SkyBoxChange)
        .field("SkyBoxChangeColor", &S::SkyBoxChangeColor)
        .field("SkyBoxChangeSpeed", &S::SkyBoxChangeSpeed)
        .field("LightChange", &S::LightChange)
        .field("LightChanged", &S::LightChanged)
        .field("LightChangeColor", &S::LightChangeColor)
        .field("LightChangeSpeed", &S::LightChangeSpeed)
        .field("LightRoomON", &S::LightRoomON)
        .field("isMidnightOn", &S::isMidnightOn)
        .field("FogBU", &S::FogBU)
        .field("SkyboxColor1900", &S::SkyboxColor1900)
        .field("SkyboxColor1800", &S::SkyboxColor1800)
        .field("SkyboxColor1700", &S::SkyboxColor1700)
        .field("SkyboxColor1630", &S::SkyboxColor1630)
        .field("SkyboxColor1600", &S::SkyboxColor1600)
        .field("SkyboxColor0700", &S::SkyboxColor0700)
        .field("ColorLight1900", &S::ColorLight1900)
        .field("ColorLight1800", &S::ColorLight1800)
        .field("ColorLight1700", &S::ColorLight1700)
        .field("ColorLight1630", &S::ColorLight1630)
        .field("ColorLight1600", &S::ColorLight1600)
        .field("ColorLight0700", &S::ColorLight0700)
        .field("Lights_Night", &S::Lights_Night)
        .field("Lights_Midnight", &S::Lights_Midnight)
        .field("YuenchiKanranLight", &S::YuenchiKanranLight)
        .field("SpotLightShow", &S::SpotLightShow)
        .field("NavMeshObstacleAfterSchool", &S::NavMeshObstacleAfterSchool);
    // Music, battle and popularity.
    r.field("Sound_BGM_MainID", &S::Sound_BGM_MainID)
        .field("BattleMode", &S::BattleMode)
        .field("BattleCnt", &S::BattleCnt)
        .field("PopularityCalcFlag", &S::PopularityCalcFlag)
        .field("PopLike", &S::PopLike)
        .field("PopCalcCnt", &S::PopCalcCnt)
        .field("PopRank", &S::PopRank)
        .field("FriendsCnt", &S::FriendsCnt)
        .field("LoversCnt", &S::LoversCnt);
    // HUD, touch controls and messages.
    r.field("Touch_MoveJoyStick", &S::Touch_MoveJoyStick)
        .field("Touch_LookTrackpad", &S::Touch_LookTrackpad)
        .field("Touch_LookJoyStick", &S::Touch_LookJoyStick)
        .field("Touch_ButtonFire", &S::Touch_ButtonFire)
        .field("TouchButton_ButtonFire", &S::TouchButton_ButtonFire)
        .field("Image_ButtonFire_Base", &S::Image_ButtonFire_Base)
        .field("Image_ButtonFire_Sprite", &S::Image_ButtonFire_Sprite)
        .field("Touch_ButtonZoom", &S::Touch_ButtonZoom)
        .field("Touch_ButtonJump", &S::Touch_ButtonJump)
        .field("Touch_ButtonAction", &S::Touch_ButtonAction)
        .field("Touch_ButtonCrouch", &S::Touch_ButtonCrouch)
        .field("Touch_ButtonThrow", &S::Touch_ButtonThrow)
        .field("Touch_ButtonReload", &S::Touch_ButtonReload)
        .field("Touch_ButtonJetPack", &S::Touch_ButtonJetPack)
        .field("Touch_ButtonDive", &S::Touch_ButtonDive)
        .field("Touch_ButtonTalk", &S::Touch_ButtonTalk)
        .field("Touch_ButtonWeaponR", &S::Touch_ButtonWeaponR)
        .field("Touch_ButtonBuy", &S::Touch_ButtonBuy)
        .field("Touch_ButtonCamera", &S::Touch_ButtonCamera)
        .field("Touch_WheelControll", &S::Touch_WheelControll)
        .field("Touch_ButtonGasPedal", &S::Touch_ButtonGasPedal)
        .field("Touch_ButtonBrakePedal", &S::Touch_ButtonBrakePedal)
        .field("Touch_ButtonSiren", &S::Touch_ButtonSiren)
        .field("Touch_ButtonHelp", &S::Touch_ButtonHelp)
        .field("Touch_ButtonWeapon", &S::Touch_ButtonWeapon)
        .field("Touch_ButtonRadar", &S::Touch_ButtonRadar)
        .field("Touch_ButtonTrophy", &S::Touch_ButtonTrophy)
        .field("Touch_ButtonPut", &S::Touch_ButtonPut)
        .field("Touch_ButtonItem", &S::Touch_ButtonItem)
        .field("Touch_Setting", &S::Touch_Setting)
        .field("Touch_CarCameraChange", &S::Touch_CarCameraChange)
        .field("Touch_CarLight", &S::Touch_CarLight)
        .field("Touch_WaterJet", &S::Touch_WaterJet)
        .field("RigCanvas_RightHandWeapon", &S::RigCanvas_RightHandWeapon)
        .field("Touch_LookJoyStickON", &S::Touch_LookJoyStickON)
        .field("m_CanvasSystemSetting", &S::m_CanvasSystemSetting)
        .field("m_CanvasGameSetting", &S::m_CanvasGameSetting)
        .field("m_CanvasUserController", &S::m_CanvasUserController)
        .field("m_CanvasCommand", &S::m_CanvasCommand)
        .field("m_CanvasTalk", &S::m_CanvasTalk)
        .field("m_CanvasTimeText", &S::m_CanvasTimeText)
        .field("m_CanvasCarSpeed", &S::m_CanvasCarSpeed)
        .field("m_CanvasCarSpeedText", &S::m_CanvasCarSpeedText)
        .field("m_CanvasScore", &S::m_CanvasScore)
        .field("m_CanvasScoreText", &S::m_CanvasScoreText)
        .field("m_Message", &S::m_Message)
        .field("m_MessageText", &S::m_MessageText)
        .field("m_CanvasEventNotice", &S::m_CanvasEventNotice)
        .field("m_EventNoticeText", &S::m_EventNoticeText)
        .field("m_HealthMonitor", &S::m_HealthMonitor)
        .field("m_AbilityIndicatorTexts", &S::m_AbilityIndicatorTexts)
        .field("AbilityIndicatorShare", &S::AbilityIndicatorShare)
        .field("ChatFukidasiBase", &S::ChatFukidasiBase)
        .field("chatUI", &S::chatUI)
        .field("mesTime", &S::mesTime)
        .field("mesProcessTime", &S::mesProcessTime)
        .field("messtr", &S::messtr)
        .field("messtrAfter", &S::messtrAfter)
        .field("capstr", &S::capstr)
        .field("EventNoticeTxt", &S::EventNoticeTxt)
        .field("Notice_Jugyou_PC", &S::Notice_Jugyou_PC)
        .field("Notice_Jugyou_Kokugo", &S::Notice_Jugyou_Kokugo)
        .field("Notice_Jugyou_Kateika_Ankou", &S::Notice_Jugyou_Kateika_Ankou)
        .field("Notice_Jugyou_Eigo", &S::Notice_Jugyou_Eigo)
        .field("Notice_Jugyou_Taiiku_Marathon", &S::Notice_Jugyou_Taiiku_Marathon)
        .field("Notice_Jugyou_Taiiku_Ballet", &S::Notice_Jugyou_Taiiku_Ballet)
        .field("CarSpeedInt", &S::CarSpeedInt)
        .field("TrophyCar230Clear", &S::TrophyCar230Clear)
        .field("isSportsCar", &S::isSportsCar)
        .field("Action_SaisenON", &S::Action_SaisenON)
        .field("SaisenNG", &S::SaisenNG)
        .field("FPSVisible", &S::FPSVisible)
        .field("HairPhysics", &S::HairPhysics);
    // Warp points.
    r.field("WarpPointSchlGate", &S::WarpPointSchlGate)
        .field("WarpPointSchlEntrance", &S::WarpPointSchlEntrance)
        .field("WarpPointSchl2F", &S::WarpPointSchl2F)
        .field("WarpPointSchl3F", &S::WarpPointSchl3F)
        .field("WarpPointSchlOkujou", &S::WarpPointSchlOkujou)
        .field("WarpPointSchlGym", &S::WarpPointSchlGym)
        .field("WarpPointSchlGround", &S::WarpPointSchlGround)
        .field("WarpPointSchlPool", &S::WarpPointSchlPool)
        .field("WarpPointHome", &S::WarpPointHome)
        .field("WarpPointHomeBoy", &S::WarpPointHomeBoy)
        .field("WarpPointConvenienceStore", &S::WarpPointConvenienceStore)
        .field("WarpPointPark1", &S::WarpPointPark1)
        .field("WarpPointCafe1", &S::WarpPointCafe1)
        .field("WarpPointCakeShop", &S::WarpPointCakeShop)
        .field("WarpPointTavrekCorporation", &S::WarpPointTavrekCorporation)
        .field("WarpPointHospital", &S::WarpPointHospital)
        .field("WarpPointKoban", &S::WarpPointKoban)
        .field("WarpPointSushi", &S::WarpPointSushi)
        .field("WarpPointYuenchi", &S::WarpPointYuenchi)
        .field("WarpPointTekkoujo", &S::WarpPointTekkoujo)
        .field("WarpPointCarRepairShop", &S::WarpPointCarRepairShop)
        .field("WarpPointHarbor", &S::WarpPointHarbor)
        .field("WarpPointChapel", &S::WarpPointChapel)
        .field("WarpPointMomogumi", &S::WarpPointMomogumi)
        .field("WarpPointYuhodo", &S::WarpPointYuhodo)
        .field("WarpPointJinja", &S::WarpPointJinja);
    // Group roots.
    r.field("CharacterBoys", &S::CharacterBoys)
        .field("CharacterGirls", &S::CharacterGirls)
        .field("CharacterClerks", &S::CharacterClerks)
        .field("CharacterTeachers", &S::CharacterTeachers)
        .field("CharacterPolices", &S::CharacterPolices)
        .field("CharacterEnemy", &S::CharacterEnemy)
        .field("Chara_MobAll", &S::Chara_MobAll)
        .field("PlayerTriggerDummy", &S::PlayerTriggerDummy)
        .field("Trees", &S::Trees)
        .field("Mesh_Machi", &S::Mesh_Machi)
        .field("Mesh_School", &S::Mesh_School)
        .field("CanvasMark_MySeat", &S::CanvasMark_MySeat);
    // Area visibility objects and their mirrors.
    r.field("Mesh_SchlTukueIsuSet1_1", &S::Mesh_SchlTukueIsuSet1_1)
        .field("Mesh_SchlTukueIsuSet1_2", &S::Mesh_SchlTukueIsuSet1_2)
        .field("Mesh_SchlTukueIsuSet2_1", &S::Mesh_SchlTukueIsuSet2_1)
        .field("Mesh_SchlTukueIsuSet2_2", &S::Mesh_SchlTukueIsuSet2_2)
        .field("Mesh_SchlTukueIsuSet3_1", &S::Mesh_SchlTukueIsuSet3_1)
        .field("Mesh_SchlTukueIsuSet3_2", &S::Mesh_SchlTukueIsuSet3_2)
        .field("Mesh_SchlTukueIsuSetLOD1", &S::Mesh_SchlTukueIsuSetLOD1)
        .field("Mesh_SchlTukueIsuSet1_1_isActive", &S::Mesh_SchlTukueIsuSet1_1_isActive)
        .field("Mesh_SchlTukueIsuSet1_2_isActive", &S::Mesh_SchlTukueIsuSet1_2_isActive)
        .field("Mesh_SchlTukueIsuSet2_1_isActive", &S::Mesh_SchlTukueIsuSet2_1_isActive)
        .field("Mesh_SchlTukueIsuSet2_2_isActive", &S::Mesh_SchlTukueIsuSet2_2_isActive)
        .field("Mesh_SchlTukueIsuSet3_1_isActive", &S::Mesh_SchlTukueIsuSet3_1_isActive)
        .field("Mesh_SchlTukueIsuSet3_2_isActive", &S::Mesh_SchlTukueIsuSet3_2_isActive)
        .field("Mesh_SchlTukueIsuSetLOD1_isActive", &S::Mesh_SchlTukueIsuSetLOD1_isActive)
        .field("Mesh_GymDoor", &S::Mesh_GymDoor)
        .field("Mesh_GymNaka1FKaguSyomei", &S::Mesh_GymNaka1FKaguSyomei)
        .field("Mesh_GymDoor_isActive", &S::Mesh_GymDoor_isActive)
        .field("SchlPoolCaustic", &S::SchlPoolCaustic)
        .field("Mesh_SchlPoolCaustic_isActive", &S::Mesh_SchlPoolCaustic_isActive)
        .field("Obj_ConSyohinsA", &S::Obj_ConSyohinsA)
        .field("Obj_ConSyohinsB", &S::Obj_ConSyohinsB)
        .field("GaParentObj", &S::GaParentObj)
        .field("GaVisible", &S::GaVisible)
        .field("Mesh_ConvenienceTennai", &S::Mesh_ConvenienceTennai)
        .field("Human_Conveni1", &S::Human_Conveni1)
        .field("ConvenienceOdenYuge", &S::ConvenienceOdenYuge)
        .field("Mesh_ConvenienceTennai_isActive", &S::Mesh_ConvenienceTennai_isActive)
        .field("Mesh_HomeAoiKagu", &S::Mesh_HomeAoiKagu)
        .field("Mesh_HomeBokuKagu", &S::Mesh_HomeBokuKagu)
        .field("Mesh_HomeChildrenKagu", &S::Mesh_HomeChildrenKagu)
        .field("Mesh_HomeAoiKagu_isActive", &S::Mesh_HomeAoiKagu_isActive)
        .field("Mesh_HomeBokuKagu_isActive", &S::Mesh_HomeBokuKagu_isActive)
        .field("Mesh_HomeChildrenKagu_isActive", &S::Mesh_HomeChildrenKagu_isActive)
        .field("Mesh_SusiyaNaka", &S::Mesh_SusiyaNaka)
        .field("Mesh_SusiSet", &S::Mesh_SusiSet)
        .field("Human_Susiya1", &S::Human_Susiya1)
        .field("Mesh_SusiyaNaka_isActive", &S::Mesh_SusiyaNaka_isActive)
        .field("Mesh_JetCoaster", &S::Mesh_JetCoaster)
        .field("Human_YuenchiStaff", &S::Human_YuenchiStaff)
        .field("Mesh_FreeFallCage", &S::Mesh_FreeFallCage)
        .field("Mesh_FreeFallNoriba", &S::Mesh_FreeFallNoriba)
        .field("Mesh_CoffeeCupDodai", &S::Mesh_CoffeeCupDodai)
        .field("Mesh_JetCoaster_isActive", &S::Mesh_JetCoaster_isActive)
        .field("Mesh_FreeFallCage_isActive", &S::Mesh_FreeFallCage_isActive)
        .field("Mesh_CoffeeCupDodai_isActive", &S::Mesh_CoffeeCupDodai_isActive)
        .field("HumanConveniRunaway", &S::HumanConveniRunaway);
    // Operations called by name (buttons, delayed calls, routines started by name).
    r.method("GetSkinnedMeshRenderer", &S::GetSkinnedMeshRenderer)
        .method("SetDragThreshold", &S::SetDragThreshold)
        .method("SetDragThreshold_Game", &S::SetDragThreshold_Game)
        .method("SetDragThreshold_ScrollView", &S::SetDragThreshold_ScrollView)
        .method("ChangeFPS", &S::ChangeFPS)
        .method("PopCalcBegin", &S::PopCalcBegin)
        .method("OnLowMemory", &S::OnLowMemory)
        .method("NextTime", &S::NextTime)
        .method("AItime_UpdateFlagON", &S::AItime_UpdateFlagON)
        .method("EventShowCheck", &S::EventShowCheck)
        .method("FPS_Visible", &S::FPS_Visible)
        .method("ShowGameSetting", &S::ShowGameSetting)
        .method("ShowTalk", &S::ShowTalk)
        .method("HideTalk", &S::HideTalk)
        .method("HideSentakusi", &S::HideSentakusi)
        .method("SousaCanvasActive", &S::SousaCanvasActive)
        .method("Touch_ChangeButtonVisible_Adventure", &S::Touch_ChangeButtonVisible_Adventure)
        .method("PopCalcDelete", &S::PopCalcDelete)
        .method("PopCalc", &S::PopCalc)
        .method("StartScreenShot", &S::StartScreenShot)
        .method("ResetAbilityIndicatorShare", &S::ResetAbilityIndicatorShare)
        .method("Touch_LookJoySickONOFF", &S::Touch_LookJoySickONOFF)
        .method("HairPhysicsONOFF", &S::HairPhysicsONOFF)
        .method("LightReset", &S::LightReset)
        .method("CarLightON", &S::CarLightON)
        .method("NightFog", &S::NightFog)
        .method("FogOFF", &S::FogOFF)
        .method("RoomLight", &S::RoomLight)
        .method("Lights_NightStart", &S::Lights_NightStart)
        .method("Lights_MidnightStart", &S::Lights_MidnightStart)
        .method("Play_BGM_Main", &S::Play_BGM_Main)
        .method("Play_BGM_Morning", &S::Play_BGM_Morning)
        .method("Play_BGM_Afternoon", &S::Play_BGM_Afternoon)
        .method("Play_BGM_AfterSchool", &S::Play_BGM_AfterSchool)
        .method("Play_BGM_Yuenchi", &S::Play_BGM_Yuenchi)
        .method("Play_BGM_Battle1", &S::Play_BGM_Battle1)
        .method("Play_BGM_BattleUFO", &S::Play_BGM_BattleUFO)
        .method("Play_BGM_TeddyShow", &S::Play_BGM_TeddyShow)
        .method("Play_chime", &S::Play_chime)
        .method("PlayBGM_FromID", &S::PlayBGM_FromID)
        .method("BattleCheckBGM", &S::BattleCheckBGM)
        .method("PauseDanceBGM", &S::PauseDanceBGM)
        .method("ResumeDanceBGM", &S::ResumeDanceBGM)
        .method("DoorAnimeObjNullCheck", &S::DoorAnimeObjNullCheck);
    // These helpers add their own members to the same reflector, so a name missing from the lists
    // above may be registered in one of them.
    ReflectControls(r);
    ReflectHud(r);
    ReflectMessages(r);
    ReflectPopularity(r);
    ReflectTalk(r);
    ReflectAreas(r);
}

// ---- Creation and start ----

void SystemManager::Awake() {
    // Must come before the assignment below: it finds the earlier manager through instance, and
    // once instance points here that manager could no longer be reached.
    RetirePrevious();
    instance = engine::Ref<SystemManager>(this);
    // Runs in Awake so that what follows in this world starts from cleared swim, dive and area
    // state.
    ResetWorldStatics();
    // The masks are built from layer names once and kept for the probes: TalkProbe casts against
    // Player, BodyProbe against Ragdoll.
    m_PlayerLayer = engine::Layers::GetMask({"Player"});
    m_RagdollLayer = engine::Layers::GetMask({"Ragdoll"});
    // The time scale belongs to the engine and not to the scene, so a world left while a menu held
    // it at 0 would otherwise hand its pause to this one.
    engine::Time::setTimeScale(1);
}

// The manager's object outlives scene loads (its frame-rate counter keeps it), so a world scene loaded
// again brings a second manager. The new one holds the references into the scene just loaded and takes
// over; the earlier one, whose references are gone, stops at once and is removed.
void SystemManager::RetirePrevious() {
    // Nothing happens when there is no earlier manager or when instance is already this one;
    // without the second test a repeated call would destroy the running manager.
    SystemManager* previous = instance.get();
    if (!previous || previous == this) return;
    engine::LogWarning("SystemManager is duplicated: the earlier world manager is removed");
    engine::GameObject& old = previous->gameObject();
    old.SetActive(false);
    engine::Destroy(&old);
}

// Clears the state that would otherwise carry over from an earlier world: a player who left while
// swimming must not start the next one in swim mode, and a view distance correction built up at a
// low frame rate starts again from 0.
void SystemManager::ResetWorldStatics() {
    ResetAreaStatics();
    SwimModeNow = false;
    DiveModeNow = false;
    SwimModeCancel = false;
    FpsMinusDistance = 0;
}

void SystemManager::Start() {
    // The returned id is kept because OnDestroy needs it to unregister. The callback captures
    // this, so it must not outlive the manager.
    lowMemoryListener_ = engine::Application::AddLowMemoryListener(handle(), [this] { OnLowMemory(); });
    // Marks the current weekday as handled, so the first WeekdayChange does not take the start of
    // the game for a new day.
    weekb = week;
    // Sets m_CameraController, which is tested next, together with the cached components of the
    // body that the frame step uses.
    SetupCamera();
    if (!m_CameraController) {
        // Without the third-person camera nothing of the per-frame work can run.
        engine::LogError("SystemManager: the main camera has no CameraController");
        // Start still finishes, so the panels are closed and the tables loaded; Update then leaves
        // out FrameStep for good, as nothing in this code clears the flag.
        updateDisabled_ = true;
    }
    // The panels may be saved open in the scene, so the ones that open on demand are closed here.
    SetActiveIfChanged(m_CanvasGameSetting.get(), false);
    SetActiveIfChanged(m_CanvasSystemSetting.get(), false);
    SetActiveIfChanged(m_CanvasCommand.get(), false);
    SetActiveIfChanged(m_CanvasTalk.get(), false);
    SetActiveIfChanged(m_CanvasCarSpeed.get(), false);
    // Both components are optional. Without a body they are null, and the later users test for
    // that.
    engine::GameObject* body = m_Character.get();
    m_CharacterStatus = body ? body->GetComponent<CharacterStatus>() : nullptr;
    m_Fly = body ? body->GetComponent<PlayerRig::Abilities::Fly>() : nullptr;
    // Gives the sky its 7:00 tint at once, so the world does not open with a tint left in the
    // material.
    if (engine::Material* sky = SkyboxMaterial()) sky->SetColor("_Tint", SkyboxColor0700);
    SetupChatBubbles();
    if (engine::Camera* cam = m_Camera.get() ? m_Camera.get() : engine::Camera::main()) {
        // Every layer is reset first, then three layers get distances of their own, so values
        // already held by the camera cannot linger in the others.
        cam->layerCullDistances.fill(0);
        cam->layerCullDistances[18] = 70;
        cam->layerCullDistances[22] = 25;
        cam->layerCullDistances[25] = 15;
    }
    // Emptied before filling so that no car is listed twice.
    Cars.clear();
    if (engine::GameObject* cars = CarObjs.get()) {
        std::vector<VehicleController*> found;
        cars->GetComponentsInChildren(found, true);
        for (VehicleController* car : found) Cars.emplace_back(car);
    }
    GetSkinnedMeshRenderer();
    // A world entered again reads the table afresh instead of appending a second copy.
    TSVReader::tsvDatas.clear();
    TSVReader::TsvRead(kNameTable);
    // Gives the world music straight away; later ClockRefresh chooses the track through
    // Play_BGM_Main.
    Play_BGM_Morning();
    PopCalcBegin();
    ApplyFireButtonSwitch();
    // Room for the longest clock line, so the repeated rebuilds in BuildClockLine need no new
    // memory. Even with a ten-digit day and ten digits of money the line takes 41 bytes, counting
    // three for each Chinese character and for the yen sign.
    strb.reserve(100);
    TimeStr.reserve(100);
}

void SystemManager::OnDestroy() {
    CancelSentakusi();  // a list left waiting must not keep time stopped after the world
    // A negative id means that nothing is registered, and it is set back to -1 so a listener is
    // not removed twice.
    if (lowMemoryListener_ >= 0) engine::Application::RemoveLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = -1;
}

// Finds the camera, caches the body's components and ties the two together. The caching comes
// before the early return, so the controller, inventory and animator monitor are known even when
// the camera lacks its CameraController; Start checks that case afterwards.
void SystemManager::SetupCamera() {
    engine::Camera* cam = m_Camera.get() ? m_Camera.get() : engine::Camera::main();
    engine::GameObject* camObj = cam ? &cam->gameObject() : nullptr;
    m_CameraController = camObj ? camObj->GetComponent<PlayerRig::CameraController>() : nullptr;
    engine::GameObject* body = m_Character.get();
    m_CharacterController = body ? body->GetComponent<PlayerRig::RigidbodyCharacterController>() : nullptr;
    m_CharacterInventory = body ? body->GetComponent<PlayerRig::Inventory>() : nullptr;
    m_CharacterAnimatorMonitor = body ? body->GetComponent<PlayerRig::AnimatorMonitor>() : nullptr;
    PlayerRig::CameraController* view = m_CameraController.get();
    // Everything below needs both a view and a body.
    if (!view || !body) return;
    view->SetCharacter(body);
    // The death view is anchored to the head and the fade to the chest. A body without an Animator
    // leaves both references as they were.
    if (engine::Animator* animator = body->GetComponentInChildren<engine::Animator>(true)) {
        view->m_DeathAnchor = engine::Ref<engine::Transform>(animator->GetBoneTransform(engine::HumanBodyBones::Head));
        view->m_FadeTransform =
            engine::Ref<engine::Transform>(animator->GetBoneTransform(engine::HumanBodyBones::Chest));
    }
    // Last, because the view can take its position from the character only after SetCharacter.
    view->ImmediatePosition();
}

// Makes one copy of the bubble prefab for each chatUI slot under CanvasEnemyUI. If that canvas is
// missing, the error is logged and the copies are still made, with no parent.
void SystemManager::SetupChatBubbles() {
    engine::GameObject* base = ChatFukidasiBase.get();
    if (!base) return;
    engine::GameObject* canvas = engine::GameObject::Find("CanvasEnemyUI");
    if (!canvas) engine::LogError("SystemManager: no CanvasEnemyUI for the speech bubbles");
    for (auto& slot : chatUI) {
        engine::GameObject* clone = engine::Instantiate(*base, canvas);
        slot = clone;
        if (!clone) continue;
        ChatHP_UI* panel = clone->GetComponentInChildren<ChatHP_UI>(true);
        if (!panel) continue;
        // References already set in the prefab win; the search by child name merely fills gaps.
        // The paths are relative to the copy, with Name directly under it and ChatText under
        // Fukidashi, so renaming those children leaves the texts null.
        if (!panel->NameText) {
            engine::Transform* name = clone->transform().Find("Name");
            panel->NameText = name ? name->gameObject().GetComponent<engine::Text>() : nullptr;
        }
        if (!panel->ChatText) {
            engine::Transform* line = clone->transform().Find("Fukidashi/ChatText");
            panel->ChatText = line ? line->gameObject().GetComponent<engine::Text>() : nullptr;
        }
    }
}

// Switches the touch button and its two images together, so the player does not see a button that
// ignores touches or touch one that is hidden. A missing AdManager counts as off.
void SystemManager::ApplyFireButtonSwitch() {
    const AdManager* ads = AdManager::Instance();
    const bool on = ads && ads->firebtnSwitch;
    if (engine::TouchButton* fire = TouchButton_ButtonFire.get()) fire->setEnabled(on);
    if (engine::Image* img = Image_ButtonFire_Base.get()) SetActiveIfChanged(&img->gameObject(), on);
    if (engine::Image* img = Image_ButtonFire_Sprite.get()) SetActiveIfChanged(&img->gameObject(), on);
}

// Refreshes the list of the current body's renderers, so it has to run again after the body
// changes. The old entries are nulled first: with no body the list keeps its length but holds no
// renderer of the previous one.
void SystemManager::GetSkinnedMeshRenderer() {
    for (auto& slot : m_SkinnedMeshRenderers) slot = nullptr;
    engine::GameObject* body = m_Character.get();
    if (!body) return;
    std::vector<engine::SkinnedMeshRenderer*> found;
    body->GetComponentsInChildren(found, true);
    m_SkinnedMeshRenderers.assign(found.begin(), found.end());
}

// Sets how many pixels a finger may travel before a press becomes a drag. The assigned event
// system is preferred and the current one is the fallback; with neither, nothing changes.
void SystemManager::SetDragThreshold(int num) {
    engine::EventSystem* events = mEventSystem.get() ? mEventSystem.get() : engine::EventSystem::current();
    if (events) events->pixelDragThreshold = num;
}

void SystemManager::SetDragThreshold_Game() {
    SetDragThreshold(5);
}

// The higher limit lets a tap on a list row survive a slightly moving finger. ButtonChecks sets
// the same 25 when it opens the trophy panel.
void SystemManager::SetDragThreshold_ScrollView() {
    SetDragThreshold(25);
}

void SystemManager::ChangeFPS() {
    engine::Application::setTargetFrameRate(FPS_Limit);
}

// Raises a flag and frees nothing itself, so the low-memory callback stays short.
void SystemManager::OnLowMemory() {
    isLowMemory = true;
}

// ---- The per-frame step ----

void SystemManager::Update() {
    if (!updateDisabled_) FrameStep();
}

// The whole frame in order. It keeps running while a menu holds the time scale at 0, because the
// buttons and the pending choice still have to be read then; the steps that must stand still test
// the scale themselves.
void SystemManager::FrameStep() {
    const float dt = engine::Time::deltaTime();
    // Read once, before the buttons are handled. A menu opened by ButtonChecks later in this frame
    // sets the engine's scale to 0, but the tests below still see the value the frame began with.
    const float scale = engine::Time::timeScale();
    if (!Initialize) FirstFrame();
    StepFpsMinusDistance();
    // Comes before the view distance, which reads m_CharaPlace and My, and before EventShowCheck,
    // which reads Mx, My and Mz.
    TakePlayerPlace();
    StepViewDistance();
    // Once per cycle, whatever the time scale. FrameCnt has not advanced yet here, so
    // EventShowCheck later in this same frame sees slot 4.
    if (FrameCnt == 3)
        if (MobPeopleManager* crowd = MobPeopleManager::Instance()) crowd->Check();
    StepDriving();
    if (!TalkProbe()) {
        // A probe on a lifeless body skips the frame's work, but the slot moves on so the next frame
        // is not a probe frame again (else the clock freezes while the player faces a corpse).
        AdvanceFrameCnt();
        return;
    }
    BodyProbe();
    AdvanceClock(dt);
    // At normal speed the clock line, chime, music and time phase are refreshed once per 31
    // frames. At another scale they are refreshed in each frame that gets this far, so a stopped
    // or hurried clock does not show stale text.
    if (FrameCnt == 0 || scale != 1) ClockRefresh();
    // 25200 is 7:00 and 57600 is 16:00, so the room light is handled before seven and after four
    // in the afternoon, and neither exact moment counts.
    if (GameTime < 25200 || GameTime > 57600) RoomLight();
    // Moves the slot on before EventShowCheck, so a frame that began in slot 7 runs the check of
    // slot 8.
    AdvanceFrameCnt();
    EventShowCheck();
    LightFadeStep(dt);
    SwimCancelCheck();
    ButtonChecks();
    SaisenCheck();
    // Must follow ButtonChecks. During the frame in which the choice arrives isWaitingSentaku is
    // still true there, so the same press cannot also open the talk panel or the map.
    ChoiceCloseCheck();
    VisibleFlagsApply();
    DoorAnimeStep();
    MessageTimers(dt);
    // Uses the scale from the start of the frame, so popularity stands still in a paused frame.
    if (m_Character && scale != 0) PopCalc();
}

// Runs once, from the first FrameStep; the flag is set before the early return, so an ordinary
// device does not come back here each frame. Either the low-spec flag or the MemorySave setting is
// enough to drop the miniban objects, and a missing manager counts as a no.
void SystemManager::FirstFrame() {
    Initialize = true;
    const SaveGameManager* save = SaveGameManager::Instance();
    const SettingManager* settings = SettingManager::Instance();
    const bool small = (save && save->isLowSpec) || (settings && settings->MemorySave);
    if (!small) return;
    if (CarManager* cars = CarManager::Instance()) cars->DestroyMinibanObj(true);
}

// Keeps the correction between -20 and 0, moving it by one per frame: down while the rate is under
// 10, back up from 11. The gap between the limits stops it from flickering around one value. The
// lower test passes at -19, so -20 is still reached; recovering from there takes 20 frames.
void SystemManager::StepFpsMinusDistance() {
    if (NowFPS < 10 && FpsMinusDistance >= -19) FpsMinusDistance -= 1;
    if (NowFPS >= 11 && FpsMinusDistance < 0) FpsMinusDistance += 1;
}

// Without a body cPos keeps its last value, so the place and the coordinates stay where the player
// was last seen.
void SystemManager::TakePlayerPlace() {
    if (engine::GameObject* body = m_Character.get()) cPos = body->transform().position();
    m_CharaPlace = NowPlace(cPos);
    Mx = cPos.x;
    My = cPos.y;
    Mz = cPos.z;
}

void SystemManager::StepViewDistance() {
    engine::Camera* cam = m_Camera.get() ? m_Camera.get() : engine::Camera::main();
    if (!cam) return;
    // About 70 m inside the lower school floors, back to the set view distance elsewhere. Once at
    // 70 m inside, the distance stays there rather than swinging between 70 and 72 m every frame.
    const bool lowerSchool = m_CharaPlace == PlaceID::SchoolIn && My < 10.68f;
    // Steps of 2 make the change gradual: from 100 the far plane needs 15 frames to reach 70. A
    // set view distance of 70 or less is left untouched here.
    if (lowerSchool) {
        if (DisplayDistance > 70 && cam->farClipPlane > 70) cam->farClipPlane -= 2;
    } else if (DisplayDistance > cam->farClipPlane) {
        // Grows until it is no longer below DisplayDistance, so it can pass it by less than one
        // step: from 70 with a distance of 101 it stops at 102.
        cam->farClipPlane += 2;
    }
}

// Speed display, speed mission and car buttons, all of which need drive mode and a vehicle.
void SystemManager::StepDriving() {
    VehicleController* car = m_Vehicle.get();
    if (!DriveModeNow || !car) return;
    // Metres per second times 3.6 gives km/h, with the fraction cut off.
    CarSpeedInt = static_cast<int>(car->SpeedMs() * 3.6f);
    if (engine::Text* speed = m_CanvasCarSpeedText.get()) {
        speed->text.clear();
        AppendInt(speed->text, CarSpeedInt);
    }
    // 64 m/s is 230.4 km/h, stored as 230, and passes; 63.8 m/s is 229.68, stored as 229, and does
    // not. The flag is set before the mission is reported, so holding the speed reports it once.
    if (!TrophyCar230Clear && isSportsCar && CarSpeedInt > 229) {
        TrophyCar230Clear = true;
        if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(Trophy::ID::Car230kmh);
    }
    if (engine::TouchInput::GetButtonDown("CarCameraChange"))
        if (VehicleCameraController* view = m_VehicleCameracontroller.get()) view->NextCameraMode();
    if (engine::TouchInput::GetButtonDown("CarLight")) {
        CarManager* cars = CarManager::Instance();
        if (engine::GameObject* spot = cars ? cars->SpotLight.get() : nullptr) spot->SetActive(!spot->activeSelf());
    }
}

// Looks for someone in front of the player and keeps GiveChara and the talk button in step with
// what it finds. The result tells FrameStep whether to go on: false means that the object hit has
// no Health or no health left. Frames without a probe return true and leave the partner as it was.
bool SystemManager::TalkProbe() {
    // Probes on slots 0, 5, 10, 15, 20 and 25. Slot 30 also divides by 5 but is left out, since
    // slot 0 follows it directly and two probes would run back to back. While a choice is pending
    // the partner must not change, so probing pauses.
    if (isWaitingSentaku || FrameCnt % 5 != 0 || FrameCnt > 25) return true;
    engine::GameObject* body = m_Character.get();
    if (!body) return true;
    // Alternates the two shapes from probe to probe, a thin ray and a wide sphere. The exact float
    // comparison works because the field is set from these same literals; a different starting
    // value simply goes to 0.3 first.
    TalkSphereSize = TalkSphereSize == 0.3f ? 0.05f : 0.3f;
    const engine::Transform& t = body->transform();
    // Starts 0.3 above the body's position and reaches 1.5 forward. BodyProbe uses the same reach
    // but starts lower, at 0.05.
    const engine::Vec3 origin = t.position() + 0.3f * t.up();
    const engine::Vec3 dir = t.forward();
    const int mask = static_cast<int>(m_PlayerLayer);
    constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
    const bool hit = TalkSphereSize == 0.05f
                         ? engine::Physics::Raycast(origin, dir, m_RaycastHit, 1.5f, mask, kNoTriggers)
                         : engine::Physics::SphereCast(origin, 0.3f, dir, m_RaycastHit, 1.5f, mask, kNoTriggers);
    engine::GameObject* other = hit ? HitObject(m_RaycastHit) : nullptr;
    // The player's own body is never a talk partner.
    if (other == body) other = nullptr;
    CharacterStatus* status = m_CharacterStatus.get();
    engine::GameObject* talkButton = Touch_ButtonTalk.get();
    if (!other) {
        // A miss does not end the contact at once, so a partner found by one shape and missed by
        // the other keeps the button steady. The frame time is taken off on missing probes alone,
        // so at 60 frames a second the 0.1 lasts for about six of them.
        if (TalkCnt > 0) {
            TalkCnt -= engine::Time::deltaTime();
            return true;
        }
        if (status) status->GiveChara = nullptr;
        if (talkButton && talkButton->activeSelf()) talkButton->SetActive(false);
        return true;
    }
    // Set before the health test, so a lifeless body can still be the object of GiveChara although
    // it gets no talk button.
    if (status) status->GiveChara = other;
    const PlayerRig::Health* health = HealthOf(other);
    if (!health || health->m_CurrentHealth <= 0) return false;
    // An object with the tag Untagged stays in GiveChara but does not bring up the button.
    if (talkButton && !talkButton->activeSelf() && other->tag() != "Untagged") talkButton->SetActive(true);
    // Renewed by a hit on a living body; the misses above count it down.
    TalkCnt = 0.1f;
    return true;
}

// Looks for a ragdoll in front of the player once, in the first frame after a walk ends, and not
// on each standing frame. While the player moves the remembered ragdoll is cleared, so a probe
// that finds nothing leaves it null. Without a controller the player counts as standing.
void SystemManager::BodyProbe() {
    const PlayerRig::RigidbodyCharacterController* controller = m_CharacterController.get();
    CharacterStatus* status = m_CharacterStatus.get();
    if (controller && controller->m_Moving) {
        isMovingB = true;
        if (status) status->RagdollChara = nullptr;
        return;
    }
    if (!isMovingB) return;
    // Cleared before the body test and the cast, so one stop gives one attempt whether or not
    // anything is found.
    isMovingB = false;
    engine::GameObject* body = m_Character.get();
    if (!body) return;
    const engine::Transform& t = body->transform();
    engine::RaycastHit hit;
    const bool found =
        engine::Physics::SphereCast(t.position() + 0.05f * t.up(), 0.3f, t.forward(), hit, 1.5f,
                                    static_cast<int>(m_RagdollLayer), engine::QueryTriggerInteraction::Ignore);
    if (found && status) status->RagdollChara = HitObject(hit);
}

// Moves the clock and carries the excess into the next day instead of restarting at 0: with a day
// of 86400 seconds, 86390 plus 20 becomes 10 on the following day. One subtraction is enough as
// long as a single step stays shorter than a day.
void SystemManager::AdvanceClock(float scaledDt) {
    GameTime += scaledDt * GameTimeSpeed;
    if (GameTime <= kDaySeconds) return;
    GameTime -= kDaySeconds;
    NextDay();
}

// Each new day moves the weekday on by one, so a game started on day 0 stays at WeekdayOf(day).
void SystemManager::NextDay() {
    day += 1;
    // Runs from 0 to 6, then back to 0. weekb is left behind on purpose: the difference between
    // them is how WeekdayChange learns of the new day.
    week = (week + 1) % 7;
}

// Puts a stored day back. weekb is set along with week, so WeekdayChange does not take the
// restored day for a new one and clear the daily counters.
void SystemManager::RestoreDay(int d) {
    day = d;
    week = WeekdayOf(d);
    weekb = week;
}

// Brings the text, chime, music and time phase in line with GameTime.
void SystemManager::ClockRefresh() {
    BuildClockLine();
    ChimeCheck();
    // These three tracks belong to a place or a fight and not to an hour, so the time of day must
    // not replace them while they are the main music.
    const bool keepMusic =
        Sound_BGM_MainID == BGM::Yuenchi || Sound_BGM_MainID == BGM::Battle1 || Sound_BGM_MainID == BGM::BattleUFO;
    if (!keepMusic) Play_BGM_Main();
    TimePhaseCheck();
}

// Rebuilds the line shown in the HUD and kept in TimeStr. The day is stored from 0 and shown from
// 1: day 0, GameTime 31230 and 500 of money read as day 1, 08:40 and 500, since 31230 is 8 hours
// plus 2430 seconds, which hold 40 whole minutes. Without a CharacterStatus the money shows as 0.
void SystemManager::BuildClockLine() {
    const long long seconds = static_cast<long long>(GameTime);
    strb.clear();
    strb.append("第 ");
    AppendInt(strb, day + 1);
    strb.append(" 天");
    strb.append(" - ");
    AppendInt(strb, seconds / 3600, 2);
    strb.push_back(':');
    AppendInt(strb, (seconds % 3600) / 60, 2);
    strb.append(" ￥ ");
    const CharacterStatus* status = m_CharacterStatus.get();
    AppendInt(strb, status ? status->Money : 0);
    TimeStr.assign(strb);
    if (engine::Text* clock = m_CanvasTimeText.get()) clock->text.assign(strb);
}

// Gives 31 slots, 0 to 30, or about half a second per cycle at 60 frames a second. Work tied to a
// slot depends on each number being passed in turn.
void SystemManager::AdvanceFrameCnt() {
    FrameCnt += 1;
    if (FrameCnt > 30) FrameCnt = 0;
}

// SwimModeCancel is a one-time request. The land buttons come back if the player is in neither
// water mode by now; otherwise the request is dropped without touching them.
void SystemManager::SwimCancelCheck() {
    if (!SwimModeCancel) return;
    if (!SwimModeNow && !DiveModeNow) Touch_ChangeButtonVisible_Adventure();
    SwimModeCancel = false;
}

// Zero without a body or a Health component, so the button tests treat a missing player as a dead
// one.
float SystemManager::PlayerHealth() const {
    const PlayerRig::Health* health = HealthOf(m_Character.get());
    return health ? health->m_CurrentHealth : 0;
}

// Turns the frame's button events into actions. The tests are independent and not an else chain,
// so two buttons pressed in one frame both act.
void SystemManager::ButtonChecks() {
    using engine::TouchInput;
    AdManager* ads = nullptr;
    // Looks up AdManager on first use and keeps it for the other presses of this frame; without
    // one the request does nothing.
    auto requestNative = [&ads] {
        if (!ads) ads = AdManager::Instance();
        if (ads) ads->PlayNative();
    };
    // Worked out once for Talk and Radar: neither may open over a waiting choice or for a dead
    // player. Setting, Help and Trophy do not test it.
    const bool canAct = !isWaitingSentaku && PlayerHealth() > 0;
    if (TouchInput::GetButtonDown("Setting")) {
        ShowGameSetting();
        requestNative();
    }
    if (TouchInput::GetButtonDown("Talk") && canAct) {
        engine::Time::setTimeScale(0);
        ShowTalk();
    }
    if (TouchInput::GetButtonDown("Radar") && canAct) {
        BattleCntAdd(nullptr, true);
        PopCalcDelete();
        engine::Time::setTimeScale(0);
        if (MapCamera* map = MapCamera::Instance()) map->Show(true);
        engine::RenderSettings& render = engine::RenderSettings::Get();
        // The fog state is kept before it is switched off for the map; the other way round the
        // earlier state would be lost.
        FogBU = render.fog;
        render.fog = false;
        requestNative();
    }
    // Both events are kept in variables because the shared block below needs them again. Help
    // reacts to the press, Trophy to the release.
    const bool help = TouchInput::GetButtonDown("Help");
    const bool trophy = TouchInput::GetButtonUp("Trophy");
    if (help) {
        engine::Time::setTimeScale(0);
        if (CanvasHelpManager* panel = CanvasHelpManager::Instance()) panel->Show();
    }
    if (trophy) {
        engine::Time::setTimeScale(0);
        SetDragThreshold(25);
        if (CanvasTrophyManager* panel = CanvasTrophyManager::Instance()) panel->Show();
    }
    // What the two panels have in common: the controls are switched off, the system message is
    // hidden and the native request is made once even if both opened.
    if (help || trophy) {
        SousaCanvasActive(false);
        if (CanvasSystemMassageManager* mes = CanvasSystemMassageManager::Instance()) mes->Hide();
        requestNative();
    }
    // Adds 59 game seconds. Going past the end of the day is allowed here, since the next
    // AdvanceClock carries it over.
    if (TouchInput::GetButtonUp("TimePlus")) {
        GameTime += 59;
        // Slot 0 makes the next frame refresh the clock line, so the jump shows at once and not up
        // to a cycle later.
        FrameCnt = 0;
        AItime_UpdateFlagON();
    }
    // Null outside a vehicle, which makes Siren and WaterJet do nothing there.
    engine::GameObject* carObj = m_Vehicle ? &m_Vehicle->gameObject() : nullptr;
    if (TouchInput::GetButtonDown("Siren") && carObj)
        if (VehicleTireEffects* tyres = carObj->GetComponentInChildren<VehicleTireEffects>(true)) tyres->SireONOFF();
    if (TouchInput::GetButtonDown("WaterJet") && carObj) {
        if (ImpulseTrigger* jet = carObj->GetComponentInChildren<ImpulseTrigger>(true)) {
            engine::GameObject& jetObj = jet->gameObject();
            jetObj.SetActive(!jetObj.activeSelf());
            // Read again after the toggle, so the sound plays when the jet starts and not when it
            // stops.
            if (jetObj.activeSelf())
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("Water (2)");
        }
    }
    // Unlike the presses around it, this sends a call in each frame that Fly is active: Jump while
    // the button is held and JumpOFF otherwise, so letting go is noticed without a separate
    // release event.
    if (PlayerRig::Abilities::Fly* fly = m_Fly.get(); fly && fly->m_Active)
        CallByName(fly, TouchInput::GetButton("Jump") ? "Jump" : "JumpOFF");
    if (TouchInput::GetButtonDown("Buy") && PlayerHealth() > 0)
        if (ShoppingTrigger* shop = m_ShoppingTrigger.get()) shop->ShoppingCanvasShow();
    if (TouchInput::GetButtonDown("Camera")) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("camerashutterm");
        // The controls are switched off now and StartScreenShot switches them on again half a
        // second later.
        SousaCanvasActive(false);
        Invoke(&SystemManager::StartScreenShot, 0.5f);
    }
    if (TouchInput::GetButtonDown("Item") && !DriveModeNow && PlayerHealth() > 0) {
        if (ItemListManager* items = ItemListManager::Instance())
            items->ShowCharacterItem(static_cast<int>(ItemListManager::ItemAction::Use));
        requestNative();
    }
    if (TouchInput::GetButtonDown("Save")) {
        engine::Time::setTimeScale(0);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("se_button_enter");
        if (SaveGameManager* save = SaveGameManager::Instance()) save->Save(true);
    }
    if (TouchInput::GetButtonDown("Put")) {
        if (CharacterStatus* status = m_CharacterStatus.get()) status->Put();
        // The button goes away with the item, so it cannot be pressed again for an empty hand.
        SetActiveIfChanged(Touch_ButtonPut.get(), false);
    }
}

// Handles the offering while Action_SaisenON is set: shows the prompt, then on Action takes 100,
// turns the player and starts the prayer.
void SystemManager::SaisenCheck() {
    if (!Action_SaisenON) return;
    CharacterStatus* status = m_CharacterStatus.get();
    engine::Text* label = AbilityIndicatorShare.get();
    // Above 99 means at least the 100 the offering costs. The label is shared with other
    // abilities, so one that is already showing keeps its text.
    if (status && status->Money > 99 && label && !label->gameObject().activeSelf()) {
        const Localize* texts = Localize::Instance();
        label->text = "互动按钮:" + (texts ? texts->FindKey("賽銭を入れる") : std::string("賽銭を入れる"));
        label->gameObject().SetActive(true);
    }
    if (!engine::TouchInput::GetButtonDown("Action")) return;
    engine::GameObject* body = m_Character.get();
    const RagdollGenerater* ragdoll = body ? body->GetComponentInChildren<RagdollGenerater>(true) : nullptr;
    // Leaves the flag and the prompt as they are, so the player can make the offering after
    // getting up again.
    if (ragdoll && ragdoll->isRagDoll) return;
    MoneyAddPay(-100, false, body);
    if (body) body->transform().setRotation(engine::math::Euler({0, -90, 0}));
    // The prayer on the base and upper-body layers: no item, no moving, no automatic stop.
    if (PlayerRig::RigidbodyCharacterController* controller = m_CharacterController.get())
        controller->TryStartGenericAnime("jinja_omairi_otoko", "jinja_omairi_otoko", false, false, false);
    if (label) SetActiveIfChanged(&label->gameObject(), false);
    // Ends this offer, so one press pays once.
    Action_SaisenON = false;
}

// A negative ChoiceSentakusi means nothing is chosen yet; 0 is a valid first choice. The waiting
// flag is cleared before the list is hidden, so this runs once per answer.
void SystemManager::ChoiceCloseCheck() {
    if (!isWaitingSentaku || ChoiceSentakusi < 0) return;
    isWaitingSentaku = false;
    HideSentakusi();
}

// Setting a timer above 0 is enough to start its message; this step does the rest. The box is
// shown while mesTime runs and hidden in the frame it runs out. At 0 or below the box is not
// touched, so other code may use it.
void SystemManager::MessageTimers(float dt) {
    if (mesTime > 0) {
        engine::GameObject* box = m_Message.get();
        SetActiveIfChanged(box, true);
        mesTime -= dt;
        if (mesTime <= 0) SetActiveIfChanged(box, false);
    }
    if (mesProcessTime > 0) {
        mesProcessTime -= dt;
        if (mesProcessTime <= 0)
            if (CanvasInfoManager* info = CanvasInfoManager::Instance()) info->MessageProcessingShow(false);
    }
}

// ---- Clock operations and the place ----

SystemManager::PlaceID SystemManager::NowPlace(float x, float y, float z) {
    // Kept as a side effect: asking about another position overwrites mx, my and mz, while Mx, My
    // and Mz hold the player's. The height is stored but plays no part in choosing the place. For
    // x 100 and z 90 both SchoolIn and SchoolOut fit, and SchoolIn wins because it stands earlier
    // in the table; the inner boxes must therefore stay ahead of SchoolOut.
    mx = x;
    my = y;
    mz = z;
    for (const PlaceBox& box : kPlaceBoxes)
        if (x > box.minX && x < box.maxX && z > box.minZ && z < box.maxZ) return box.place;
    return PlaceID::None;
}

bool SystemManager::isMidnight() const {
    // Before 4:00 or after 20:00; the two exact times, 14400 and 72000, are outside the night.
    return GameTime < 14400 || GameTime > 72000;
}

// Jumps to the first mark later than now, which relies on the marks being in rising order. At
// 31200 exactly the next one is 34800, so a second press moves on. From 82800 the next mark is the
// end of the day: the clock goes to 0 and NextDay moves the day and weekday.
void SystemManager::NextTime() {
    for (float mark : kNextTimeMarks) {
        if (GameTime >= mark) continue;
        if (mark < kDaySeconds) {
            GameTime = mark;
            return;
        }
        GameTime = 0;
        NextDay();
        return;
    }
}

void SystemManager::AItime_UpdateFlagON() {
    if (CanvasInfoManager* info = CanvasInfoManager::Instance()) info->MessageProcessingShow(true);
    // MessageTimers counts these 3 seconds down and then takes the processing message away again.
    mesProcessTime = 3;
    AItimeUpdate.fill(true);
}

void SystemManager::FPS_Visible(bool bl) {
    // The wish is stored first, then the counter on this object and its text in the info canvas
    // follow it, so the two switch together.
    FPSVisible = bl;
    if (FrameRateCounter* counter = GetComponent<FrameRateCounter>()) counter->setEnabled(bl);
    if (CanvasInfoManager* info = CanvasInfoManager::Instance()) SetActiveIfChanged(info->FPS.get(), bl);
}

// ---- The frame slot scheduler ----

void SystemManager::EventShowCheck() {
    // The event managers rest while time is stopped or slowed; a scale above 1 still lets them
    // run.
    if (engine::Time::timeScale() < 1) return;
    // One group of checks per slot keeps their cost out of a single frame, and each runs once in
    // 31 frames. New work belongs in a free slot.
    switch (FrameCnt) {
        case 2:
            if (SwanManager* swans = SwanManager::Instance()) {
                // A box around the pond, with a lower limit on height as well, so the swans are
                // hidden when the player is inside its sides but too low.
                const bool atPond = Mx > -263 && My > 7.5f && Mz > -193 && Mx < -110 && Mz < -20.4f;
                if (atPond)
                    swans->SwanShow();
                else
                    swans->SwanHide();
            }
            break;
        case 3:
            if (RidingClubManager* m = RidingClubManager::Instance()) m->CharacterBeginCheck();
            break;
        case 4:
            if (GaAI_GotoPoints* m = GaAI_GotoPoints::Instance()) m->CharacterBeginCheck();
            break;
        case 5:
            if (HoneoManager* m = HoneoManager::Instance()) m->CharacterBeginCheck();
            break;
        case 6:
            if (UFOManager* m = UFOManager::Instance()) m->CharacterBeginCheck();
            break;
        case 7:
            SusiyaCheck();
            break;
        case 8:
            if (SentaiManager* m = SentaiManager::Instance()) m->CharacterBeginCheck();
            // Runs after the sentai check in this slot, so a new day is handled within about one
            // cycle of midnight.
            WeekdayChange();
            break;
        case 9:
            if (ChapelEventManager* m = ChapelEventManager::Instance()) m->CharacterBeginCheck();
            break;
        case 10:
            if (BeachBBQManager* m = BeachBBQManager::Instance()) m->CharacterBeginCheck();
            break;
        case 11:
            LessonNotices();
            break;
        case 12:
            if (SuiroGaikotuManager* m = SuiroGaikotuManager::Instance()) m->CharacterBeginCheck();
            break;
        default:
            break;
    }
}

void SystemManager::SusiyaCheck() {
    SusiyaManager* bar = SusiyaManager::Instance();
    if (!bar) return;
    // From 9:00 up to but not including 21:00. The tests below also look at Open, so the shop is
    // opened or closed on a change and not in each cycle.
    const bool openHours = GameTime >= 32400 && GameTime < 75600;
    // A guest inside keeps the bar open past closing time until they leave.
    if (bar->Open && !openHours && !Visible_SusiyaNaka) {
        bar->CloseShop();
    } else if (!bar->Open && openHours) {
        bar->OpenShop();
    }
}

// Resets what counts per day: police, yakuza event, kill count, tiredness and the offering block.
// It compares weekdays and not day numbers, so it fires for a day that passed in play or by
// NextTime, but not after RestoreDay.
void SystemManager::WeekdayChange() {
    if (week == weekb) return;
    // Caught up first, so the resets below run once per new day.
    weekb = week;
    if (PoliceManager* police = PoliceManager::Instance()) police->ResetPoliceMaxCnt();
    if (YakuzaEventManager* yakuza = YakuzaEventManager::Instance()) {
        yakuza->Reset();
        yakuza->DestroyMob();
    }
    SaveGameManager::KillCnt = 0;
    // The counter on screen is a separate text, so it is set to 0 along with KillCnt.
    if (CanvasInfoManager* info = CanvasInfoManager::Instance())
        if (engine::Text* dead = info->Text_Dead.get()) dead->text = "0";
    // Covers the bodies the player can switch to and not just the current one, so a switch later
    // in the day does not bring back yesterday's tiredness.
    for (const auto& body : ChangeCharacter)
        if (engine::GameObject* b = body.get())
            CallByName(b->GetComponent(std::string_view("GenericAction")), "ResetTired");
    SaisenNG = false;
}

// Announces the lesson of the current window once. At 31215 with body 1 the first row fits, and
// its second entry, Kokugo, is shown with 8:40-9:30.
void SystemManager::LessonNotices() {
    // The rows hold two entries, so other characters must leave before m_CharaNum is used as an
    // index.
    if (m_CharaNum != 0 && m_CharaNum != 1) return;
    for (const LessonRow& row : kLessonRows) {
        if (GameTime < row.begin || GameTime >= row.end) continue;
        const LessonNotice& notice = row.body[m_CharaNum];
        // A reference to the flag inside this manager, so setting it below changes the member
        // itself.
        bool& shown = this->*notice.flag;
        if (shown) return;
        const TrophyManager* missions = TrophyManager::Instance();
        // Returns before the flag is set, so a later window for the same lesson asks about the
        // mission again.
        if (missions && missions->MissionCheck(notice.mission)) return;
        shown = true;
        const Localize* texts = Localize::Instance();
        ShowEventNotice((texts ? texts->FindEvent(notice.key) : std::string(notice.key)) + notice.period);
        return;
    }
}

// ---- Least forms of the HUD, talk, money and popularity operations ----

void SystemManager::ShowGameSetting() {
    // Time stops before the panel opens, so the world does not move on behind it.
    engine::Time::setTimeScale(0);
    SousaCanvasActive(false);
    SetActiveIfChanged(m_CanvasGameSetting.get(), true);
}

void SystemManager::StartScreenShot() {
    // Ends what the Camera button began: half a second after the press the controls are switched
    // on again.
    SousaCanvasActive(true);
}

void SystemManager::ResetAbilityIndicatorShare() {
    // With the shared label hidden, SaisenCheck may write its prompt into it again.
    if (engine::Text* label = AbilityIndicatorShare.get()) SetActiveIfChanged(&label->gameObject(), false);
}

// Gives the position in ChangeCharacter of the body with the same name. Names are compared and not
// pointers, so another object with that name counts as a match too, and the first match wins. The
// answer 5 stands for no match or a null object, so callers must test for it before using the
// result as an index.
int SystemManager::GetPlayerNum(const engine::GameObject* obj) const {
    constexpr int kNone = 5;
    if (!obj) return kNone;
    for (size_t i = 0; i < ChangeCharacter.size(); ++i) {
        const engine::GameObject* body = ChangeCharacter[i].get();
        if (body && body->name() == obj->name()) return static_cast<int>(i);
    }
    return kNone;
}

}  // namespace game
