// A window that shows every warning and error, and runs typed commands. Return opens it and Escape closes it. It works
// wherever a screen carries it; screens/Debug/Console is one ready to use.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/log.h"

namespace rr {

enum class ConsoleMode { CommandMode, FastMode };

struct ConsoleCommand {
    std::string name;
    std::vector<std::string> parameters;
};

struct ConsoleCommandRegisterInfo {
    using Callback = std::function<void(const std::vector<std::string>& parameters)>;

    std::string description;
    Callback callback;  // may be empty
};

class Console : public Part {
public:
    static inline const Color kTabColorActive{0, 0.894f, 1, 0.5f};
    static inline const Color kTabColorInactive{0, 0.5f, 0.576f, 0.5f};

    Required<SceneObject> consoleRoot;  // the window; the console is open while this is active
    Required<Text> consoleDisplay;
    Required<InputField> commandInputField;
    Required<Button> activeButton, submitButton, preCmdBtn, nextCmdBtn, cmdModeBtn, fastModeBtn;
    Required<SceneObject> cmdModePanel, fastModePanel;
    RR_FIELDS(consoleRoot, consoleDisplay, commandInputField, activeButton, submitButton, preCmdBtn, nextCmdBtn,
              cmdModeBtn, fastModeBtn, cmdModePanel, fastModePanel)

    static Console* Instance() { return instance_.get(); }
    // Does nothing while there is no console.
    static void WriteLine(std::string_view text);

    bool Active() const { return consoleRoot->IsActive(); }

    // Names are matched in any case. Throws std::invalid_argument for one that is taken.
    void Register(std::string_view cmdName, ConsoleCommandRegisterInfo::Callback callback, std::string description);

    // Nothing for a text of spaces only.
    static std::optional<ConsoleCommand> ParseCommand(std::string_view text);
    static std::string RevertCommand(const ConsoleCommand& command);
    void ExecuteCommand(const ConsoleCommand& command);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void OnActive();
    void OnSubmit();
    void PreCommand() { Recall(-1); }
    void NextCommand() { Recall(1); }
    void OnChangeIntoCommandMode() { ShowMode(ConsoleMode::CommandMode); }
    void OnChangeIntoFastMode() { ShowMode(ConsoleMode::FastMode); }

    void Bind(Button& button, void (Console::*handler)());
    void Recall(int step);
    void ShowMode(ConsoleMode mode);

    static inline Handle<Console> instance_;

    std::map<std::string, ConsoleCommandRegisterInfo> commands_;  // by name, in lower case
    std::vector<ConsoleCommand> outOfDates_;                      // the history, oldest first
    int resumeIndex_ = 0;                                         // what the next recall shows
    std::string textListText_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace rr
