/*
 * Does the follow-up inside the callback: a failure is only logged, and attribution is initialised
 * before its id is read.
 */
#include "app/boot/vexo.h"

#include "engine/core/log.h"

namespace rr {

void StartPlatform(Vexo& vexo) {
    vexo.Initialize([&vexo](Vexo::Result result) {
        if (!result.IsSuccess()) return LogInfo("初始化失败{}", result.Error);

        LogInfo("初始化成功{}", result.Error);
        vexo.attribution.Initialize();
        LogInfo("获取归因id = {}", vexo.attribution.GetAttributionUID());
        vexo.compliance.SDKSetAgreeConsent(true);
    });
}

}  // namespace rr
