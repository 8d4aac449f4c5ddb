#include "foundation/audio/Music_Scan.h"

#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"

namespace naval {

void Music_Scan::SetFadeTarget(const std::string& path, bool loop) {
    if (path.empty()) return;
    url = path;
    is_loop = loop;
    bStartMusicFade = true;
}

void Music_Scan::ClearFadeTarget() {
    bStartMusicFade = false;
    url.clear();
}

Music_Scan::~Music_Scan() {
    MusicMgr::ParentGone(this);
}

// The sources live under this object: when it goes, the manager must forget them.
void Music_Scan::OnDestroy() {
    MusicMgr::ParentGone(this);
}

void Music_Scan::Update() {
    const float dt = Time::unscaledDeltaTime();
    AudioSystem::Tick(dt);
    if (bStartMusicFade && pMusicFade) {
        const std::string target = url;  // the step may clear it
        pMusicFade(target, is_loop);
    }
    untilScan_ -= dt;
    if (untilScan_ <= 0.0) {
        untilScan_ += ScanPeriod;
        if (untilScan_ <= 0.0) untilScan_ = ScanPeriod;  // a long frame scans once
        MusicMgr::Disable_Over_Audio();
    }
}

}  // namespace naval
