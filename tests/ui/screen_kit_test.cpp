#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

// Definitions are only read where they are used, so nothing else would notice a mistake in one that no screen has yet.
TEST(ScreenKit, EveryStyleAndClipCanBeUsed) {
    LogCapture log;
    Scene scene;
    const auto kit = ObjectTemplate::Decode(ReadFile("content/screens/Kit.json").value());
    for (const auto& [name, value] : kit->Source().definitions.AsObject()) {
        if (!value.IsObject()) continue;
        Json user = Json::Parse(R"({"/window": {}})");
        (value.Find("name") ? user["WidgetAnimation"]["autoPlay"] : user["extends"]) = value;
        EXPECT_NO_THROW(ObjectTemplate::FromJson(user)->Instantiate()) << name;
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rr
