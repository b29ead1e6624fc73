// The vocabulary of the message bus: one id per message, each with the one body it always carries.
#pragma once

#include <cstdint>

namespace rr {

struct EventIDs {
    // Spawning
    static constexpr int32_t EventSpawnEnemy = 1001;  // SpawnMonsterRequest

    // Characters and skills
    static constexpr int32_t EventRequestSkill = 2001;           // RequestSkill
    static constexpr int32_t EventRequestSFX = 2002;             // RequestSFX
    static constexpr int32_t EventRequestHurtUI = 2003;          // SkillHurtRequest
    static constexpr int32_t EventRequestChaAction = 2004;       // ActionRequest
    static constexpr int32_t EventSpawnSceneProp = 2005;         // ScenePropSpawnRequest
    static constexpr int32_t EventRequestAddChaState = 2006;     // ReqeustAddChaState
    static constexpr int32_t EventRequestDelChaState = 2007;     // RequestDelChaState
    static constexpr int32_t EventCreateSkillWarning = 2008;     // SkillWarningCreateRequest
    static constexpr int32_t EventDestroySkillWarning = 2009;    // SkillWarningDestroyRequest
    static constexpr int32_t EventPlayerDead = 2010;             // PlayerDeadMessage
    static constexpr int32_t EventPlayerRevive = 2011;           // PlayerReviveMessage
    static constexpr int32_t EventRideToEntityBySpawnID = 2012;  // RideToEntityBySpawnID

    // Scenes, areas, camera and sound
    static constexpr int32_t EventLoadScene = 3001;              // LoadSceneRequest
    static constexpr int32_t EventUnloadScene = 3002;            // UnloadSceneRequest
    static constexpr int32_t EventCreateAutoSkillRange = 3003;   // CreateAutoSkillRangeRequest
    static constexpr int32_t EventDestroyAutoSkillRange = 3004;  // DestroyAutoSkillRangeRequest
    static constexpr int32_t EventRemoveTrigger = 3005;          // RemoveTriggerRequest
    static constexpr int32_t EventVibrateCamera = 3006;          // VibrateCameraRequest
    static constexpr int32_t EventCreateArea = 3007;             // PolygonAreaCreateRequest
    static constexpr int32_t EventDestroyArea = 3008;            // PolygonAreaDestroyRequest
    static constexpr int32_t EventPlaySoundOneShot = 3009;       // PlaySoundOneShotRequest

    // Trigger timings
    static constexpr int32_t EventTriggerChaDead = 4001;      // TriggerParams
    static constexpr int32_t EventTriggerHurt = 4002;         // TriggerParams
    static constexpr int32_t EventTriggerEnterFight = 4003;   // TriggerParams
    static constexpr int32_t EventTriggerExitFight = 4004;    // TriggerParams
    static constexpr int32_t EventTriggerGetOnMount = 4005;   // TriggerParams
    static constexpr int32_t EventTriggerGetOffMount = 4006;  // TriggerParams
    static constexpr int32_t EventTriggerStateEnter = 4007;   // TriggerParams
    static constexpr int32_t EventTriggerStateExit = 4008;    // TriggerParams
    static constexpr int32_t EventTriggerEnterArea = 4009;    // TriggerParams
    static constexpr int32_t EventTriggerExitArea = 4010;     // TriggerParams

    // Screens and progress
    static constexpr int32_t EventExitLoginEnterLobby = 10000;    // no body
    static constexpr int32_t EventExitLevelEnterLobby = 10001;    // no body
    static constexpr int32_t EventExitLobbyEnterLevel = 10002;    // EnterLevelMsg
    static constexpr int32_t EventPlayShowTips = 10003;           // LevelTipsMsg
    static constexpr int32_t EventAddDeadInfoToHUD = 10004;       // DeadMinionInfo
    static constexpr int32_t EventRemoveDeadInfoFromHUD = 10005;  // DeadMinionRevive
    static constexpr int32_t EventMinionFastRevive = 10006;       // FastReviveMsg
    static constexpr int32_t EventAdResponse = 10007;             // AdResult
    static constexpr int32_t EventPopupTips = 10008;              // TipInfo
    static constexpr int32_t EventItemCountChanged = 10009;       // EventItemCountChanged
    static constexpr int32_t EventRoleLevelUp = 10010;            // EventRoleLevelUp
    static constexpr int32_t EventArtifactLevelUp = 10011;        // reserved
    static constexpr int32_t EventEndLevel = 10012;               // EventEndLevel
    static constexpr int32_t EventBeginLevel = 10013;             // EventBeginLevel
    static constexpr int32_t EventPurchaseInShop = 10014;         // reserved
    static constexpr int32_t EventRecruit = 10015;                // reserved
    static constexpr int32_t EventDrawArtifact = 10016;           // reserved
    static constexpr int32_t EventPlayAdd = 10017;                // reserved
    static constexpr int32_t EventRecharge = 10018;               // reserved

    // From the battle to the screens and quests
    static constexpr int32_t EventPlayerHurt = 20000;     // PlayerHurtRequest
    static constexpr int32_t EventTreasure = 20001;       // TreasureRequest
    static constexpr int32_t EventDebugSkillHit = 20002;  // SkillHitDebugRequest
    static constexpr int32_t EventMinionDead = 20003;     // MinionDeadMsg
    static constexpr int32_t EventFloatingText = 20004;   // RequestFloatingTextInfo
    static constexpr int32_t EventMinionBorn = 20005;     // EventMinionBorn
    static constexpr int32_t EventMonsterMatch3 = 20007;  // EventMonsterMatch3
};

}  // namespace rr
