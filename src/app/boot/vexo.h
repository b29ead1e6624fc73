// The publisher's platform services. This build has no publisher behind it: the calls are taken here, and nothing is
// sent anywhere.
#pragma once

#include <functional>
#include <string>

namespace rr {

class Vexo {
public:
    struct Result {
        int Error = 0;
        bool IsSuccess() const { return Error == 0; }
    };

    class Attribution {
    public:
        void Initialize() { uid_ = "local"; }
        const std::string& GetAttributionUID() const { return uid_; }  // empty until it is initialised

    private:
        std::string uid_;
    };

    struct Compliance {
        void SDKSetAgreeConsent(bool agree) { agreed = agree; }
        bool agreed = false;
    };

    // `outcome` is what Initialize will answer.
    explicit Vexo(Result outcome = {0}) : outcome_(outcome) {}

    void Initialize(const std::function<void(Result)>& onDone) const { onDone(outcome_); }

    Attribution attribution;
    Compliance compliance;

private:
    Result outcome_;
};

// Initialises the platform and, if that works, attribution and consent. The game does not depend on the outcome.
void StartPlatform(Vexo& vexo);

}  // namespace rr
