// The lobby's buttons to the chapters before and after the one it shows.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UILobbyPreChapterViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> isNotFirstChapter;
    BindableProperty<std::string> preChapterName;
    int preChapterID = 0;

    void OnBtnPreChapterEvent() const;
};

class UILobbyNextChapterViewModel final : public ViewModelBase {
public:
    enum class State { None = 1, Lock, Goto };

    BindableProperty<std::string> nextChapterName;
    BindableProperty<State> state;
    bool isNextChapterUnlocked = false;
    int nextChapterID = 0;

    void OnBtnNextChapterEvent() const;
};

}  // namespace rr
