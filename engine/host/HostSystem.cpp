/*
 * Holds the simulated device state and carries traffic between game and host. Calls are recorded
 * and may queue answers taken from HostSettings; OnFrameBegin later delivers the queue by method
 * name. The low-memory notice is likewise only flagged when raised and handed to listeners at the
 * next frame start. Device facts, receiver and channel are read once in the constructor, while
 * call answers are looked up at the time of the call.
 */
#include "engine/host/HostSystem.h"

#include "engine/core/Engine.h"
#include "engine/host/HeadlessRewardVideo.h"
#include "engine/host/HostSettings.h"

namespace engine {

KV_REGISTER_SYSTEM(HostSystem);

namespace {

ScreenOrientation OrientationFromName(const std::string& name) {
    if (name == "Portrait") return ScreenOrientation::Portrait;
    if (name == "PortraitUpsideDown") return ScreenOrientation::PortraitUpsideDown;
    if (name == "LandscapeRight") return ScreenOrientation::LandscapeRight;
    if (name == "AutoRotation") return ScreenOrientation::AutoRotation;
    if (name != "LandscapeLeft") LogWarning("host: unknown screen orientation \"{}\"; LandscapeLeft", name);
    return ScreenOrientation::LandscapeLeft;
}

// Text that is no number already comes back from GetInt as the fallback, so this warning is for
// real values such as 0 or -5. The fallback itself must be above 0.
int PositiveSetting(std::string_view key, int fallback) {
    int v = HostSettings::GetInt(key, fallback);
    if (v > 0) return v;
    LogWarning("host: setting {} must be above 0; using {}", key, fallback);
    return fallback;
}

}  // namespace

// The video service gets a reference to this system before the other members are filled; its
// constructor only stores it.
HostSystem::HostSystem() : rewardVideo_(std::make_unique<HeadlessRewardVideo>(*this)) {
    readDeviceSettings();
    receiver_ = HostSettings::Get("receiver", "AdManager");
    channel_ = HostSettings::Get("channel");
    calls_.reserve(64);
    messages_.reserve(16);
    delivering_.reserve(16);
}

HostSystem::~HostSystem() = default;

void HostSystem::readDeviceSettings() {
    device_.model = HostSettings::Get("device.model", "Headless Phone");
    device_.memoryMB = HostSettings::GetInt("device.memory", 4096);
    device_.platform = HostSettings::Get("platform", "Android");
    device_.language = HostSettings::Get("language", "English");
    device_.identifier = HostSettings::Get("app.id", "com.karstvale.game");
    device_.version = HostSettings::Get("app.version", "1.0");
    device_.targetFrameRate = HostSettings::GetInt("targetFrameRate", -1);
    device_.nativeWidth = PositiveSetting("screen.width", 1920);
    device_.nativeHeight = PositiveSetting("screen.height", 1080);
    // The render size starts equal to the native size; Screen::SetResolution later changes only
    // the render size.
    device_.width = device_.nativeWidth;
    device_.height = device_.nativeHeight;
    device_.orientation = OrientationFromName(HostSettings::Get("screen.orientation", "LandscapeLeft"));
}

void HostSystem::OnFrameBegin() {
    // Runs before deliverMessages so that the channel message goes out in the same frame in which
    // the receiver is first found.
    deliverChannelWhenReady();
    deliverMessages();
    deliverLowMemory();
}

void HostSystem::Call(std::string_view method) {
    calls_.emplace_back(method);
    LogInfo("host: call {}", method);
    answerWithMessage(method);
    if (method == "PlayRewardVideo") answerRewardVideo();
    // The host's Quit finishes the activity, and the application with it.
    if (method == "Quit") RequestQuit();
}

// "answer.PlayBanner=OnBannerPlayed": the host answers that call with that message.
void HostSystem::answerWithMessage(std::string_view method) {
    // Looked up per call, so a setting changed while running takes effect. For the call
    // "PlayBanner" the key is "answer.PlayBanner"; without it nothing is queued.
    std::string message = HostSettings::Get(fmt::format("answer.{}", method));
    if (!message.empty()) SendToGame(receiver_, std::move(message));
}

bool HostSystem::CallBool(std::string_view method) {
    calls_.emplace_back(method);
    // Separates a setting of false from no setting at all: both answer false, but the log marks
    // the second.
    bool known = HostSettings::Has(method);
    bool answer = HostSettings::GetBool(method, false);
    LogInfo("host: call {} -> {}{}", method, answer, known ? "" : " (no setting)");
    answerWithMessage(method);
    return answer;
}

void HostSystem::answerRewardVideo() {
    std::string outcome = HostSettings::Get("rewardvideo", "success");
    if (outcome == "success") {
        SendToGame(receiver_, "OnRewardVideoPlayed");
        return;
    }
    if (outcome != "failure" && outcome != "none")
        LogWarning("host: rewardvideo={} is not success, failure or none; no answer", outcome);
    // The host has no failure message: the game hears nothing either way.
    LogInfo("host: reward video {}", outcome == "failure" ? "failed" : "gave no answer");
}

void HostSystem::SendToGame(std::string objectName, std::string method, std::string arg) {
    messages_.push_back({std::move(objectName), {}, std::move(method), Value(std::move(arg))});
}

void HostSystem::SendToObject(Ref<GameObject> target, std::string method, Value arg) {
    // The empty object name tells deliver to use the handle, so the target is found even if it
    // shares its name with others.
    messages_.push_back({{}, target, std::move(method), std::move(arg)});
}

void HostSystem::deliverChannelWhenReady() {
    // Tried again each frame until the receiver is found. Clearing the channel afterwards is what
    // makes it a one-time message.
    if (channel_.empty() || !Engine::Get().Find(receiver_)) return;
    SendToGame(receiver_, "GetChannel", channel_);
    channel_.clear();
}

// Messages sent while delivering wait for the next frame.
void HostSystem::deliverMessages() {
    if (messages_.empty()) return;
    // The swap leaves messages_ empty for handlers to push into while the loop walks delivering_;
    // looping over messages_ directly could invalidate the iteration. Both vectors keep their
    // capacity for reuse.
    delivering_.swap(messages_);
    for (const Message& m : delivering_) deliver(m);
    delivering_.clear();
}

void HostSystem::deliver(const Message& m) {
    GameObject* go =
        m.objectName.empty() ? static_cast<GameObject*>(m.target.resolve()) : Engine::Get().Find(m.objectName);
    if (!go) {
        LogWarning("host: message {} lost: no object \"{}\"", m.method, m.objectName);
        return;
    }
    go->SendMessage(m.method, m.arg);
}

void HostSystem::deliverLowMemory() {
    if (!lowMemoryPending_) return;
    // Cleared before the handlers run, so a notice raised by a handler is kept for the next frame.
    // Several notices raised before one delivery merge into one.
    lowMemoryPending_ = false;
    LogInfo("host: low-memory notice");
    // A handler may add or remove listeners: each runs from a copy, and added ones hear the next notice.
    const size_t count = listeners_.size();
    // The first bound leaves out listeners appended during the loop; the second stops the index
    // running past the end when handlers remove some.
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!listeners_[i].owner.resolve()) continue;
        std::function<void()> handler = listeners_[i].handler;
        handler();
    }
    // Entries with dead owners are dropped only here, after the loop, so the sweep does not shift
    // entries during it.
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.resolve() == nullptr; });
}

int HostSystem::AddLowMemoryListener(RefBase owner, std::function<void()> handler) {
    int id = nextListenerId_++;
    listeners_.push_back({id, owner, std::move(handler)});
    return id;
}

void HostSystem::RemoveLowMemoryListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void HostSystem::OpenURL(std::string_view url) {
    // Never opened headless: the address is only recorded.
    openedUrls_.emplace_back(url);
    LogInfo("host: open URL {}", url);
}

void HostSystem::RequestQuit() {
    // Only a flag: the current frame goes on, and whoever drives the engine has to poll
    // quitRequested.
    quitRequested_ = true;
    LogInfo("host: quit requested");
}

}  // namespace engine
