#pragma once

#include <string>

namespace naval {

enum class Language { Chinese = 0, English = 1, Traditional = 2 };

// Application constants and the process-wide values other code changes at run
// time. The sound switch, the analytics ids are settings (LoadSettings).
class Constant {
  public:
    static inline Language TLanguage = Language::English;
    static const char* const uiRespath;
    static const char* const uiFitName;
    static const char* const uiRootpath;
    static inline float GameStartTime0 = 0.0f;
    static inline int MiniMapSignIntervalTime = 30000;
    static inline int CorvaneLoadingProgressCout = 50;
    static inline bool bNoServer = false;
    static inline int WarlevelId = 1;
    static inline float shiplevel = 1.0f;
    static inline int MusicEffectLimit = 500;
    static inline bool bNoviceGuideIng = false;
    static inline int SeleWarLeveID = 3;
    // Global sound switch: while on, every source plays muted.
    static inline bool bStopMusicSystem = true;
    static inline int nAStarMaxCount = 3000;

    // The packaged streaming-asset folder followed by "/".
    static std::string PathURL();
    // The analytics ids, from the settings or their shipped defaults.
    static std::string AppId();
    static std::string ChannelId();

    static constexpr const char* DefaultAppId = "6E4A1C9D3B7F2E0A5D8C1B4F7A2E9D3C";
    static constexpr const char* DefaultChannelId = "测试渠道_1";
    // Setting keys.
    static constexpr const char* StopMusicSystemKey = "Constant.bStopMusicSystem";
    static constexpr const char* AppIdKey = "Constant.AppId";
    static constexpr const char* ChannelIdKey = "Constant.ChannelId";

    // Reads bStopMusicSystem (1 on, 0 off) from the settings when stored.
    static void LoadSettings();
};

}  // namespace naval
