#include <gtest/gtest.h>

#include <random>

#include "battle/actions/ActionManager.h"
#include "battle/actions/records/testing/ActionRecordsJson.h"
#include "battle/actions/records/testing/ConfigFiles.h"

namespace naval {
namespace {

using testing::ConfigDir;
using testing::DumpDir;
using testing::ReadBytes;
using testing::ReadJson;
using testing::StreamFiles;

// Every committed action file decodes to exactly what its generator serialized.
TEST(ActionFileDecodeTest, EveryCommittedFileMatchesItsDump) {
    const auto files = StreamFiles(ConfigDir(), "Action_");
    ASSERT_FALSE(files.empty()) << "no action files under " << ConfigDir();
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const nlohmann::json dump = ReadJson(DumpDir() / (file.stem().string() + ".json"));
        ASSERT_FALSE(dump.is_discarded());
        std::string error;
        auto info = ActionManager::Decode(ReadBytes(file), error);
        ASSERT_NE(info, nullptr) << error;
        EXPECT_EQ(testing::ToJson(*info), dump);
    }
}

}  // namespace
}  // namespace naval
