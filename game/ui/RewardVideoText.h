#pragma once
// The texts of the reward-video states the ad network's service reports.

namespace game {

class RewardVideoText {
public:
    // 1 prepared, 2 started, 3 finished, 4 failed, 5 closed; anything else "other".
    static const char* OfState(int state) {
        switch (state) {
            case 1:
                return "リワード動画：準備完了\n";
            case 2:
                return "リワード動画：再生開始\n";
            case 3:
                return "リワード動画：再生完了\n";
            case 4:
                return "リワード動画：再生失敗\n";
            case 5:
                return "リワード動画：動画を閉じた\n";
            default:
                return "リワード動画：その他\n";
        }
    }
};

}  // namespace game
