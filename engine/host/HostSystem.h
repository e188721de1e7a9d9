#pragma once
// The headless host application and device. Calls from the game to the host are logged and
// answered from the host settings; messages from the host to the game wait in a queue and are
// delivered between frames (at the start of the next frame) to a scene object's method by name.
// Device and application facts come from the settings too, with the defaults of a plain phone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/host/RewardVideoService.h"
#include "engine/host/ScreenOrientation.h"

namespace engine {

class HostSystem : public EngineSystem {
public:
    struct Device {
        std::string model;
        int memoryMB = 0;
        std::string platform;
        std::string language;
        std::string identifier;
        std::string version;
        int targetFrameRate = -1;
        int nativeWidth = 0;
        int nativeHeight = 0;
        int width = 0;
        int height = 0;
        bool fullScreen = true;
        ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    };

    HostSystem();
    ~HostSystem() override;

    void OnFrameBegin() override;
    int order() const override { return kOrderHost; }

    // Host functions called by name, without arguments.
    void Call(std::string_view method);
    bool CallBool(std::string_view method);
    const std::vector<std::string>& calls() const { return calls_; }

    // Messages to the game: to the active object of that name, or to an object by handle.
    void SendToGame(std::string objectName, std::string method, std::string arg = {});
    void SendToObject(Ref<GameObject> target, std::string method, Value arg);
    size_t pendingMessages() const { return messages_.size(); }

    Device& device() { return device_; }
    RewardVideoService& rewardVideo() { return *rewardVideo_; }

    void OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }

    // The operating system's low-memory notice, delivered at the start of the next frame to
    // every listener whose owner still exists.
    int AddLowMemoryListener(RefBase owner, std::function<void()> handler);
    void RemoveLowMemoryListener(int id);
    void NotifyLowMemory() { lowMemoryPending_ = true; }

private:
    struct Message {
        std::string objectName;  // empty: `target` names the receiver
        RefBase target;
        std::string method;
        Value arg;
    };
    struct Listener {
        int id = 0;
        RefBase owner;
        std::function<void()> handler;
    };

    void readDeviceSettings();
    void answerWithMessage(std::string_view method);
    void answerRewardVideo();
    void deliverChannelWhenReady();
    void deliverMessages();
    void deliverLowMemory();
    void deliver(const Message& m);

    Device device_;
    std::vector<std::string> calls_;
    std::vector<Message> messages_;
    std::vector<Message> delivering_;
    std::vector<Listener> listeners_;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<RewardVideoService> rewardVideo_;
    std::string receiver_;
    std::string channel_;  // waits until the receiver exists
    int nextListenerId_ = 1;
    bool lowMemoryPending_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
