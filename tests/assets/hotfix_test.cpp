/*
 * Runs a HotfixManager against a local HTTP server and a site folder, then checks which patches
 * reach the interpreter, which files are cached, what is requested and what is logged. The fixture
 * points the site at the server and gives it the signer's public key, so bodies made by Signed can
 * verify. Run serves a catalog, enters the manager and ticks it until it finishes, while a
 * PatchLoader collects the patches. Tests set up served and cached files before that, because the
 * manager reads them as it runs.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "assets/bundle_site.h"
#include "assets/hotfix/hotfix_manager.h"
#include "assets/hotfix/hotfix_states.h"
#include "engine/core/log.h"
#include "engine/io/crypto.h"
#include "support/http_server.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class Hotfix : public testing::Test {
protected:
    Hotfix() { site.PointAt(server.Url("/"), ToHex(signer.PublicKey())); }

    // The signature comes first and covers the name as well as the patch, so a body signed for
    // "good" does not verify when it is served as "renamed".
    std::string Signed(std::string_view name, const std::string& patch) const {
        return signer.Sign(SignedPatchMessage(name, patch)) + patch;
    }
    void Serve(const std::string& name, const std::string& body) { server.Serve("/HotfixPatch/" + name, body); }
    bool IsCached(const std::string& name) const { return exists(site.folder / "data/HotfixCache" / name); }

    // Returns the patches that reached the interpreter.
    std::vector<std::string> Run(const std::string& catalog) {
        if (!catalog.empty()) Serve("hotfix_catalog.json", catalog);
        std::vector<std::string> applied;
        // The loader has to exist before Enter, since a manager without one finishes at once.
        const PatchLoader loader([&](std::string_view patch) {
            // Throwing before the patch is recorded keeps a failed patch out of the result.
            if (patch == "nonsense") throw std::runtime_error("bad opcode");
            applied.emplace_back(patch);
        });
        HotfixManager manager("HotfixManager");
        LogicNode::LogicNodeProxy(manager).Enter();
        while (!manager.Finish()) manager.Tick(), std::this_thread::yield();
        // Ticks once more after the finish, so anything a finished manager still applied or logged
        // would show up in the checks.
        manager.Tick();
        return applied;
    }

    Ed25519Signer signer;
    HttpServer server;
    BundleSite site;
    LogCapture log;
};

TEST_F(Hotfix, FinishesOnEnteringWhenThereIsNoInterpreter) {
    HotfixManager manager("HotfixManager");
    LogicNode::LogicNodeProxy(manager).Enter();
    EXPECT_TRUE(manager.Finish());
    EXPECT_THAT(log.Infos(), ElementsAre("Not injected yet!"));
}

TEST_F(Hotfix, AppliesAndCachesOnlyWhatVerifies) {
    // Each body fails at a different point: one has a byte added after signing, one carries
    // another name's signature, one is shorter than a signature, and one verifies but makes the
    // loader throw. "missing" is not served at all.
    Serve("good", Signed("good", "fix"));
    Serve("tampered", Signed("tampered", "fix") + "!");
    Serve("renamed", Signed("good", "fix"));
    Serve("stub", "short");
    Serve("rejected", Signed("rejected", "nonsense"));

    // The blank line in the catalog adds neither a patch nor an error.
    EXPECT_THAT(Run("tampered\n\nmissing\nrenamed\nstub\nrejected\ngood\n"), ElementsAre("fix"));
    EXPECT_THAT(log.Errors(), UnorderedElementsAre(HasSubstr("verify: [tampered]"), HasSubstr("verify: [renamed]"),
                                                   HasSubstr("verify: [stub]"),
                                                   "[HotfixStatePatch.OnUpdate] Fail to download: [missing]",
                                                   "[HotfixStatePatch.Patch] Path error:\nbad opcode"));
    // Caching depends on the signature and not on the outcome of running, so "rejected" is kept
    // although it threw.
    for (const char* name : {"good", "rejected"}) EXPECT_TRUE(IsCached(name)) << name;
    for (const char* name : {"tampered", "renamed", "stub", "missing"}) EXPECT_FALSE(IsCached(name)) << name;
}

TEST_F(Hotfix, CachedPatchesComeFirstAndNeedNoRequest) {
    site.folder.Write("data/HotfixCache/old", Signed("old", "cached"));
    Serve("new", Signed("new", "fetched"));
    // "new" is listed first, yet the cached "old" is applied before it.
    EXPECT_THAT(Run("new\nold"), ElementsAre("cached", "fetched"));
    EXPECT_THAT(server.Requests(), ElementsAre("/HotfixPatch/hotfix_catalog.json", "/HotfixPatch/new"));
}

TEST_F(Hotfix, ANameThatLeavesTheCacheIsSkipped) {
    site.folder.Write("data/HotfixCache/kept", Signed("kept", "fix"));
    // This file exists and is correctly signed for exactly the name in the catalog, so it is the
    // name check that must stop it.
    site.folder.Write("data/GameProfile.dat", Signed("../GameProfile.dat", "outside"));
    EXPECT_THAT(Run("../GameProfile.dat\n/etc/passwd\na\\..\\..\\b\n\\root\nkept"), ElementsAre("fix"));
    EXPECT_THAT(log.Errors(), SizeIs(4));
    // The one request is for the catalog, so refused names are not downloaded either.
    EXPECT_THAT(server.Requests(), SizeIs(1));
}

TEST_F(Hotfix, ALongCatalogIsAppliedWhole) {
    std::string catalog;
    for (int i = 0; i < 300; ++i) {
        const std::string name = std::to_string(i);
        // Multiples of ten are served and the rest are cached: 30 downloads plus the catalog give
        // the 31 requests below.
        if (i % 10) {
            site.folder.Write("data/HotfixCache/" + name, Signed(name, name));
        } else {
            Serve(name, Signed(name, name));
        }
        catalog += name + "\n";
    }
    EXPECT_THAT(Run(catalog), SizeIs(300));
    EXPECT_THAT(server.Requests(), SizeIs(31));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Hotfix, EveryPatchThatIsNotCachedIsAskedForAtOnce) {
    constexpr int kPatches = 12;
    std::string catalog;
    for (int i = 0; i < kPatches; ++i) {
        server.Stall("/HotfixPatch/" + std::to_string(i));
        catalog += std::to_string(i) + "\n";
    }
    Serve("hotfix_catalog.json", catalog);
    const PatchLoader loader([](std::string_view) {});
    HotfixManager manager("HotfixManager");
    LogicNode::LogicNodeProxy(manager).Enter();
    // None is answered, so only patches asked for before any arrives can reach the server.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The extra one is the catalog. The deadline turns a manager that holds requests back into a
    // failed check instead of an endless loop.
    while (server.Requests().size() < kPatches + 1 && std::chrono::steady_clock::now() < giveUp) {
        manager.Tick(), std::this_thread::yield();
    }
    EXPECT_THAT(server.Requests(), SizeIs(kPatches + 1));
    EXPECT_FALSE(manager.Finish());
}

TEST_F(Hotfix, WithoutACatalogOrAKeyNothingIsApplied) {
    EXPECT_THAT(Run(""), IsEmpty());
    EXPECT_THAT(log.Errors(),
                ElementsAre("[HotfixStateUpdateCatalog.OnUpdate] Fail to download hotfix catalog: HTTP 404"));

    // No key is passed this time, so even a correctly signed patch must not be applied.
    site.PointAt(server.Url());
    Serve("good", Signed("good", "fix"));
    EXPECT_THAT(Run("good"), IsEmpty());
}

}  // namespace
}  // namespace rr
