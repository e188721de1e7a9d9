// The world manager's messages: the message box, the event-notice banner and its queue, the processing
// sign's time, the caption, and the one money operation of every character.
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

namespace game {

namespace {

constexpr size_t kMessageLines = 4;
constexpr float kMessageBurstLimit = 10;
constexpr float kMessageLineSeconds = 3;
constexpr float kProcessSeconds = 3;
constexpr const char* kTillSound = "rejiopnm";

bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* obj = go.get();
    return obj && obj->activeSelf();
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    engine::GameObject* obj = go.get();
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// Characters, not bytes: a UTF-8 lead or single byte starts one.
size_t CharacterCount(const std::string& text) {
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void AppendNumber(std::string& out, int64_t value) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc()) out.append(buf, end);
}

std::string KeyText(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

// The player's line for money received or paid: " - ￥100" for a payment (0 included), else the
// localised "Got Yen1", the amount and "Got Yen2".
std::string MoneyLine(int amount) {
    std::string line;
    if (amount <= 0) {
        line = " - ￥";
        AppendNumber(line, -int64_t{amount});
        return line;
    }
    line = KeyText("Got Yen1");
    AppendNumber(line, amount);
    line += KeyText("Got Yen2");
    return line;
}

}  // namespace

void SystemManager::ReflectMessages(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.method("MessageAdd", &S::MessageAdd)
        .method("MessageAddAfterSet", &S::MessageAddAfterSet)
        .method("MessageTimePlus", static_cast<void (S::*)(float)>(&S::MessageTimePlus))
        .method("MessageProcessTimePlus", &S::MessageProcessTimePlus)
        .method("CaptionChange", &S::CaptionChange)
        .method("ShowEventNotice", &S::ShowEventNotice)
        .method("ShowEventNoticeInvoke", &S::ShowEventNoticeInvoke)
        .method("HideEventNoticeInvoke", &S::HideEventNoticeInvoke);
}

// ---- The message box ----

void SystemManager::MessageAdd(const std::string& text) {
    // The settings panels cover the box: the line waits until they are left (a later one replaces it).
    if (Shown(m_CanvasGameSetting) || Shown(m_CanvasSystemSetting)) {
        messtrAfter = text;
        return;
    }
    messtr.push_back(text);
    if (messtr.size() > kMessageLines) messtr.erase(messtr.begin(), messtr.end() - kMessageLines);
    if (engine::Text* box = m_MessageText.get()) {
        box->text.clear();
        for (size_t i = 0; i < messtr.size(); ++i) {
            if (i > 0) box->text.push_back('\n');
            box->text += messtr[i];
        }
    }
    // A burst of lines keeps the box up at most 13 s after the last one.
    if (mesTime < kMessageBurstLimit) mesTime += kMessageLineSeconds;
}

void SystemManager::MessageAddAfterSet(const std::string& text) {
    messtrAfter = text;
}

void SystemManager::MessageTimePlus(float now, float seconds) {
    if (now > mesTime) mesTime += seconds;
}

void SystemManager::MessageTimePlus(float seconds) {
    mesTime += seconds;
}

void SystemManager::MessageProcessTimePlus() {
    mesProcessTime = kProcessSeconds;
}

void SystemManager::CaptionChange(const std::string& text) {
    capstr = text;
}

// ---- The event-notice banner ----

void SystemManager::ShowEventNotice(const std::string& text) {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (save && !save->EventNotice) return;
    EventNoticeTxt.push_back(text);
    // While the game stands still (or the banner is up) the text waits its turn.
    if (!Shown(m_CanvasEventNotice) && engine::Time::timeScale() >= 1) ShowEventNoticeInvoke();
}

void SystemManager::ShowEventNoticeInvoke() {
    if (EventNoticeTxt.empty()) return;
    const std::string& text = EventNoticeTxt.front();
    const float seconds = static_cast<float>(CharacterCount(text) / 5 + 2);
    if (engine::Text* banner = m_EventNoticeText.get()) banner->text = text;
    EventNoticeTxt.erase(EventNoticeTxt.begin());
    SetShown(m_CanvasEventNotice, true);
    // One hide call at a time, so that an earlier one cannot cut this text short.
    CancelInvoke(&SystemManager::HideEventNoticeInvoke);
    Invoke(&SystemManager::HideEventNoticeInvoke, seconds);
}

void SystemManager::HideEventNoticeInvoke() {
    if (!EventNoticeTxt.empty()) {
        ShowEventNoticeInvoke();
        return;
    }
    SetShown(m_CanvasEventNotice, false);
}

// ---- Money ----

void SystemManager::MoneyAddPay(int amount, bool sound, engine::GameObject* chara) {
    FrameCnt = 0;
    CharacterStatus* status = chara ? chara->GetComponent<CharacterStatus>() : m_CharacterStatus.get();
    if (!status) {
        engine::LogError("SystemManager.MoneyAddPay: no status record on {}", chara ? chara->name() : "the player");
        return;
    }
    status->AddMoney(amount);
    if (!sound) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySe(kTillSound);
    const engine::GameObject* body = m_Character.get();
    if (chara && body && chara->name() == body->name()) MessageAdd(MoneyLine(amount));
}

}  // namespace game
