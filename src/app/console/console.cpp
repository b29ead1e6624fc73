/*
 * Runs the console window: buttons and keys lead to the same handlers, which open it, submit the
 * typed line or step through the history. A submitted line is split into a name and parameters,
 * looked up among the registered commands, run and then remembered. Warnings and errors from the
 * log arrive through a subscription and are appended to the display.
 */
#include "app/console/console.h"

#include <cctype>
#include <ranges>
#include <stdexcept>

#include "engine/canvas/widgets/image.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"

namespace rr {
namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
    // byte of non-ASCII text can be.
    for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

std::string TimeOnA12HourClock() {
    const LocalDateTime now = Clock::Current().LocalNow();
    // Hour 0 gives (0 + 11) % 12 + 1 = 12, hour 12 stays 12 and hour 13 gives 1.
    return fmt::format("{:02}:{:02}:{:02}", (now.hour + 11) % 12 + 1, now.minute, now.second);
}

void Mirror(const LogLine& line) {
    if (line.level == LogLevel::Error) {
        Console::WriteLine(fmt::format("<color=red>[Error][{}] {}</color>\n", TimeOnA12HourClock(), line.text));
    } else if (line.level == LogLevel::Warning) {
        Console::WriteLine(fmt::format("<color=yellow>[Warning][{}] {}</color>\n", TimeOnA12HourClock(), line.text));
    }
}

void ShowTab(Button& tab, SceneObject& panel, bool chosen) {
    panel.SetActive(chosen);
    if (Image* image = tab.Object().Get<Image>())
        image->color = chosen ? Console::kTabColorActive : Console::kTabColorInactive;
}

}  // namespace

RR_REGISTER_PART(Console);

void Console::OnCreate() {
    instance_ = this;
    Bind(*activeButton, &Console::OnActive);
    Bind(*submitButton, &Console::OnSubmit);
    Bind(*preCmdBtn, &Console::PreCommand);
    Bind(*nextCmdBtn, &Console::NextCommand);
    Bind(*cmdModeBtn, &Console::OnChangeIntoCommandMode);
    Bind(*fastModeBtn, &Console::OnChangeIntoFastMode);
    ShowMode(ConsoleMode::CommandMode);
    subscriptions_.push_back(SubscribeToLog(Mirror));
}

void Console::Bind(Button& button, void (Console::*handler)()) {
    // The lambda holds a bare pointer to the console, so the subscription must not outlive it.
    subscriptions_.push_back(button.onClick.Subscribe([this, handler] { (this->*handler)(); }));
}

void Console::OnUpdate() {
    const Input& input = Input::Current();
    if (!Active()) {
        if (input.WasPressed(Key::Return)) OnActive();
        // Without this return, the press of Return that opens the window would go on to submit
        // whatever text the field still holds.
        return;
    }
    if (input.WasPressed(Key::UpArrow)) {
        PreCommand();
    } else if (input.WasPressed(Key::DownArrow)) {
        NextCommand();
    }
    if (input.WasPressed(Key::Return)) OnSubmit();
    if (input.WasPressed(Key::Escape)) OnActive();
}

void Console::WriteLine(std::string_view text) {
    Console* console = Instance();
    if (!console) return;
    console->textListText_.append(text).append("\r\n");
    console->consoleDisplay->text = console->textListText_;
}

void Console::OnActive() {
    consoleRoot->SetActive(!Active());
    // Active() is read again after the toggle, so the field takes the focus on opening and not on
    // closing.
    if (Active()) commandInputField->Focus();
}

void Console::OnSubmit() {
    if (!Active()) return;
    if (const std::optional<ConsoleCommand> command = ParseCommand(commandInputField->text)) ExecuteCommand(*command);
}

void Console::Register(std::string_view cmdName, ConsoleCommandRegisterInfo::Callback callback,
                       std::string description) {
    // The name is lowered as in ExecuteCommand, so "Help" and "help" collide. On a collision the
    // command registered first stays as it was.
    if (!commands_.try_emplace(LowerCase(cmdName), std::move(description), std::move(callback)).second) {
        throw std::invalid_argument(fmt::format("the command {} is already registered", cmdName));
    }
}

std::optional<ConsoleCommand> Console::ParseCommand(std::string_view text) {
    std::vector<std::string> pieces;
    for (const auto piece : std::views::split(text, ' ')) {
        // Neighbouring spaces yield empty pieces, which are dropped: "give  gold 5" becomes the
        // name "give" with the parameters "gold" and "5".
        if (!piece.empty()) pieces.emplace_back(piece.begin(), piece.end());
    }
    if (pieces.empty()) return std::nullopt;
    return ConsoleCommand{pieces.front(), {pieces.begin() + 1, pieces.end()}};
}

std::string Console::RevertCommand(const ConsoleCommand& command) {
    std::string text = command.name;
    for (const std::string& parameter : command.parameters) text += ' ' + parameter;
    return text;
}

void Console::ExecuteCommand(const ConsoleCommand& command) {
    const auto entry = commands_.find(LowerCase(command.name));
    // An unknown name leaves the typed text in the field, to be corrected, and does not enter the
    // history.
    if (entry == commands_.end()) return WriteLine("Command not found: " + command.name + "!");

    if (entry->second.callback) entry->second.callback(command.parameters);
    outOfDates_.push_back(command);
    // Points at the command just added, so the next recall in either direction shows that one
    // first.
    resumeIndex_ = static_cast<int>(outOfDates_.size()) - 1;
    commandInputField->text.clear();
}

void Console::Recall(int step) {
    const int count = static_cast<int>(outOfDates_.size());
    // Also catches an empty history, where 0 >= 0 holds; going on would index an empty vector and
    // divide by zero.
    if (resumeIndex_ >= count) return LogError("Command index is out of range: {0} / {1}", resumeIndex_, count);

    commandInputField->text = RevertCommand(outOfDates_[resumeIndex_]);
    // Steps after showing, and wraps at both ends. With three commands, a step back from 0 gives
    // (0 - 1 + 3) % 3 = 2, and a step forward from 2 gives 6 % 3 = 0. Adding count keeps the
    // remainder from being negative.
    resumeIndex_ = (resumeIndex_ + step + count) % count;
}

void Console::ShowMode(ConsoleMode mode) {
    ShowTab(*cmdModeBtn, *cmdModePanel, mode == ConsoleMode::CommandMode);
    ShowTab(*fastModeBtn, *fastModePanel, mode == ConsoleMode::FastMode);
}

}  // namespace rr
