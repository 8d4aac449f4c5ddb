/*
 * Brings up logging, the constants, analytics and sound, in that order, and takes the services
 * down again. StartFoundationServices returns an object that the caller owns. Its Stop does the
 * work once, whether called directly or from the destructor, and destroys the log object last.
 */
#include "foundation/services/FoundationServices.h"

#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/diagnostics/FileLogOutput.h"
#include "foundation/diagnostics/GameLog.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

std::unique_ptr<FoundationServices> StartFoundationServices(Engine& engine,
                                                            const FoundationOptions& options) {
    // The constructor is private and open to this friend function, which std::make_unique could
    // not use.
    std::unique_ptr<FoundationServices> s(new FoundationServices());
    Debug::SetMainThread();

    GameObject* logObject = GameObject::Create("GameLog");
    engine.sceneManager().DontDestroyOnLoad(logObject);
    s->gameLog_ = logObject->AddComponent<GameLog>();
    s->gameLog_->Begin();
    const std::filesystem::path dataDir = engine.config().dataDir;
    // Without a file output logFile_ stays empty, which callers can test.
    if (const FileLogOutput* file = s->gameLog_->fileOutput()) s->logFile_ = file->FilePath();

    Constant::LoadSettings();

    s->analyticsFile_ = dataDir / FileLogOutput::LogPath / "analytics.jsonl";
    s->analytics_ = std::make_unique<analytics::RecordingAnalytics>(s->analyticsFile_);
    MetrovaMgr::SetService(s->analytics_.get());

    if (!options.headless) {
        if (auto backend = SdlAudioBackend::Open()) {
            AudioSystem::Install(std::move(backend));
            s->soundDevice_ = true;
        } else {
            Debug::LogWarning("No sound device: sound runs silent");
        }
    }
    return s;
}

FoundationServices::~FoundationServices() {
    Stop();
}

void FoundationServices::Stop() {
    // An explicit Stop is followed by the destructor's call, which must find nothing left to do.
    if (stopped_) return;
    stopped_ = true;
    // MetrovaMgr is given a raw pointer, so it is released and cleared before analytics_ is freed.
    // A different service installed since the start is left alone.
    if (MetrovaMgr::Service() == analytics_.get()) {
        MetrovaMgr::Release();
        MetrovaMgr::SetService(nullptr);
    }
    analytics_.reset();
    if (soundDevice_) AudioSystem::Install(nullptr);
    // Destroying the component closes the log: the writer drains and is joined.
    if (gameLog_ && Engine::Current()) Object::DestroyImmediate(gameLog_->gameObject());
    gameLog_ = nullptr;
}

}  // namespace naval
